// Running the address bar's commands: the order of the attempts with a
// recording starter, and real processes, documents and desktop entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "frame/CommandRunner.h"
#include "frame/FrameSettings.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using Words = std::vector<std::string>;

namespace {

// Records every attempt; each answers as told.
class RecordingStarter : public ProgramStarter {
public:
    // Records the words, then succeeds either for every start or only when the program is
    // startableProgram. This lets a test fail the typed program while the program named by a
    // desktop entry starts.
    bool Start(const Words& argv) override {
        started.push_back(argv);
        return startSucceeds || (!argv.empty() && argv.front() == startableProgram);
    }
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return openSucceeds;
    }
    // Returns the configured command for any program name; by default it is nullopt, meaning no
    // desktop entry is found.
    std::optional<Words> RegisteredCommand(const std::string& program) override {
        registeredAsked.push_back(program);
        return registered;
    }

    // started keeps each attempt's words in order, so tests can check both the sequence and the
    // count of attempts.
    std::vector<Words> started;
    std::vector<std::string> opened, registeredAsked;
    bool startSucceeds = false, openSucceeds = false;
    std::string startableProgram;
    std::optional<Words> registered;
};

// Polls about five seconds in 25 ms steps, because the real processes create their files after the
// call returns.
bool AppearsSoon(const std::string& path) {
    for (int wait = 0; wait < 200 && !std::filesystem::exists(path); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return std::filesystem::exists(path);
}

// Writes an executable sh script (mode 0755) so a desktop entry's Exec line can run it.
void WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
}

class CommandRunnerTest : public ::testing::Test {
protected:
    // The history keeps five entries. The stored "sh -c " preamble makes "$" commands run through
    // sh without a terminal.
    void SetUp() override {
        root = CurrentTestRoot();
        general.nHistoryItems = 5;
        store.WriteSettingString(kMainFrameSection, kDosPreambleValue, "sh -c ");
    }

    // A new runner reads its preambles and history from the store; the later MakeRunner calls rely
    // on this to see saved changes.
    CommandRunner MakeRunner(ProgramStarter& starter) { return CommandRunner(store, general, port, starter); }
    // The folders are given in the order $L, $R, $P, $I, as the macro test shows. A nullopt
    // focused name leaves $N unreplaced.
    MacroValues Values(std::optional<std::string> focused = "a.txt") { return {"/left", "/right", "/right", "/left", focused}; }

    std::string root;
    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    testing_support::ScriptedUserPort port;
    RecordingStarter recording;
};

}  // namespace

TEST_F(CommandRunnerTest, PreamblesAreWrittenBackAtOnceAndTheDefaultRunsTheTextInATerminal) {
    // Constructing a runner on an empty store writes both preambles right away: an empty shell
    // preamble and the default DOS preamble, which ends in a space.
    IniSettingsStore fresh("Quorvane fresh");
    CommandRunner runner(fresh, general, port, recording);
    EXPECT_EQ(fresh.ReadSettingString(kMainFrameSection, kShellPreambleValue, "absent"), "");
    const std::string dos = fresh.ReadSettingString(kMainFrameSection, kDosPreambleValue, "absent");
    EXPECT_EQ(dos, CommandRunner::DefaultDosPreamble());
    EXPECT_EQ(dos.back(), ' ');

    recording.startSucceeds = true;
    ASSERT_TRUE(runner.RunCommandLine("$ ls -l | wc $P", Values()));
    ASSERT_EQ(recording.started.size(), 1u);
    const Words& argv = recording.started.front();
    // terminal, its option, then /bin/sh -c running "$1" and an interactive shell after it.
    ASSERT_EQ(argv.size(), 7u);
    EXPECT_EQ(argv[2], "/bin/sh");
    EXPECT_EQ(argv[4], "/bin/sh -c \"$1\"; exec \"${SHELL:-/bin/sh}\"");
    // $P is replaced by the single-quoted '/right', and the whole command text is passed as one
    // word. Nothing is opened as a document.
    EXPECT_EQ(argv[6], "ls -l | wc '/right'") << "the command text is one argument";
    EXPECT_TRUE(recording.opened.empty());

    // An edited preamble stays as the user wrote it.
    EXPECT_EQ(MakeRunner(recording).DosPreamble(), "sh -c ");
}

