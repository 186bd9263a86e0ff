#pragma once
// The "&File" menu of a pane: Copy to and Move to (F5, F6; with Ctrl into the
// other pane without asking), Delete (Del to the trash, Shift+Del for good)
// and Restore, View and Edit (F3, F4), Rename (F2) and Properties (F12).
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneFileOperations;
class PaneView;

class PaneFileCommands : public CommandOwner {
public:
    static constexpr const char* kNoPropertySheet = "No property sheet for this selection";

    PaneFileCommands(PaneView& view, PaneFileOperations& operations) : view_(view), operations_(operations) {}

    void AddTo(CommandTable& commands) override;
    // The menu with the pane's entries; the frame adds its own below them.
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void AddTransferCommands(CommandTable& commands);
    void AddItemCommands(CommandTable& commands);
    void RunViewEdit(bool viewFlag);
    void ShowProperties();
    bool HasSelection() const;

    PaneView& view_;
    PaneFileOperations& operations_;
};

}  // namespace quorvane
