// F3 and F4 in the main window: the pane's selection opens viewer and editor
// windows; closing the main window closes them first, and a kept-open
// editor keeps the main window open; a fifo or a device is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FifoUnblocker.h"
#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "editor/TextControl.h"
#include "fileops/ViewEditLauncher.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

class PaneViewEditFixture : public testing_support::FrameTestBench {
protected:
    // Two small text files with known contents let the tests check the viewer text. The editor
    // registry is reset and the port installed before the frame opens.
    void SetUp() override {
        folder = CurrentTestRoot() + "/texts";
        std::filesystem::create_directories(folder + "/sub");
        std::ofstream(folder + "/a.txt") << "alpha";
        std::ofstream(folder + "/b.txt") << "beta";
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(&port);
        OpenFrame(folder, folder);
    }
    void TearDown() override {
        // Queued No answers settle any save prompts while the frame and its editors close. The
        // registry is reset only after the frame is gone.
        for (int i = 0; i < 4; ++i) port.answers.push_back(Answer::No);
        frame.reset();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(nullptr);
    }
    // Finds a name's row in the active pane's list. The tests use the row to select or focus
    // items.
    int Row(const std::string& name) { return RowOf(frame->ActivePane().Logic().List(), name); }

    std::string folder;
    testing_support::ScriptedUserPort port;
};

}  // namespace

// Each of the two selected files opens its own read-only viewer. The window title has the form
// "name @ folder/".
TEST_F(PaneViewEditFixture, ViewOpensAViewerPerSelectedFileAndEditAnEditor) {
    PaneList& list = frame->ActivePane().Logic().List();
    list.SetSelected(Row("a.txt"), true);
    list.SetSelected(Row("b.txt"), true);
    ASSERT_TRUE(frame->Router().Execute(command::ViewFile));
    std::vector<EditorFrame*> windows = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows[0]->View().IsReadOnly());
    EXPECT_EQ(windows[0]->View().Control().GetText(), "alpha");
    EXPECT_EQ(windows[1]->windowTitle().toStdString(), "b.txt @ " + folder + "/");

    // With the selection cleared, Edit acts on the focused item alone, so exactly one more window
    // opens, and it is writable.
    list.ClearSelection();
    list.SetFocused(Row("b.txt"));
    ASSERT_TRUE(frame->Router().Execute(command::EditFile));
    windows = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_FALSE(windows[2]->View().IsReadOnly());
}

// nMaxExtractSize = 200 lets the 14-byte trashed file through a temporary copy but refuses the
// 300-byte one. The status text is printed on failure to show why no viewer opened.
TEST_F(PaneViewEditFixture, AnItemOfTheTrashIsViewedThroughATemporaryCopyUpToTheLimit) {
    quorvane::testing::PlantTrashed("gone.3.txt", folder + "/gone.txt", "from the trash");
    quorvane::testing::PlantTrashed("huge.txt", folder + "/huge.txt", std::string(300, 'h'));
    general.nMaxExtractSize = 200;
    quorvane::Pane& pane = frame->ActivePane().Logic();
    ASSERT_NE(pane.ReadFolder("trash:"), ReadResult::Failed);
    pane.List().SetFocused(Row("gone.3.txt"));
    ASSERT_TRUE(frame->Router().Execute(command::ViewFile));
    std::vector<EditorFrame*> windows = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(windows.size(), 1u) << frame->StatusBar().MessageText().toStdString();
    EXPECT_TRUE(windows[0]->View().IsReadOnly());
    EXPECT_EQ(windows[0]->View().Control().GetText(), "from the trash");

    // The refused item opens nothing, so the count stays at the one viewer from before, and the
    // status bar shows the too-large text.
    pane.List().SetFocused(Row("huge.txt"));
    ASSERT_TRUE(frame->Router().Execute(command::ViewFile));
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);
    EXPECT_EQ(frame->StatusBar().MessageText().toStdString(), kTooLargeToViewText);
}

// ReplaceSelection leaves the editor with unsaved changes, so closing the main window asks a
// question through the port.
TEST_F(PaneViewEditFixture, MainWindowClosesEditorsFirstAndStaysWhenOneIsKept) {
    frame->ActivePane().Logic().List().SetFocused(Row("a.txt"));
    ASSERT_TRUE(frame->Router().Execute(command::EditFile));
    EditorFrame* editor = EditorWindows::Instance().OpenWindows().at(0);
    editor->View().Control().ReplaceSelection("new ", true);

    // Cancel keeps the editor open, and then the main window's close is refused as well.
    port.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);

    // No discards the changes, so the editor closes first and the main window's close goes
    // through.
    port.answers.push_back(Answer::No);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
}

// Refresh makes the pane list the new fifo and symlink. The loop runs View and Edit on the fifo.
// Each must open no window and ask exactly one question naming the fifo path and "not a regular
// file"; questions are cleared per round.
TEST_F(PaneViewEditFixture, FifoIsRefusedWithAMessageAndALinkToAFileOpens) {
    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("a.txt", (folder + "/link.txt").c_str()), 0);
    ASSERT_TRUE(frame->Router().Execute(command::Refresh));
    PaneList& list = frame->ActivePane().Logic().List();
    testing_support::FifoUnblocker guard(fifo);
    for (int command : {command::ViewFile, command::EditFile}) {
        port.questions.clear();
        list.SetFocused(Row("pipe"));
        ASSERT_TRUE(frame->Router().Execute(command));
        EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
        ASSERT_EQ(port.questions.size(), 1u);
        EXPECT_NE(port.questions[0].text.find(fifo), std::string::npos) << port.questions[0].text;
        EXPECT_NE(port.questions[0].text.find("not a regular file"), std::string::npos) << port.questions[0].text;
    }
    // Per its message, an Unblocked guard would mean an open of the fifo blocked, so this expects
    // none did.
    EXPECT_FALSE(guard.Unblocked()) << "the open of the fifo blocked";

    // The relative link resolves against its folder to a.txt, so the viewer shows "alpha".
    list.SetFocused(Row("link.txt"));
    ASSERT_TRUE(frame->Router().Execute(command::ViewFile));
    std::vector<EditorFrame*> windows = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->View().Control().GetText(), "alpha");
}

// Calls OpenInternal directly on a device for both viewer and editor. Each returns nullptr and
// asks exactly one question.
TEST_F(PaneViewEditFixture, DevicesAreRefusedInViewerAndEditor) {
    for (bool readOnly : {true, false}) {
        port.questions.clear();
        EXPECT_EQ(EditorWindows::Instance().OpenInternal("/dev/null", readOnly), nullptr);
        ASSERT_EQ(port.questions.size(), 1u);
        EXPECT_NE(port.questions[0].text.find("not a regular file"), std::string::npos) << port.questions[0].text;
    }
}
