#pragma once
// The shell integration of one pane widget: Clipboard Cut, Copy, Paste and
// Paste Shortcut in the formats of the desktop's file managers, Rename in
// place (F2), Properties (F12), New file (F7) and New folder (F8), Open With,
// and the extra looks of entries (cut ones ghosted, info tips, the drop
// highlight). Pastes and drops land through PaneTransfers (the engine's
// DropInto). The context menu and drag and drop are its partners
// (PaneContextMenu, PaneDragDrop).
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/FileOperationDialog.h"
#include "ui/CommandTable.h"
#include "panes/PaneTransfers.h"
#include "shell/DesktopApplications.h"
#include "shell/FileClipboard.h"

class QAbstractItemView;

namespace quorvane {

class PaneView;
class PaneContextMenu;
class PaneDragDrop;
class PaneNameDelegate;

class PaneShellCommands : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCannotClipboard = "This folder has a dyslexia wrt. this verb";
    static constexpr const char* kNoPropertySheet = "No property sheet for this selection";
    static constexpr const char* kCannotOpenFolder = "This item don't do that kind of things";

    PaneShellCommands(PaneView& view, std::vector<QAbstractItemView*> views);
    ~PaneShellCommands() override;

    void AddCommands(CommandTable& commands);
    // Tests run the engine on their own thread.
    void SetRunner(FileOperationRunner* runner);

    void CutOrCopy(bool cut);
    // operation 0: as the clipboard says; 4: symbolic links.
    int Paste(int operation);
    // Into one folder (a folder entry, a drop target); data from a drop or the clipboard.
    int DeliverInto(const std::string& folder, int operation, const FileListData& data, bool fromClipboard);
    // F2 on the focused entry.
    void StartRename();
    void NewItem(bool folder);
    // A template of "S&hell new" copied into the folder, then renamed in place.
    void NewFromTemplate(const std::string& templatePath);
    void ShowProperties();
    void OpenWith(const DesktopApplication& application);

    std::vector<std::string> SelectedPaths() const;
    // The selected entry when exactly one is selected, else nullptr.
    PaneItem* SingleSelected() const;
    bool ClipboardHasFiles() const;
    void SetDropHighlight(const PaneItem* item);
    // A right-button drag started from the press that would open the menu.
    void CancelPendingMenu();
    // Opens the pane's context menu at a global position (a request from around the pane).
    void OpenContextMenu(const QPoint& globalPosition);
    PaneView& View() { return view_; }
    FileOperationRunner& Runner() { return runner_ ? *runner_ : dialog_; }

    // Answers the roles the model leaves to the pane's shell side; invalid for none.
    QVariant ExtraData(PaneItem& item, int column, int role) const;
    static std::string InfoTipOf(const PaneItem& item, const std::string& folderPath, const std::string& dateText);

private:
    bool EditEntry(PaneItem* item);
    void OnEditEnded(int row, const std::optional<QString>& text);
    Pane& Active();
    Pane& Inactive();
    void RepaintViews();

    PaneView& view_;
    std::vector<QAbstractItemView*> views_;
    FileOperationDialog dialog_;
    FileOperationRunner* runner_ = nullptr;
    std::unique_ptr<PaneTransfers> transfers_;
    std::vector<PaneNameDelegate*> delegates_;
    std::unique_ptr<PaneContextMenu> contextMenu_;
    std::unique_ptr<PaneDragDrop> dragDrop_;
    const PaneItem* dropHighlight_ = nullptr;
    bool editing_ = false;
};

}  // namespace quorvane
