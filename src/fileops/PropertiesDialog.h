#pragma once
// The Properties dialog (F12) of the selected file-system items: name, type,
// location, size (with what a folder holds), the three times, permissions
// and owner. Read-only.
#include <QDialog>

#include "shell/ItemProperties.h"

namespace quorvane {

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(const ItemProperties& properties, QWidget* parent = nullptr);

    // The texts of the rows, by label, for tests.
    QString RowText(const QString& label) const;

    static QString SizeText(const ItemProperties& properties);
};

}  // namespace quorvane