// Text after ">" is split into words, ignoring extra blanks. A "$" command becomes the preamble's
// words followed by the whole line as one argument. Each run begins a wait cursor, and the depth
// returns to zero.
TEST_F(CommandRunnerTest, APlainCommandStartsItsWordsAndIsRemembered) {
    recording.startSucceeds = true;
    CommandRunner runner = MakeRunner(recording);
    EXPECT_TRUE(runner.RunCommandLine(">   notepad $N  ", Values()));
    EXPECT_TRUE(runner.RunCommandLine("> notepad $N", Values(std::nullopt)));
    EXPECT_TRUE(runner.RunCommandLine("$ dir $P", Values()));
    EXPECT_EQ(recording.started, (std::vector<Words>{{"notepad", "a.txt"}, {"notepad", "$N"}, {"sh", "-c", "dir '/right'"}}));
    EXPECT_EQ(port.waitCursorBegins, 3);
    EXPECT_EQ(port.waitDepth, 0);

    // Remembered as typed, newest first; a repeated command moves to the top.
    EXPECT_TRUE(runner.RunCommandLine(">   notepad $N  ", Values()));
    // History holds the text as typed, newest first. Running ">   notepad $N  " again moves it to
    // the front instead of adding a duplicate.
    EXPECT_EQ(std::vector<std::string>(runner.History().begin(), runner.History().end()),
              (std::vector<std::string>{">   notepad $N  ", "$ dir $P", "> notepad $N"}));
    runner.SaveHistory(store);
    EXPECT_EQ(store.ReadSettingString(kCommandHistorySection, "0", ""), ">   notepad $N  ");
    EXPECT_EQ(store.ReadSettingString(kCommandHistorySection, "2", ""), "> notepad $N");
    // Saving and reading back keeps all three entries.
    EXPECT_EQ(MakeRunner(recording).History().Count(), 3) << "loaded again";
    EXPECT_TRUE(port.messages.empty());
}

// Each case shows one alert with the cannot-execute message and nothing is remembered. Only the
// missing program and "$ anything" reach the starter, which gives the two starts; an unbalanced
// quote, an empty line or a blank line never start anything.
TEST_F(CommandRunnerTest, AFailedCommandSaysSoWithABeepAndIsNotRemembered) {
    CommandRunner runner = MakeRunner(recording);
    for (const char* text : {"> missing-program x", "> 'unbalanced", ">", ">    ", "$ anything"}) {
        port.messages.clear();
        EXPECT_FALSE(runner.RunCommandLine(text, Values())) << text;
        ASSERT_EQ(port.messages.size(), 1u) << text;
        EXPECT_EQ(port.messages[0].text, kCannotExecuteMessage);
        EXPECT_TRUE(port.messages[0].alert);
    }
    EXPECT_TRUE(runner.History().Empty());
    EXPECT_EQ(recording.started.size(), 2u) << "an empty or unbalanced line starts nothing";
}

TEST_F(CommandRunnerTest, TheFallbacksComeInTheirOrder) {
    CommandRunner runner = MakeRunner(recording);
    // A lone word: the document's program.
    recording.openSucceeds = true;
    EXPECT_TRUE(runner.RunCommandLine("> notes.txt", Values()));
    EXPECT_EQ(recording.opened, (Words{"notes.txt"}));
    EXPECT_TRUE(recording.registeredAsked.empty());

    // With arguments: no document; the desktop entry named after the program, plus the arguments.
    recording.registered = Words{"/opt/tool/bin/tool", "--new-window"};
    // The typed "tool" fails to start; the registered command plus the arguments succeeds. The
    // opened count stays at 1, so a line with arguments is never tried as a document.
    recording.startableProgram = "/opt/tool/bin/tool";
    EXPECT_TRUE(runner.RunCommandLine("> tool $N 'b c'", Values()));
    EXPECT_EQ(recording.opened.size(), 1u);
    EXPECT_EQ(recording.registeredAsked, (Words{"tool"}));
    EXPECT_EQ(recording.started.back(), (Words{"/opt/tool/bin/tool", "--new-window", "a.txt", "b c"}));

    // A program given by its path is not looked up.
    EXPECT_FALSE(runner.RunCommandLine("> ./tool x", Values()));
    EXPECT_EQ(recording.registeredAsked.size(), 1u);
    // An empty program fails before any fallback.
    EXPECT_FALSE(runner.RunCommandLine("> '' x", Values()));
    EXPECT_EQ(recording.registeredAsked.size(), 1u);
}

// With a shell preamble, a plain command becomes the preamble's words followed by the line's
// words, started once. The document and desktop-entry fallbacks are not tried, even though both
// would succeed here.
TEST_F(CommandRunnerTest, AShellPreambleMakesPlainCommandsStartOnlyTheirLine) {
    store.WriteSettingString(kMainFrameSection, kShellPreambleValue, "nice -n 5 ");
    recording.openSucceeds = true;
    recording.registered = Words{"tool"};
    CommandRunner runner = MakeRunner(recording);
    EXPECT_FALSE(runner.RunCommandLine("> notes.txt", Values()));
    EXPECT_EQ(recording.started, (std::vector<Words>{{"nice", "-n", "5", "notes.txt"}}));
    EXPECT_TRUE(recording.opened.empty());
    EXPECT_TRUE(recording.registeredAsked.empty());
}

