/*
 * Runs the address bar's ">" and "$" lines. It builds the word list from a preamble, the macro
 * values and %NAME% expansion, then hands it to the program starter. The text goes into the
 * command history only when the start succeeds. The constructor loads the preambles and the
 * history once, and SaveHistory writes the history back. A ">" line without a shell preamble tries
 * fallbacks after a direct start; with a preamble, and for "$", only the direct start is tried.
 */
#include "frame/CommandRunner.h"

#include "fileops/CopiedNames.h"
#include "core/CommandWords.h"
#include "frame/EnvironmentStrings.h"
#include "frame/FrameSettings.h"
#include "shell/TerminalLauncher.h"

namespace quorvane {
namespace {

std::string ReadBack(SettingsStore& store, const char* name, const std::string& defaultValue) {
    std::string value = store.ReadSettingString(kMainFrameSection, name, defaultValue);
    // Writing back the value read, default included, makes the entry exist in the store so it can
    // be edited.
    store.WriteSettingString(kMainFrameSection, name, value);
    return value;
}

std::optional<std::vector<std::string>> ExpandedWords(const std::string& line) {
    // A line without '%' skips expansion; otherwise expansion comes before splitting, so an
    // expanded value containing blanks can split into several words.
    if (line.find('%') == std::string::npos) return SplitCommandWords(line);
    return SplitCommandWords(ExpandEnvironmentStrings(line, true));
}

std::string WithoutLeadingBlanks(std::string_view text) {
    // Only spaces are skipped; a tab after the prefix stays.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace

CommandRunner::CommandRunner(SettingsStore& store, const GeneralSettings& general, UserPort& port,
                             ProgramStarter& starter)
    : general_(general), port_(port), starter_(starter) {
    dosPreamble_ = ReadBack(store, kDosPreambleValue, DefaultDosPreamble());
    shellPreamble_ = ReadBack(store, kShellPreambleValue, std::string());
    history_.Load(store, general_.nHistoryItems, kCommandHistorySection);
}

std::string CommandRunner::DefaultDosPreamble() {
    std::string preamble;
    const std::string terminal = TerminalLauncher::FindTerminal().value_or("x-terminal-emulator");
    for (const std::string& word : TerminalLauncher::CommandTextLine(terminal)) {
        // A word made only of these characters is written bare; any other word, or an empty one,
        // goes through ShellQuoted so the preamble splits back into the same words.
        const bool plain = !word.empty() && word.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./+=:,@") == std::string::npos;
        // The trailing blank separates the preamble from the command word that InterpreterLine
        // appends.
        preamble += (plain ? word : ShellQuoted(word)) + " ";
    }
    return preamble;
}

bool CommandRunner::RunCommandLine(const std::string& text, const MacroValues& values) {
    WaitCursor wait(port_);
    // An empty text has no prefix, starts nothing and so ends in the failure message.
    const char prefix = text.empty() ? '\0' : text.front();
    // The prefix character and the spaces after it are dropped: "$  ls" gives "ls".
    const std::string rest = WithoutLeadingBlanks(std::string_view(text).substr(text.empty() ? 0 : 1));
    bool started = false;
    if (prefix == '$') {
        started = RunPlain(InterpreterLine(rest, values));
    } else if (prefix == '>') {
        // The preamble is joined before macro replacement, so macros inside the preamble are
        // replaced as well.
        const std::string line = ReplaceCommandMacros(shellPreamble_ + rest, values);
        started = shellPreamble_.empty() ? RunWithFallback(line) : RunPlain(line);
    }
    // The history keeps the text as typed, prefix and macros included, so a repeat uses the macro
    // values of its own moment.
    if (started)
        history_.Add(general_.nHistoryItems, text);
    else
        port_.ShowStatusMessage(kCannotExecuteMessage, true);
    return started;
}

// The command text reaches /bin/sh whole, as cmd.exe gets the rest of its line.
// Its %NAME% are expanded here, outside single quotes, so the quoted macro values stay as they are.
std::string CommandRunner::InterpreterLine(const std::string& rest, const MacroValues& values) const {
    // Macros are replaced first and %NAME% expanded after. The whole script then becomes one
    // quoted word that follows the preamble, whose macros are replaced separately.
    std::string script = ReplaceCommandMacros(rest, values);
    if (script.find('%') != std::string::npos) script = ExpandEnvironmentStrings(script, true);
    return ReplaceCommandMacros(dosPreamble_, values) + ShellQuoted(script);
}

bool CommandRunner::RunPlain(const std::string& line) {
    std::optional<std::vector<std::string>> words = ExpandedWords(line);
    // A failed split, an empty word list or a refused start all give false.
    return words && !words->empty() && starter_.Start(*words);
}

bool CommandRunner::RunWithFallback(const std::string& line) {
    if (RunPlain(line)) return true;
    // RunPlain keeps no words, so the line is expanded and split again here.
    std::optional<std::vector<std::string>> words = ExpandedWords(line);
    if (!words || words->empty() || words->front().empty()) return false;
    const std::string program = words->front();
    const std::vector<std::string> arguments(words->begin() + 1, words->end());
    // Only a lone word is tried as a document; a word with arguments goes straight to the
    // desktop-entry lookup.
    if (arguments.empty() && starter_.OpenDocument(program)) return true;
    // A program containing "/" is a path, so no desktop entry is looked up for it.
    if (program.find('/') != std::string::npos) return false;
    std::optional<std::vector<std::string>> registered = starter_.RegisteredCommand(program);
    if (!registered) return false;
    // The typed arguments follow the entry's own command words.
    registered->insert(registered->end(), arguments.begin(), arguments.end());
    return starter_.Start(*registered);
}

bool CommandRunner::RepeatCommand(const MacroValues& values) {
    std::optional<std::string> newest = history_.MostRecent();
    // An empty history shows a status message and runs nothing.
    if (!newest) {
        port_.ShowStatusMessage(kHistoryEmptyMessage, false);
        return false;
    }
    return RunCommandLine(*newest, values);
}

void CommandRunner::SaveHistory(SettingsStore& store) const {
    history_.Save(store, general_.nHistoryItems, kCommandHistorySection);
}

}  // namespace quorvane
