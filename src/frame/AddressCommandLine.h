#pragma once
// The address bar's edit field as a command line: Return runs what is typed
// (a ">" or "$" command, else a folder or filter for the active pane), the
// field's own keys (Ctrl+Return inserts the focused name, Ctrl+arrows move
// the pane's focus, Esc and Tab go back to the pane), and the commands that
// start, pick and repeat commands.
#include <QObject>
#include <memory>
#include <string>

#include "frame/CommandRunner.h"
#include "shell/ProgramStarter.h"
#include "ui/CommandTable.h"

class QKeyEvent;

namespace quorvane {

class AddressBar;
class MainFrame;

class AddressCommandLine : public QObject, public CommandOwner {
    Q_OBJECT
public:
    // The status text that follows "Run Command" and "DOS Command".
    static constexpr const char* kStartPrompt = "Ctrl+Arrows/Return to select/pick names; press <Return> to run.";
    static constexpr const char* kHistoryTitle = "Shell/DOS command history";

    AddressCommandLine(MainFrame& frame, SettingsStore& store, const GeneralSettings& general,
                       std::unique_ptr<ProgramStarter> starter = std::make_unique<SystemProgramStarter>());
    ~AddressCommandLine() override;

    void AddTo(CommandTable& commands) override;

    // The Return action: a command runs, anything else goes to the active pane.
    void ExecuteAddressText();
    CommandRunner& Runner() { return *runner_; }
    // The macro values of the moment.
    MacroValues Macros() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AddressBar& Bar() const;
    bool HandleKeyPress(QKeyEvent* key);
    static bool IsSwallowedRelease(const QKeyEvent* key);
    // Puts prefix into the shown bar's field, caret at the end, and says how to go on.
    void StartCommand(const char* prefix);
    void PickFromHistory();
    void InsertFocusedName();
    void FocusActivePane();
    void FocusEditWithCaretAtEnd();

    MainFrame& frame_;
    const GeneralSettings& general_;
    std::unique_ptr<ProgramStarter> starter_;
    std::unique_ptr<CommandRunner> runner_;
};

}  // namespace quorvane
