// Print selection and Copy names in the real main window: the listing file
// opened in the editor, its failure message, the paths on the clipboard
// (shell-quoted with Shift), the Mark menu entries and their enabling.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "FrameTestBench.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "core/TemporaryFiles.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "fileops/ListingFile.h"
#include "fileops/PaneListingCommands.h"
#include "panes/Pane.h"
#include "panes/PaneView.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

class PaneListingWidgetTest : public testing_support::FrameTestBench {
protected:
    // Runs before every test, in this order: it clears the temporary files and editor windows from
    // the previous test, then installs editorPort so editor questions get scripted answers, and
    // only then opens the frame. The file names cover the later checks. alpha.txt has 1500 bytes
    // for the listing total, "it's b.txt" has a single quote for the shell quoting, and "sub dir"
    // has a space. Activate(0) makes pane 0 the active pane, so the commands act on it.
    void SetUp() override {
        // Each test is a program run of its own: the listing path is fixed afresh.
        TemporaryFiles::Instance().DeleteAll();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(&editorPort);
        folder = CurrentTestRoot() + "/list";
        WriteFileBytes(folder + "/alpha.txt", std::string(1500, 'a'));
        WriteFileBytes(folder + "/it's b.txt", "bb");
        std::filesystem::create_directories(folder + "/sub dir");
        OpenFrame(folder, folder);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    void TearDown() override {
        // Four queued No answers cover any save prompt an editor raises while the frame closes.
        // The frame is reset before the editor registry and the port are cleared, because closing
        // the frame can still ask questions through the port.
        for (int i = 0; i < 4; ++i) editorPort.answers.push_back(Answer::No);
        frame.reset();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(nullptr);
        TemporaryFiles::Instance().DeleteAll();
    }
    quorvane::Pane& Logic() { return Pane(0).Logic(); }
    // Clears the selection first, so exactly the given names are selected. Row(0, name) looks up
    // each name's row in pane 0.
    void Select(const std::vector<std::string>& names) {
        Logic().List().ClearSelection();
        for (const std::string& name : names) Logic().List().SetSelected(Row(0, name), true);
    }
    // UpdateStates must run first; otherwise isEnabled would report the state from before the last
    // selection change.
    bool Enabled(int id) {
        frame->Router().UpdateStates();
        return frame->Router().Action(id)->isEnabled();
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
    // The listing always lands at this fixed name inside the temporary-files folder. SetUp's
    // DeleteAll removes any copy left by an earlier test.
    static std::string ListingPath() { return TemporaryFiles::Folder() + "/" + kListingFileName; }

    std::string folder;
    testing_support::ScriptedUserPort editorPort;
};

TEST_F(PaneListingWidgetTest, PrintSelectionWritesTheListingAndOpensItForEditing) {
    EXPECT_FALSE(Enabled(command::PrintSelection)) << "nothing selected";
    Select({"sub dir", "alpha.txt"});
    ASSERT_TRUE(Enabled(command::PrintSelection));
    ASSERT_TRUE(frame->Router().Execute(command::PrintSelection));

    // Rebuilds each expected row from the pane's own text helpers, in SelectedItems order. The
    // name is padded to 25 columns and the size is right-aligned in 10, then the date and CRLF
    // follow. For example, "alpha.txt" has 9 characters and gets 16 spaces.
    std::string lines;
    for (const PaneItem* item : Logic().List().SelectedItems()) {
        std::string name = item->DisplayName();
        std::string size = Logic().SizeText(*item);
        lines += name + std::string(25 - name.size(), ' ') + " " + std::string(10 - size.size(), ' ') + size + " " +
                 Logic().DateText(*item) + "\r\n";
    }
    // Two items are counted, the folder and the file, but only alpha.txt adds bytes. The plain
    // format shows "1,500". The other format shows 1500 / 1024 = 1.4648... as "1.464 kB".
    EXPECT_EQ(ReadFileBytes(ListingPath()),
              "LISTING OF '" + folder + "'\r\n---------------\r\n" +
                  "NAME                            SIZE MODIFIED\r\n" + lines +
                  "---------------\r\n2 item(s); " + (general.bPlainBytesFormat ? "1,500 bytes " : "1.464 kB ") +
                  "in total\r\n");
    // Exactly one editor window opens on the listing, and it is editable rather than read-only.
    std::vector<EditorFrame*> windows = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(windows[0]->View().IsReadOnly());
}

TEST_F(PaneListingWidgetTest, AListingThatCannotBeWrittenSaysSoAndOpensNothing) {
    // A directory sitting at the listing's path makes the file write fail. The command still
    // reports success to the router, but it shows the failure text and opens no editor.
    std::filesystem::create_directories(ListingPath());
    Select({"alpha.txt"});
    ASSERT_TRUE(frame->Router().Execute(command::PrintSelection));
    EXPECT_EQ(Message(), kListingFailedMessage);
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
}

TEST_F(PaneListingWidgetTest, CopyNamesPutsTheFullPathsOnTheClipboardQuotedWithShift) {
    EXPECT_FALSE(Enabled(command::CopyNames)) << "nothing selected";
    Select({"alpha.txt", "it's b.txt", "sub dir"});
    ASSERT_TRUE(Enabled(command::CopyNames));
    std::vector<std::string> paths = Logic().SelectedItemPaths();
    ASSERT_EQ(paths.size(), 3u);

    // Alt+C without Shift gives the bare full paths, joined by newlines with no trailing newline.
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Clipboard(), paths[0] + "\n" + paths[1] + "\n" + paths[2]);
    EXPECT_EQ(Message(), PaneListingCommands::kNamesCopied);

    // The second context flag gives the same quoted result as the Shift+Alt+C key further down.
    ASSERT_TRUE(frame->Router().Execute(command::CopyNames, CommandContext{false, true}));
    std::string quoted;
    for (const std::string& path : paths) {
        // Cuts off the folder and its slash to get the bare name. Each path is wrapped in single
        // quotes, and the quote inside "it's b.txt" becomes '\'' to close the quoting, add an
        // escaped quote and reopen it.
        std::string name = path.substr(folder.size() + 1);
        quoted += (quoted.empty() ? "'" : "\n'") + folder + "/" + (name == "it's b.txt" ? "it'\\''s b.txt" : name) + "'";
    }
    EXPECT_EQ(Clipboard(), quoted) << "in pane order, the folder first";
    // Clearing the clipboard first stops leftover text from the previous Execute from satisfying
    // the key check.
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(), quoted) << "Shift+Alt+C";
}

TEST_F(PaneListingWidgetTest, BothCommandsAreInTheMarkMenuAndCopyNamesNeedsAFileSystemFolder) {
    QMenu* mark = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == QStringLiteral("&Mark")) mark = action->menu();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->actions().contains(frame->Router().Action(command::PrintSelection)));
    EXPECT_TRUE(mark->actions().contains(frame->Router().Action(command::CopyNames)));
    EXPECT_EQ(frame->Router().Action(command::CopyNames)->text().toStdString(), "Copy &names");

    // Selects a row when the virtual location has one. That way the disabled state comes from the
    // folder not being a file-system folder, not from an empty selection.
    ASSERT_TRUE(Logic().OpenTypedLocation("computer:"));
    if (Logic().List().Count() > 0) Logic().List().SetSelected(0, true);
    EXPECT_FALSE(Enabled(command::CopyNames));
}

}  // namespace
