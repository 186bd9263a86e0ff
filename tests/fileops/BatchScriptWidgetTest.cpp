// The batch script window (Execute through a stand-in terminal, Save As) and
// Ctrl+B in the real main window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "FrameTestBench.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "WhenDialogShows.h"
#include "core/HistoryList.h"
#include "core/TemporaryFiles.h"
#include "fileops/BatchScriptWindow.h"
#include "fileops/BatchTemplateDialog.h"
#include "panes/PaneView.h"
#include "shell/TerminalLauncher.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// The script writes "ran" into the file named by $MARKER, which is how the execute test tells that
// it ran.
const std::string kScript = "#!/bin/sh\n# Created automatically by Quorvane\necho ran > \"$MARKER\"\n";

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    // Remembers the previous value if there was one, so the destructor can restore it, or unset
    // the variable if it was unset before. name must outlive the object; the tests pass string
    // literals.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The file's contents once they are expected (the terminal runs on its own), or what they were after 5 s.
std::string WaitForContents(const std::string& path, const std::string& expected) {
    // Polls every 10 ms, at most 500 times. The last contents are returned either way, so a failed
    // comparison shows what was in the file.
    for (int i = 0; i < 500 && ReadFileBytes(path) != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFileBytes(path);
}

// Matches the text exactly, including the "&" mnemonic. Returns nullptr if no button has that
// text.
QPushButton* Button(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

class BatchScriptWidget : public ::testing::Test {
protected:
    // The launcher, save chooser and script name are static and outlive a window. The save test
    // shows the name carrying over to the next window, so they are reset here.
    void TearDown() override {
        BatchScriptWindow::SetLauncher({});
        BatchScriptWindow::SetSaveChooser({});
        BatchScriptWindow::ScriptName() = "Untitled";
        TemporaryFiles::Instance().DeleteAll();  // the next test has a temporary folder of its own
    }
    testing_support::ScriptedUserPort port;
};

TEST_F(BatchScriptWidget, ShowsTheScriptAndTheTemplateWithTheScriptNameInTheTitle) {
    BatchScriptWindow window(nullptr, port, kScript, "echo $N");
    EXPECT_EQ(window.windowTitle(), "Untitled - Batch script");
    EXPECT_EQ(window.ScriptText(), kScript);
    EXPECT_EQ(window.Editor()->textCursor().position(), 0);
    ASSERT_EQ(window.findChildren<QLineEdit*>().size(), 1);
    // The single line edit shows the template behind a "<Template> = " prefix.
    EXPECT_EQ(window.findChildren<QLineEdit*>()[0]->text(), "<Template> = echo $N");
    for (const char* text : {"&Execute", "&Save As...", "&Cancel"}) EXPECT_NE(Button(window, text), nullptr) << text;
}

TEST_F(BatchScriptWidget, TypingStopsAt30000Characters) {
    BatchScriptWindow window(nullptr, port, "", "x");
    // After limit-2 a's, only two of "bcdef" fit, so the text ends "abc" at exactly the limit.
    window.Editor()->insertPlainText(QString(kBatchScriptLimit - 2, 'a'));
    window.Editor()->insertPlainText("bcdef");
    EXPECT_EQ(window.Editor()->toPlainText().size(), kBatchScriptLimit);
    EXPECT_TRUE(window.Editor()->toPlainText().endsWith("abc"));
}

// The real launcher with a stand-in terminal that runs the command it is given.
TEST_F(BatchScriptWidget, ExecuteRunsTheEditedTemporaryScriptInTheTerminalInTheItemsFolder) {
    const std::string terminal = CurrentTestRoot() + "/fake-terminal";
    WriteFileBytes(terminal, "#!/bin/sh\nshift\nexec \"$@\"\n");
    ASSERT_EQ(::chmod(terminal.c_str(), 0700), 0);
    const std::string marker = CurrentTestRoot() + "/marker";
    // SHELL=/bin/true makes the command's closing exec "${SHELL:-/bin/sh}" end at once, as the
    // command line test shows.
    ScopedEnv term("TERMINAL", terminal), shell("SHELL", "/bin/true"), markerEnv("MARKER", marker);

    const std::string folder = CurrentTestRoot() + "/items";
    std::filesystem::create_directories(folder);
    BatchScriptWindow window(nullptr, port, kScript, "x", folder);
    window.Editor()->moveCursor(QTextCursor::End);
    // The appended line proves the edited text, not the original, is what runs, and that it runs
    // in the items folder.
    window.Editor()->insertPlainText("pwd >> \"$MARKER\"\n");
    window.show();
    Button(window, "&Execute")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(WaitForContents(marker, "ran\n" + folder + "\n"), "ran\n" + folder + "\n");
    // The script goes to a fixed name in the temporary folder. DeleteAll below removes it.
    const std::string temporary = TemporaryFiles::Instance().FixedPath(kBatchTempFileName);
    EXPECT_EQ(temporary, TemporaryFiles::Folder() + "/QuorvaneTmpBatch.sh");
    EXPECT_EQ(ReadFileBytes(temporary), kScript + "pwd >> \"$MARKER\"\n");
    TemporaryFiles::Instance().DeleteAll();  // as at exit
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(BatchScriptWidget, WithoutATerminalExecuteSaysSoAndKeepsTheWindowOpen) {
    // With TERMINAL empty and PATH holding only the test root, no terminal is found.
    ScopedEnv term("TERMINAL", ""), path("PATH", CurrentTestRoot());
    EXPECT_EQ(TerminalLauncher::FindTerminal(), std::nullopt);
    BatchScriptWindow window(nullptr, port, kScript, "x");
    window.show();
    Button(window, "&Execute")->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, kNotExecutedMessage);
    EXPECT_EQ(window.ScriptText(), kScript);
}

TEST_F(BatchScriptWidget, TerminalsGetTheScriptAsAnArgumentOfTheirOwnForm) {
    const std::string script = "/tmp/a b;$(x)";
    // The script path, with its blank, ";" and "$(x)", travels as the separate argument $1, with
    // "sh" as $0. It is never pasted into the -c string, so no shell splits or expands it. The
    // terminals differ only in the flag before the command.
    const std::vector<std::string> tail{"/bin/sh", "-c", "/bin/sh \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh", script};
    for (auto [terminal, flag] : {std::pair{"/usr/bin/xterm", "-e"}, {"/usr/bin/gnome-terminal", "--"},
                                  {"/usr/bin/xfce4-terminal", "-x"}, {"/usr/bin/konsole", "-e"}}) {
        std::vector<std::string> expected{terminal, flag};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(TerminalLauncher::CommandLine(terminal, script), expected) << terminal;
    }
}

TEST_F(BatchScriptWidget, SaveAsWritesTheScriptAndTheTitleTakesItsName) {
    const std::string target = CurrentTestRoot() + "/out.sh";
    WriteFileBytes(target, "old contents");
    std::string offered;
    // The chooser receives the current name as its start and returns the target, which already
    // exists.
    BatchScriptWindow::SetSaveChooser([&](QWidget*, const std::string& start) {
        offered = start;
        return std::optional<std::string>(target);
    });
    BatchScriptWindow window(nullptr, port, kScript, "x");
    window.show();
    Button(window, "&Save As...")->click();
    EXPECT_EQ(offered, "Untitled");
    EXPECT_EQ(ReadFileBytes(target), kScript);
    // The title takes the saved file's name, and the existing contents are replaced by the script.
    EXPECT_EQ(window.windowTitle(), "out.sh - Batch script");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(port.questions.empty());
    // The name lasts for the run's later windows.
    BatchScriptWindow next(nullptr, port, kScript, "x");
    // The name is static, so a later window in the same run shows it too. TearDown resets it.
    EXPECT_EQ(next.windowTitle(), "out.sh - Batch script");
}

TEST_F(BatchScriptWidget, AFailedSaveSaysSoAndKeepsNameAndScript) {
    BatchScriptWindow::SetSaveChooser(
        [](QWidget*, const std::string&) { return std::optional<std::string>(CurrentTestRoot() + "/missing/x.sh"); });
    BatchScriptWindow window(nullptr, port, kScript, "x");
    window.show();
    Button(window, "&Save As...")->click();
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, kNotSavedMessage);
    EXPECT_EQ(port.questions[0].icon, QuestionIcon::Error);
    EXPECT_EQ(window.windowTitle(), "Untitled - Batch script");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BatchScriptWidget, TheTemplateDialogRefusesAnEmptyTemplateAndRemembersAnAcceptedOne) {
    HistoryList history;
    BatchTemplateDialog dialog(nullptr, port, history, 10);
    // A template of blanks only is refused with a message, and the dialog stays rejected.
    dialog.TemplateBox()->setEditText("   ");
    dialog.accept();
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, kEmptyTemplateMessage);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Leading blanks are trimmed on accept, and the trimmed template becomes the most recent
    // history entry.
    dialog.TemplateBox()->setEditText("  rm $N");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Template(), "rm $N");
    EXPECT_EQ(history.MostRecent(), "rm $N");
}

