// The external editor of OpenInEditor: which keys reach it, the words that
// start it (any file name as one argument), and the way back to the
// internal applet when it does not start.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/EditorFrame.h"
#include "editor/EditorWindows.h"
#include "editor/ExternalEditor.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// The external editor is used only when it is chosen and the view flag equals the Ctrl flag: F4
// alone and Ctrl+F3 go out, while F3 alone and Ctrl+F4 stay internal.
TEST(ExternalEditor, F4AndCtrlF3GoToItAndOnlyWhenChosen) {
    GeneralSettings general;
    struct Case {
        bool chosen;
        bool viewFlag;
        bool ctrlHeld;
        bool external;
    } cases[] = {
        {true, false, false, true},   // F4
        {true, false, true, false},   // Ctrl+F4
        {true, true, false, false},   // F3
        {true, true, true, true},     // Ctrl+F3
        {false, false, false, false}, // F4 without an external editor
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        general.bUzeExternalEditor = c.chosen;
        EXPECT_EQ(UsesExternalEditor(general, c.viewFlag, c.ctrlHeld), c.external)
            << c.chosen << c.viewFlag << c.ctrlHeld;
    }
}

TEST(ExternalEditor, TheCommandIsReadAsWordsAndThePathIsOneMoreWhateverItHolds) {
    // Quotes, a command substitution, a semicolon, a newline and a leading dash all stay inside
    // the one path word.
    const std::string nasty = "/tmp/a \"b\" $(touch x); 'c'\n-d";
    // The path is appended as one more word, without being split or unquoted.
    EXPECT_EQ(ExternalEditorWords("gedit", nasty), (std::vector<std::string>{"gedit", nasty}));
    // Single quotes keep the space inside the program path, and blanks around the words are
    // dropped.
    EXPECT_EQ(ExternalEditorWords("  '/opt/my editor/bin/ed' --wait ", "/f"),
              (std::vector<std::string>{"/opt/my editor/bin/ed", "--wait", "/f"}));
    // A blank command or an unclosed quote gives no words at all.
    EXPECT_EQ(ExternalEditorWords("   ", "/f"), std::nullopt);
    EXPECT_EQ(ExternalEditorWords("'unclosed", "/f"), std::nullopt);
}

// Turns on the external editor choice and writes a file whose name holds an apostrophe, double
// quotes and spaces, to check that the name reaches the program intact.
class ExternalEditorOpening : public ::testing::Test {
protected:
    void SetUp() override {
        general.Load(store);
        general.bUzeExternalEditor = true;
        EditorFrame::SetTestPort(&port);
        EditorWindows::Instance().Reset();
        EditorWindows::Instance().Attach(store, general, &chain, nullptr);
        file = CurrentTestRoot() + "/it's a \"file\".txt";
        testing_support::WriteFileBytes(file, "text");
    }
    void TearDown() override {
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(nullptr);
    }

    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    SaveChain chain;
    testing_support::ScriptedUserPort port;
    std::string file;
};

TEST_F(ExternalEditorOpening, TheEditorGetsTheFileAsOneArgument) {
    const std::string received = CurrentTestRoot() + "/received";
    // A real program: the shell writes its first argument, byte for byte, where the test can read it.
    general.szExternalEditorName = "/bin/sh -c 'printf %s \"$1\" > \"$0\"' " + received;
    OpenInEditor(file, false, false);
    // The editor runs as a separate process, so qWaitFor processes events for up to 5 seconds
    // until the shell has written a non-empty file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(received) && std::filesystem::file_size(received) > 0; }, 5000));
    EXPECT_EQ(testing_support::ReadFileBytes(received), file);
    // A started external editor opens no internal window and asks nothing.
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(ExternalEditorOpening, AnEditorThatDoesNotStartAsksAndYesSwitchesToTheInternalApplet) {
    general.szExternalEditorName = "no-such-editor-anywhere --flag";
    // No at the question leaves everything as it was: no window opens and the external choice is
    // kept.
    port.answers = {Answer::No};
    OpenInEditor(file, false, false);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text,
              "There was an error launching the external editor\nno-such-editor-anywhere --flag\nUse the internal applet instead?");
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
    EXPECT_TRUE(general.bUzeExternalEditor);

    // Yes opens the internal editor and also clears the external choice in the general settings.
    port.answers = {Answer::Yes};
    OpenInEditor(file, false, false);
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);
    EXPECT_FALSE(general.bUzeExternalEditor);
    // From now on F4 opens the internal editor without asking.
    OpenInEditor(file, false, false);
    // The third call adds a window but asks no question, so there are still two questions.
    EXPECT_EQ(port.questions.size(), 2u);
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 2u);
}

TEST_F(ExternalEditorOpening, F3StaysInTheInternalViewer) {
    int started = 0;
    // The spawner stub counts starts instead of running a program; the comma expression returns 0.
    EditorWindows::Instance().SetSpawner([&](const std::vector<std::string>&) { return ++started, 0; });
    general.szExternalEditorName = "anything";
    // F3 alone opens the internal viewer even with an external editor chosen, so the spawner is
    // not called.
    OpenInEditor(file, true, false);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);
    OpenInEditor(file, true, true);  // Ctrl+F3
    EXPECT_EQ(started, 1);
}

}  // namespace
