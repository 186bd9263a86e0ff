#pragma once
// The "&Edit" menu of a pane: Clipboard Cut, Copy and Paste and Paste
// Shortcut, in the clipboard formats of the desktop's file managers.
#include <optional>

#include "shell/FileOperationTypes.h"
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneFileOperations;
class PaneView;

class PaneEditCommands : public CommandOwner {
public:
    static constexpr const char* kCannotClipboard = "This folder has a dyslexia wrt. this verb";

    PaneEditCommands(PaneView& view, PaneFileOperations& operations) : view_(view), operations_(operations) {}

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void CutOrCopy(bool cut);
    // transfer none: as the clipboard says.
    void Paste(std::optional<Transfer> transfer);

    PaneView& view_;
    PaneFileOperations& operations_;
};

}  // namespace quorvane
