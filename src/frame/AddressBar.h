#pragma once
// The address bar: a tool bar whose folder combo box takes a folder or a
// filter for the active pane and shows the active pane's folder joined with
// its filter. Its drop-down list is the "FolderCombo History": filled at
// start, the active pane's folder put first on every activation, and
// written back from the list at close.
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "core/SettingsStore.h"

class QComboBox;
class QLineEdit;

namespace quorvane {

inline constexpr const char* kFolderComboHistorySection = "FolderCombo History";

class AddressBar : public QToolBar {
    Q_OBJECT
public:
    // Reads (and writes back) nFolderComboWidth and nFolderComboHeight and
    // fills the list; historyCapacity is nHistoryItems.
    AddressBar(SettingsStore& store, int historyCapacity, QWidget* parent = nullptr);

    // onEntered gets the path of a file dropped on the bar and answers whether the active pane took it.
    void SetEnteredHandler(std::function<bool(const std::string&)> onEntered) { onEntered_ = std::move(onEntered); }
    // Called on Return and on a pick from the list, to run the text.
    void SetExecuteHandler(std::function<void()> onExecute) { onExecute_ = std::move(onExecute); }

    // The navigation buttons after the combo box and a separator; nullptr stands for a separator.
    void AddButtons(const std::vector<QAction*>& buttons);

    void SetText(const std::string& text);
    std::string Text() const;
    // The activation update: the text shown and, for a file-system folder, its
    // path first in the list (no duplicates, at most historyCapacity entries).
    void ShowFolder(const std::string& text, const std::string* fileSystemPath);
    // The list entries, first to last.
    std::vector<std::string> Entries() const;
    // Rebuilds the "FolderCombo History" from the list and stores it.
    void SaveHistory(SettingsStore& store) const;

    // Gives the edit field the focus with its text selected.
    void FocusEdit();
    // The same, only while the bar is visible; false otherwise.
    bool FocusCombo();
    QComboBox* Combo() const { return combo_; }
    QLineEdit* Edit() const;

    static constexpr int kDefaultComboWidth = 280;
    static constexpr int kDefaultComboHeight = 180;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyComboWidth();
    // The width that the bar's row leaves to the combo box (docked horizontally).
    int DockedComboWidth() const;
    // Files dropped on the bar: the first one goes to the active pane like a typed folder.
    bool HandleDrop(QEvent* event);
    std::string EntryAt(int index) const;

    QComboBox* combo_;
    int historyCapacity_;
    int comboWidth_ = kDefaultComboWidth;
    std::function<bool(const std::string&)> onEntered_;
    std::function<void()> onExecute_;
};

}  // namespace quorvane
