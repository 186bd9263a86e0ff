#pragma once
// "Find Text": the find text with its history and the four search options.
// On Find Next the text goes to the history and the options are stored;
// the caller then searches.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;

namespace quorvane {

struct EditorSettings;
class HistoryList;
class UserPort;

inline constexpr const char* kEmptySearchText = "Search string should not be empty";
inline constexpr int kMaxSearchTextLength = 120;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(const std::string& initialText, HistoryList& history, int historyCapacity, EditorSettings& settings,
                UserPort& port, QWidget* parent);

    std::string FindText() const { return findText_; }
    QComboBox* FindCombo() const { return findCombo_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QCheckBox* WholeWordsBox() const { return wholeWords_; }
    QCheckBox* BackwardsBox() const { return backwards_; }
    QCheckBox* CyclicBox() const { return cyclic_; }

    void accept() override;

private:
    HistoryList& history_;
    int historyCapacity_;
    EditorSettings& settings_;
    UserPort& port_;
    QComboBox* findCombo_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* backwards_ = nullptr;
    QCheckBox* cyclic_ = nullptr;
    std::string findText_;
};

}  // namespace quorvane
