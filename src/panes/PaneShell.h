#pragma once
// The shell integration of one pane widget: Rename in place, Open With, the
// extra looks of entries (cut ones ghosted, info tips, the drop highlight),
// and its partners the context menu and drag and drop (PaneContextMenu,
// PaneDragDrop). Pastes and drops go to the pane's transfer port.
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panes/Pane.h"
#include "panes/PaneNavigator.h"
#include "panes/PaneTransferPort.h"
#include "shell/DesktopApplications.h"
#include "shell/FileClipboard.h"

class QAbstractItemView;

namespace quorvane {

class PaneView;
class PaneContextMenu;
class PaneDragDrop;
class PaneNameDelegate;

class PaneShell : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCannotOpenFolder = kCannotOpenItemMessage;

    PaneShell(PaneView& view, std::vector<QAbstractItemView*> views);
    ~PaneShell() override;

    // Into one folder (a folder entry, a drop target, the pane's folder); data from a drop or the clipboard.
    void DropInto(const std::string& folder, std::optional<Transfer> transfer, const FileListData& data,
                  bool fromClipboard);
    // Paste on one folder entry: the clipboard into that folder, once it opens.
    void PasteIntoFolder(const std::string& folder);
    void NewFromTemplate(const std::string& templatePath);
    // F2 on the focused entry.
    void StartRename();
    // Opens the name editor on an entry; false when it could not be opened (the rename has ended).
    bool RenameInPlace(PaneItem* item);
    void OpenWith(const DesktopApplication& application);

    std::vector<std::string> SelectedPaths() const;
    // What Open With hands to an application: the selected files, inside an archive their temporary copies.
    std::vector<std::string> OpenWithPaths() const;
    // The selected entry when exactly one is selected, else nullptr.
    PaneItem* SingleSelected() const;
    bool ClipboardHasFiles() const;
    void SetDropHighlight(const PaneItem* item);
    // A right-button drag started from the press that would open the menu.
    void CancelPendingMenu();
    // Opens the pane's context menu at a global position (a request from around the pane).
    void OpenContextMenu(const QPoint& globalPosition);
    PaneView& View() { return view_; }
    void RepaintViews();

    // Answers the roles the model leaves to the pane's shell side; invalid for none.
    QVariant ExtraData(PaneItem& item, int column, int role) const;
    static std::string InfoTipOf(const PaneItem& item, const std::string& folderPath, const std::string& dateText);

private:
    void OnEditEnded(int row, const std::optional<QString>& text);
    Pane& Active();

    PaneView& view_;
    std::vector<QAbstractItemView*> views_;
    std::vector<PaneNameDelegate*> delegates_;
    std::unique_ptr<PaneContextMenu> contextMenu_;
    std::unique_ptr<PaneDragDrop> dragDrop_;
    const PaneItem* dropHighlight_ = nullptr;
    bool editing_ = false;
};

}  // namespace quorvane
