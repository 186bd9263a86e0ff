#pragma once
// The "Find in files" dialog: the text to find and the file types, each a
// combo box over its history, the three search options and the folder
// searched. On "Find" an empty text is refused with a warning and the focus
// goes back to it; otherwise both texts become the newest entries of their
// histories and the options are taken over. "Cancel" changes nothing.
#include <QDialog>
#include <string>

#include "core/UserPort.h"
#include "search/GrepSettings.h"
#include "search/PaneTextSearch.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorvane {

class FindInFilesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 128;
    static constexpr int kMaxFileTypesLength = 80;
    static constexpr const char* kEmptyTextMessage = "Find text is not specified";

    // settings must be loaded.
    FindInFilesDialog(GrepSettings& settings, int historyCapacity, const std::string& folderDisplayName, UserPort& port,
                      QWidget* parent = nullptr);

    // What "Find" took over.
    const TextSearchRequest& Request() const { return request_; }

    QComboBox* TextCombo() const { return text_; }
    QComboBox* FileTypesCombo() const { return fileTypes_; }
    QCheckBox* NonTextBox() const { return nonText_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QCheckBox* WholeWordsBox() const { return wholeWords_; }
    QLineEdit* FolderField() const { return folder_; }
    QPushButton* FindButton() const { return find_; }

    void accept() override;

private:
    void BuildOptions();

    GrepSettings& settings_;
    int historyCapacity_;
    UserPort& port_;
    TextSearchRequest request_;
    QComboBox* text_ = nullptr;
    QComboBox* fileTypes_ = nullptr;
    QCheckBox* nonText_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* find_ = nullptr;
};

}  // namespace quorvane