TEST_F(BatchScriptWidget, ATemplateOfCommasAndBlanksIsReportedInvalid) {
    HistoryList history;
    WhenDialogShows<BatchTemplateDialog>([](BatchTemplateDialog& dialog) {
        // A template made only of commas and blanks is accepted by the dialog, but Generate then
        // reports it with an alert.
        dialog.TemplateBox()->setEditText(" , ,\t,");
        dialog.accept();
    });
    BatchScriptWindow::Generate(nullptr, port, history, 10, {"/d/a"}, {"/d", "/e", "/e"}, "/d");
    EXPECT_EQ(port.LastMessage(), kInvalidTemplateMessage);
    EXPECT_TRUE(port.messages.back().alert);
}

class BatchCommandWidget : public testing_support::FrameTestBench {};

TEST_F(BatchCommandWidget, CtrlBOverTwoItemsShowsTheExpectedScript) {
    const std::string left = CurrentTestRoot() + "/left";
    const std::string right = CurrentTestRoot() + "/right";
    WriteFileBytes(left + "/a.txt", "a");
    WriteFileBytes(left + "/b.txt", "b");
    WriteFileBytes(left + "/c.txt", "c");
    std::filesystem::create_directories(right);
    OpenFrame(left, right);
    ASSERT_TRUE(ShowActive());
    Activate(0);
    PaneList& list = Pane(0).Logic().List();
    // a.txt and c.txt are selected in the left pane, and the right pane's folder is the other
    // side.
    list.SetSelected(Row(0, "a.txt"), true);
    list.SetSelected(Row(0, "c.txt"), true);

    std::string script;
    QString title;
    WhenDialogShows<BatchTemplateDialog>([&](BatchTemplateDialog& dialog) {
        // The script window's hook is registered inside the template dialog's hook, before Return
        // accepts the template. The window only shows after that.
        WhenDialogShows<BatchScriptWindow>([&](BatchScriptWindow& window) {
            script = window.ScriptText();
            title = window.windowTitle();
            window.reject();
        });
        QTest::keyClicks(dialog.TemplateBox()->lineEdit(), "cp $N $R/$01_$N");
        QTest::keyClick(dialog.TemplateBox()->lineEdit(), Qt::Key_Return);
    });
    Key(Qt::Key_B, Qt::ControlModifier);
    // The expected script shows $N as each item's name, $R as the right pane's folder and $01 as a
    // counter that runs 01, 02. The window is rejected, so nothing runs.
    EXPECT_EQ(script, "#!/bin/sh\n# Created automatically by Quorvane\n"
                      "cp a.txt " + right + "/01_a.txt\n"
                      "cp c.txt " + right + "/02_c.txt\n");
    EXPECT_EQ(title, "Untitled - Batch script");
}

}  // namespace
}  // namespace quorvane
