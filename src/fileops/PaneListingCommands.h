#pragma once
// "P&rint selection..." and "Copy &names" of the Mark menu: a printable
// listing of the selected items opened in the editor, and their full paths
// on the clipboard (shell-quoted with Shift).
#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneListingCommands : public CommandOwner {
public:
    static constexpr const char* kNamesCopied = "Selected full name(s) copied to the clipboard";

    explicit PaneListingCommands(PaneView& view) : view_(view) {}

    void AddTo(CommandTable& commands) override;
    // A separator, then the two commands.
    static void AddToMenu(QMenu* menu, CommandRouter& router);

private:
    void PrintSelection();
    void CopyNames(bool shellQuoted);

    PaneView& view_;
};

}  // namespace quorvane
