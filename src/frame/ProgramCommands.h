#pragma once
// The program's own commands: "&Options..." of the View menu (the Program
// Options sheet and what its Ok changes in the frame and both panes) and the
// product menu: the help texts, the manual, the web site, the forum and the
// About box.
#include <functional>
#include <string>

#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class MainFrame;

class ProgramCommands : public CommandOwner {
public:
    // Opens a file or address with the desktop's default program; done(false)
    // when nothing took it. done runs on the UI thread.
    using Opener = std::function<void(const std::string& target, std::function<void(bool)> done)>;

    explicit ProgramCommands(MainFrame& frame);
    void AddTo(CommandTable& commands) override;

    static void AddToViewMenu(QMenu* view, CommandRouter& router);
    static QMenu* BuildMenu(QMenuBar* bar, CommandRouter& router);

    void RunOptions();
    void OpenHelpText(const char* name);
    void OpenHelpFile();
    void OpenAddress(const char* address);
    void ShowAbout();

    // Where the help texts are looked for (the program's folder; tests use their own).
    void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

private:
    MainFrame& frame_;
    std::string programFolder_;
    Opener opener_;
};

}  // namespace quorvane
