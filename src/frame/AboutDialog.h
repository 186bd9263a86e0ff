#pragma once
// The About box: the heading in bold, the maker's contact, web-site and
// forum addresses, and the product build (the version the program was built as).
#include <QDialog>

class QLabel;

namespace quorvane {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // version: the build's version, empty when it has none.
    AboutDialog(const QString& version, QWidget* parent);

    QLabel* Heading() const { return heading_; }
    QLabel* BuildText() const { return build_; }

private:
    QLabel* heading_ = nullptr;
    QLabel* build_ = nullptr;
};

}  // namespace quorvane