// An empty history gives an informational message rather than an alert, and starts nothing.
TEST_F(CommandRunnerTest, RepeatRunsTheNewestCommandOrSaysTheHistoryIsEmpty) {
    recording.startSucceeds = true;
    CommandRunner runner = MakeRunner(recording);
    EXPECT_FALSE(runner.RepeatCommand(Values()));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kHistoryEmptyMessage);
    EXPECT_FALSE(port.messages[0].alert);
    EXPECT_TRUE(recording.started.empty());

    ASSERT_TRUE(runner.RunCommandLine("> edit $N", Values()));
    // Repeating expands the macros again with the current values and does not add a second history
    // entry.
    EXPECT_TRUE(runner.RepeatCommand(Values("b.txt")));
    EXPECT_EQ(recording.started.back(), (Words{"edit", "b.txt"})) << "the macros take the values of the moment";
    EXPECT_EQ(runner.History().Count(), 1);
}

TEST_F(CommandRunnerTest, RealProcessesStartAndAMissingProgramFailsAtOnce) {
    SystemProgramStarter system;
    CommandRunner runner = MakeRunner(system);
    // A program that does not exist fails as soon as it is started, both through RunPlain and
    // through a ">" command line.
    EXPECT_FALSE(runner.RunPlain("quorvane-no-such-program-here --help"));
    EXPECT_FALSE(runner.RunCommandLine("> quorvane-no-such-program-here", Values()));

    // Every folder is the test root, and the focused name contains a space and a semicolon.
    MacroValues values{root, root, root, root, "a b;c"};
    ASSERT_TRUE(runner.RunCommandLine("> touch $P/made-by-command $P/$N.copy", values));
    EXPECT_TRUE(AppearsSoon(root + "/made-by-command"));
    EXPECT_TRUE(AppearsSoon(root + "/a b;c.copy"));

    // Through the shell (the test's preamble runs it without a terminal).
    ASSERT_TRUE(runner.RunCommandLine("$ printf %s $N > $P/shell-out.tmp && mv $P/shell-out.tmp $P/shell-out", values));
    // The shell writes a temporary file and then renames it, so the final file appears only after
    // printf has finished writing.
    ASSERT_TRUE(AppearsSoon(root + "/shell-out"));
    std::ifstream in(root + "/shell-out");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a b;c");
}

// qv-opener.desktop runs the opener script on a file, and mimeapps.list makes it the default for
// text/plain. Opening notes.txt therefore leaves notes.txt.opened behind. qv-maker.desktop runs
// touch on its files.
TEST_F(CommandRunnerTest, ADocumentOpensInItsProgramAndAnUnknownProgramInItsDesktopEntry) {
    const std::string applications = root + "/data/applications";
    std::filesystem::create_directories(applications);
    std::filesystem::create_directories(root + "/config");
    WriteScript(root + "/opener", "touch \"$1.opened\"\n");
    std::ofstream(applications + "/qv-opener.desktop")
        << "[Desktop Entry]\nType=Application\nName=Opener\nExec=" << root << "/opener %f\n";
    std::ofstream(root + "/config/mimeapps.list") << "[Default Applications]\ntext/plain=qv-opener.desktop\n";
    std::ofstream(applications + "/qv-maker.desktop")
        << "[Desktop Entry]\nType=Application\nName=Maker\nExec=touch %F\n";
    std::ofstream(root + "/notes.txt") << "text";

    SystemProgramStarter system;
    CommandRunner runner = MakeRunner(system);
    MacroValues values{root, root, root, root, "notes.txt"};
    // The lone word is a file path, which fails to start as a program and is opened as a document
    // instead.
    ASSERT_TRUE(runner.RunCommandLine("> $P/$N", values));
    EXPECT_TRUE(AppearsSoon(root + "/notes.txt.opened"));

    // "qv-maker" is not a program on the path, so the desktop entry with that name runs with the
    // argument.
    ASSERT_TRUE(runner.RunCommandLine("> qv-maker $P/made-by-entry", values));
    EXPECT_TRUE(AppearsSoon(root + "/made-by-entry"));
    EXPECT_FALSE(runner.RunCommandLine("> qv-missing-entry $P/x", values));
    EXPECT_FALSE(runner.RunCommandLine("> $P/absent.txt", values)) << "no file, nothing to open";
}
