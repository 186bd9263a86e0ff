#pragma once
// "Select destination folder": the target (an editable combo box over the
// "Target Folder History"), the source for reference, the overwrite
// confirmation switch (bAskConfirmation), Browse, and OK reading "&Copy" or
// "&Move". OK checks the target (TargetFolderCheck); a failed check shows its
// message, returns the focus to the target and keeps the dialog open.
#include <QDialog>
#include <string>

#include "fileops/FileTransfers.h"
#include "fileops/TargetFolderCheck.h"
#include "core/HistoryList.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorvane {

class SelectDestinationDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTargetLimit = 260;

    SelectDestinationDialog(QWidget* parent, const TargetRequest& request, HistoryList& history, int historyCapacity,
                             bool& askConfirmation, TargetFolderCheck::Resolver resolveFolder);

    // The checked target folder after OK.
    const std::string& TargetFolder() const { return targetFolder_; }

    QComboBox* TargetCombo() const { return target_; }
    QCheckBox* ConfirmationBox() const { return confirmation_; }
    QPushButton* OkButton() const { return ok_; }

public slots:
    void accept() override;

private:
    void Browse();

    TargetRequest request_;
    HistoryList& history_;
    int historyCapacity_;
    bool& askConfirmation_;
    TargetFolderCheck::Resolver resolveFolder_;
    std::string targetFolder_;
    QComboBox* target_ = nullptr;
    QLineEdit* source_ = nullptr;
    QCheckBox* confirmation_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace quorvane
