#pragma once
// Runs the address bar's commands. A text starting with ">" runs a program
// directly (posix_spawnp of its words, no shell), falling back to the file's
// default application and to the desktop entry named after the program; a
// text starting with "$" hands the rest, as one argument, to the DOS
// preamble's program, by default /bin/sh in a terminal window that stays
// open. Both preambles live in "MainFrame Settings"; commands that started
// are remembered in the "Command History".
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/HistoryList.h"
#include "core/SettingsStore.h"
#include "core/UserPort.h"
#include "frame/CommandMacros.h"
#include "shell/ProgramStarter.h"

namespace quorvane {

inline constexpr const char* kCommandHistorySection = "Command History";
inline constexpr const char* kDosPreambleValue = "szDosCmdPreample";
inline constexpr const char* kShellPreambleValue = "szShellCmdPreample";
inline constexpr const char* kCannotExecuteMessage = "Cannot execute that command";
inline constexpr const char* kHistoryEmptyMessage = "Command history is empty";

class CommandRunner {
public:
    // Reads both preambles and writes them back at once (so that they can be
    // edited in the store), and loads the command history.
    CommandRunner(SettingsStore& store, const GeneralSettings& general, UserPort& port, ProgramStarter& starter);

    // The desktop's terminal running the command text through /bin/sh, then
    // an interactive shell; with a trailing blank.
    static std::string DefaultDosPreamble();

    // text starts with ">" or "$". True when the program started; then the
    // text is the newest history entry, else the status bar says why.
    bool RunCommandLine(const std::string& text, const MacroValues& values);
    // %NAME% expanded outside single quotes, then the words started as they are.
    bool RunPlain(const std::string& line);
    // RunPlain; failing that, a lone word is opened as a document, and a
    // program without "/" is looked up as a desktop entry.
    bool RunWithFallback(const std::string& line);
    // Runs the newest history entry; the status bar tells when there is none.
    bool RepeatCommand(const MacroValues& values);

    HistoryList& History() { return history_; }
    void SaveHistory(SettingsStore& store) const;
    const std::string& DosPreamble() const { return dosPreamble_; }
    const std::string& ShellPreamble() const { return shellPreamble_; }

private:
    // The line a "$" command runs: the preamble, then the command text as one word.
    std::string InterpreterLine(const std::string& rest, const MacroValues& values) const;

    const GeneralSettings& general_;
    UserPort& port_;
    ProgramStarter& starter_;
    std::string dosPreamble_;
    std::string shellPreamble_;
    HistoryList history_;
};

}  // namespace quorvane
