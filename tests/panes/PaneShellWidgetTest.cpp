// The shell side of the panes in the real window on the offscreen platform:
// clipboard formats through the actual QClipboard (written, read back, and
// lists written by other file managers pasted), rename in place through the
// editor, new files and folders, the context menus and drops on entries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <filesystem>

#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "fileops/PaneEditCommands.h"
#include "fileops/PaneFileCommands.h"
#include "fileops/PropertiesDialog.h"
#include "panes/InPlaceRename.h"
#include "panes/PaneContextMenu.h"
#include "panes/PaneListModel.h"
#include "panes/PaneShell.h"
#include "shell/UserDirectories.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// Both conversions use an explicit length, so non-UTF-8 bytes and NULs pass between std::string
// and QByteArray unchanged.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }
std::string Text(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

class PaneShellWidgetTest : public testing_support::FrameTestBench {
protected:
    // Each test starts the same way. Left holds sub and four files, one with a non-UTF-8 name,
    // each file containing its own name. Right is empty, the system clipboard is cleared and the
    // left pane is active. The clipboard is cleared before the frame opens, so no pane starts with
    // cut marks from an earlier test.
    void SetUp() override {
        left = testing_support::CurrentTestRoot() + "/left";
        right = testing_support::CurrentTestRoot() + "/right";
        MakeFolder(left);
        MakeFolder(right);
        MakeFolder(left + "/sub");
        for (const char* name : {"a.txt", "b.txt", "c.txt", "\xe9t\xe9.txt"}) WriteBytes(left + "/" + name, name);
        QGuiApplication::clipboard()->clear();
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        UseRunner(runner);
        Activate(0);
    }
    // The frame goes first, then the clipboard is cleared so the next test starts from nothing.
    void TearDown() override {
        frame.reset();
        QGuiApplication::clipboard()->clear();
    }
    // Clears the pane's selection, then selects every row whose name is in names. An empty list
    // leaves nothing selected, and unknown names are ignored.
    void Select(int index, const std::vector<std::string>& names) {
        PaneList& list = Pane(index).Logic().List();
        list.ClearSelection();
        for (int row = 0; row < list.Count(); ++row)
            for (const std::string& name : names)
                if (list.At(row)->name == name) list.SetSelected(row, true);
    }
    // Sorted, so comparisons do not depend on the list's row order.
    std::vector<std::string> Selected(int index) {
        std::vector<std::string> names;
        for (const PaneItem* item : Pane(index).Logic().List().SelectedItems()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Refreshes the command states first, so the command sees the current selection and active
    // pane, then returns what Execute reports.
    bool Run(int id) {
        frame->Router().UpdateStates();
        return frame->Router().Execute(id);
    }
    // The in-place editor is the focused QLineEdit; null means no edit is open.
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // selectAll makes the typed text replace the whole name. Return commits, and processing events
    // lets the pane finish before the disk is checked.
    void TypeName(const QString& text) {
        QLineEdit* editor = Editor();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        Key(Qt::Key_Return);
        QApplication::processEvents();
    }
    // Finds the row of the named entry in the pane and reads the given role from column 0 of that
    // pane's model.
    QVariant Role(int index, const std::string& name, int role) {
        quorvane::Pane& pane = Pane(index).Logic();
        int row = pane.FindItemIndex(pane.Folder()->FindByName(name));
        return Pane(index).Model().data(Pane(index).Model().index(row, 0), role);
    }
    QString Message() { return frame->StatusBar().MessageText(); }
    // Action texts without separators, ampersands kept, so menus are compared by caption.
    static QStringList Captions(QMenu* menu) {
        QStringList captions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) captions << action->text();
        return captions;
    }

    std::string left, right;
    RecordingRunner runner;
};

// Cutting two files writes four formats at once: a CRLF-ended URI list, the gnome list with a
// "cut" first line and no final newline, the kde flag "1", and plain paths one per line. Cut
// entries report CutRole and get a foreground colour. Copying afterwards writes "copy" and "0" and
// clears the ghosting.
TEST_F(PaneShellWidgetTest, CutAndCopyWriteEveryFormatAndCutEntriesGhost) {
    Select(0, {"a.txt", "b.txt"});
    ASSERT_TRUE(Run(command::ClipboardCut));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    std::string a = left + "/a.txt", b = left + "/b.txt";
    EXPECT_EQ(Text(data->data("text/uri-list")), "file://" + a + "\r\nfile://" + b + "\r\n");
    EXPECT_EQ(Text(data->data("x-special/gnome-copied-files")), "cut\nfile://" + a + "\nfile://" + b);
    EXPECT_EQ(Text(data->data("application/x-kde-cutselection")), "1");
    EXPECT_EQ(Text(data->data("text/plain")), a + "\n" + b);
    EXPECT_TRUE(Role(0, "a.txt", PaneListModel::CutRole).toBool());
    EXPECT_TRUE(Role(0, "b.txt", PaneListModel::CutRole).toBool());
    EXPECT_FALSE(Role(0, "c.txt", PaneListModel::CutRole).toBool());
    EXPECT_TRUE(Role(0, "a.txt", Qt::ForegroundRole).isValid());

    Select(0, {"c.txt"});
    ASSERT_TRUE(Run(command::ClipboardCopy));
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(Text(data->data("x-special/gnome-copied-files")), "copy\nfile://" + left + "/c.txt");
    EXPECT_EQ(Text(data->data("application/x-kde-cutselection")), "0");
    EXPECT_FALSE(Role(0, "a.txt", PaneListModel::CutRole).toBool()) << "the cut is no longer on the clipboard";

    // The trash lists no file-system folder: nothing to put on the clipboard from there.
    Pane(0).Logic().ReadFolder("trash:");
    // Row 0 of the trash is selected and the copy handler is called directly, past the router's
    // enabled state, so the refusal message comes from the command.
    Pane(0).Logic().List().SetSelected(0, true);
    Pane(0).Commands().Find(command::ClipboardCopy)->handler({});
    EXPECT_EQ(Message().toStdString(), PaneEditCommands::kCannotClipboard);
}

TEST_F(PaneShellWidgetTest, CutListsOfOtherFileManagersPasteAsMovesAndEmptyTheClipboard) {
    // Each case puts a cut list on the clipboard in the form another file manager writes. The
    // gnome format carries the marker followed by the URI; the kde format carries only "1", beside
    // the URI list.
    struct Foreign {
        const char* what;
        const char* format;
        std::string marker;  // the cut mark in that format
    } foreigners[] = {{"gnome", "x-special/gnome-copied-files", "cut\n"},
                      {"kde", "application/x-kde-cutselection", "1"}};
    for (const Foreign& foreign : foreigners) {
        std::string name = std::string(foreign.what) + ".txt";
        WriteBytes(left + "/" + name, foreign.what);
        // setMimeData hands ownership of this object to the clipboard, so it is not deleted here.
        auto* data = new QMimeData;
        std::string uri = "file://" + left + "/" + name;
        data->setData("text/uri-list", Bytes(uri + "\r\n"));
        data->setData(foreign.format, Bytes(foreign.marker == "1" ? "1" : foreign.marker + uri));
        QGuiApplication::clipboard()->setMimeData(data);
        // Pasting into the right pane moves the file out of left. The arrival must be selected,
        // and the clipboard must no longer offer the URI list.
        Activate(1);
        ASSERT_TRUE(Run(command::ClipboardPaste)) << foreign.what;
        EXPECT_FALSE(Exists(left + "/" + name)) << foreign.what;
        EXPECT_EQ(ReadBytes(right + "/" + name), foreign.what);
        std::vector<std::string> selected = Selected(1);
        EXPECT_NE(std::find(selected.begin(), selected.end(), name), selected.end()) << "what arrived is selected";
        const QMimeData* after = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(!after || !after->hasFormat("text/uri-list")) << "a move empties the clipboard";
    }
    // A plain list without an effect copies.
    auto* data = new QMimeData;
    // With no cut marker the paste copies, and the clipboard keeps its list for another paste.
    data->setData("text/uri-list", Bytes("file://" + left + "/c.txt\r\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(Run(command::ClipboardPaste));
    EXPECT_TRUE(Exists(left + "/c.txt"));
    EXPECT_TRUE(Exists(right + "/c.txt"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/uri-list"));
}

// The non-UTF-8 name is percent-encoded byte by byte in the URI list and must arrive in the right
// pane with the same bytes.
TEST_F(PaneShellWidgetTest, NamesThatAreNotUtf8TravelByteExact) {
    Select(0, {"\xe9t\xe9.txt"});
    ASSERT_TRUE(Run(command::ClipboardCopy));
    EXPECT_EQ(Text(QGuiApplication::clipboard()->mimeData()->data("text/uri-list")), "file://" + left + "/%E9t%E9.txt\r\n");
    Activate(1);
    ASSERT_TRUE(Run(command::ClipboardPaste));
    EXPECT_EQ(ReadBytes(right + "/\xe9t\xe9.txt"), "\xe9t\xe9.txt");
    // Copy and paste into the same folder makes a copy under a new name.
    Activate(0);
    // Pasting into the folder the file came from keeps the original and inserts " (copy)" before
    // the extension. Byte order lists the non-ASCII names last.
    ASSERT_TRUE(Run(command::ClipboardPaste));
    EXPECT_EQ(NamesIn(left), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "sub", "\xe9t\xe9 (copy).txt", "\xe9t\xe9.txt"}));
}

// Paste Link in the right pane makes a symbolic link, named like its source, that points at the
// source's absolute path.
TEST_F(PaneShellWidgetTest, PasteShortcutLinksAndPasteOnAFolderEntryPastesInside) {
    Select(0, {"a.txt"});
    Run(command::ClipboardCopy);
    Activate(1);
    ASSERT_TRUE(Run(command::PasteShortcut));
    char target[1024] = {};
    ASSERT_GT(::readlink((right + "/a.txt").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), left + "/a.txt");

    Activate(0);
    Select(0, {"sub"});
    // With sub selected, the context menu's Paste puts the clipboard's a.txt inside sub rather
    // than beside it.
    PaneContextMenu contextMenu(Pane(0).Shell(), {});  // its actions call back into it
    std::unique_ptr<QMenu> menu(contextMenu.Build());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "&Paste") paste = action;
    ASSERT_TRUE(paste);
    paste->trigger();
    EXPECT_EQ(ReadBytes(left + "/sub/a.txt"), "a.txt");

    // A folder entry that cannot be opened any more takes nothing, and says so.
    std::filesystem::remove_all(left + "/sub");
    // The same action after sub is deleted shows kCannotOpenFolder and must not recreate the
    // folder.
    paste->trigger();
    EXPECT_EQ(Message().toStdString(), PaneShell::kCannotOpenFolder);
    EXPECT_FALSE(Exists(left + "/sub"));
}

// desktop: is a virtual folder whose entries live in UserDirectories::Desktop. Copying one must
// still give a plain file URI for that path.
TEST_F(PaneShellWidgetTest, EntriesOfTheDesktopGoOnTheClipboardAndTheDesktopTakesPastesAndDrops) {
    const std::string desktop = UserDirectories::Desktop();
    WriteBytes(desktop + "/note.txt", "note");
    WriteBytes(right + "/far.txt", "far");
    Pane(0).Logic().ReadFolder("desktop:");
    Select(0, {"note.txt"});
    ASSERT_TRUE(Run(command::ClipboardCopy));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat("text/uri-list")) << Message().toStdString();
    EXPECT_EQ(Text(copied->data("text/uri-list")), "file://" + desktop + "/note.txt\r\n");
    Activate(1);
    ASSERT_TRUE(Run(command::ClipboardPaste));
    EXPECT_EQ(ReadBytes(right + "/note.txt"), "note");

    // A cut from the right pane pasted onto the desktop moves the file into the desktop directory
    // and selects it there.
    Select(1, {"far.txt"});
    ASSERT_TRUE(Run(command::ClipboardCut));
    Activate(0);
    ASSERT_TRUE(Run(command::ClipboardPaste));
    EXPECT_EQ(ReadBytes(desktop + "/far.txt"), "far");
    EXPECT_FALSE(Exists(right + "/far.txt"));
    EXPECT_EQ(Selected(0), std::vector<std::string>{"far.txt"}) << "what arrived is selected on the desktop";

    // A drop on the desktop's empty space lands in its directory.
    WriteBytes(right + "/dropped.txt", "dropped");
    QAbstractItemView* view = Pane(0).CurrentView();
    // Five pixels in from the viewport's bottom-right corner, asserted to lie on no entry.
    QPoint empty = view->viewport()->rect().bottomRight() - QPoint(5, 5);
    ASSERT_FALSE(view->indexAt(empty).isValid());
    std::unique_ptr<QMimeData> data(new QMimeData);
    data->setData("text/uri-list", Bytes("file://" + right + "/dropped.txt\r\n"));
    // The enter event goes first, as in a real drag, with Ctrl held and a copy action; the drop is
    // then sent to the same viewport.
    QDragEnterEvent enter(empty, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(empty, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();
    EXPECT_EQ(ReadBytes(desktop + "/dropped.txt"), "dropped");
}

// F2 opens the editor on the focused entry with only the stem selected. F7 pressed while editing
// must not reach the new-file command, whose default name the check below looks for.
TEST_F(PaneShellWidgetTest, RenameInPlaceAppliesTheRulesAndReopensAfterAFailure) {
    ASSERT_TRUE(Pane(0).Logic().FocusItemByName("a.txt", true));
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), "a.txt");
    EXPECT_EQ(Editor()->selectedText(), "a") << "the name without its extension is selected";
    Key(Qt::Key_F7);  // accelerators wait while the editor is open
    EXPECT_EQ(Editor()->text(), "a.txt");
    TypeName("  renamed.txt ");
    EXPECT_EQ(ReadBytes(left + "/renamed.txt"), "a.txt");
    EXPECT_FALSE(Exists(left + "/New File.txt"));
    const PaneList& list = Pane(0).Logic().List();
    EXPECT_EQ(list.At(list.Focused())->name, "renamed.txt");
    EXPECT_FALSE(Editor());

    // A name with a slash fails: the status shows kFailed and the editor reopens once events run.
    // Escape then leaves the earlier rename alone, and the watcher must be running again.
    Key(Qt::Key_F2);
    TypeName("sub/escape.txt");
    EXPECT_EQ(Message().toStdString(), InPlaceRename::kFailed);
    QApplication::processEvents();
    ASSERT_TRUE(Editor()) << "the edit opens again";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Editor());
    EXPECT_TRUE(Exists(left + "/renamed.txt"));
    EXPECT_FALSE(Exists(left + "/sub/escape.txt"));
    if (FolderWatcher* watcher = Pane(0).Logic().Folder()->Watcher()) {
        EXPECT_TRUE(watcher->NotificationsEnabled());
    }
}

// Only the Actio&ns menu may list New file and New folder; any other menu holding them fails the
// check.
TEST_F(PaneShellWidgetTest, NewFileAndFolderOpenTheirNameForEditing) {
    QStringList menus;
    for (QAction* action : frame->menuBar()->actions()) {
        menus << action->text();
        QStringList captions = Captions(action->menu());
        bool actions = action->text() == QStringLiteral("Actio&ns");
        EXPECT_EQ(captions.contains(QStringLiteral("New &file")), actions) << action->text().toStdString();
        EXPECT_EQ(captions.contains(QStringLiteral("&New folder")), actions) << action->text().toStdString();
    }
    EXPECT_TRUE(menus.contains(QStringLiteral("Actio&ns")));

    // F7 creates the file under its default name before the editor opens, so Escape leaves "New
    // File.txt" on disk.
    Key(Qt::Key_F7);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), "New File.txt");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Exists(left + "/New File.txt")) << "Esc keeps the default name";
    // F8 does the same for a folder. Return renames it to Fresh, and the pane stays in left
    // instead of opening the new folder.
    Key(Qt::Key_F8);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), "New Folder");
    TypeName("Fresh");
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), left) << "Return ends the edit and opens nothing";
    // The trailing "/." resolves only for a directory, so this also checks the entry's type.
    EXPECT_TRUE(Exists(left + "/Fresh/."));
    EXPECT_FALSE(Exists(left + "/New Folder"));
    if (FolderWatcher* watcher = Pane(0).Logic().Folder()->Watcher()) {
        EXPECT_TRUE(watcher->NotificationsEnabled());
    }
}

// The shell-new submenu lists the files of XDG_TEMPLATES_DIR, pointed here at a folder made for
// this test and unset at the end.
TEST_F(PaneShellWidgetTest, MenusForItemsAndForEmptySpace) {
    std::string templates = testing_support::CurrentTestRoot() + "/Templates";
    MakeFolder(templates);
    WriteBytes(templates + "/Letter.odt", "template");
    ::setenv("XDG_TEMPLATES_DIR", templates.c_str(), 1);

    Select(0, {"a.txt"});
    QAbstractItemView* view = Pane(0).CurrentView();
    quorvane::Pane& logic = Pane(0).Logic();
    QRect entry = view->visualRect(Pane(0).Model().index(logic.FindItemIndex(logic.Folder()->FindByName("a.txt")), 0));
    PaneContextMenu contextMenu(Pane(0).Shell(), {});  // its actions call back into it
    // The keyboard position is 30 pixels right and 5 down from the top-left of the selected
    // entry's rectangle, mapped to global coordinates.
    EXPECT_EQ(contextMenu.KeyboardPosition(view),
              view->viewport()->mapToGlobal(entry.topLeft() + QPoint(30, 5)))
        << "from the keyboard the menu opens beside the selected entry";
    std::unique_ptr<QMenu> items(contextMenu.Build());
    // With an entry selected, the menu holds exactly these seven commands in this order.
    EXPECT_EQ(Captions(items.get()), (QStringList{"&Open", "Open &With", "Cu&t", "&Copy", "&Delete", "Rena&me", "P&roperties"}));

    Select(0, {});
    // With nothing selected, the menu starts with New file, offers Paste Link and ends with the
    // shell-new submenu, where Letter.odt appears as Letter.
    std::unique_ptr<QMenu> pane(contextMenu.Build());
    QStringList captions = Captions(pane.get());
    EXPECT_EQ(captions.first(), "New &file");
    EXPECT_TRUE(captions.contains("Paste &Link"));
    ASSERT_EQ(captions.last(), "S&hell new");
    QMenu* shellNew = pane->actions().last()->menu();
    ASSERT_EQ(Captions(shellNew), QStringList{"Letter"});
    // Triggering the template copies it into left and opens the editor on the copy's full name.
    shellNew->actions().first()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ReadBytes(left + "/Letter.odt"), "template");
    ASSERT_TRUE(Editor()) << "the copy is renamed in place";
    EXPECT_EQ(Editor()->text(), "Letter.odt");
    Key(Qt::Key_Escape);
    ::unsetenv("XDG_TEMPLATES_DIR");
}

// Notes for every job whether it ran inside the operation bracket: the wait cursor on
// (which also holds quit and close requests back) and the reports of the pane paused.
class BracketCheckingRunner : public RecordingRunner {
public:
    // Keeps a reference to the view, which must outlive the runner.
    explicit BracketCheckingRunner(PaneView& pane) : pane_(pane) {}
    // Before each job, records whether the override cursor is the wait cursor and whether the
    // pane's watcher is paused or absent. It then passes the request to RecordingRunner unchanged.
    FileOperationResult Run(const FileOperationRequest& request) override {
        const QCursor* cursor = QApplication::overrideCursor();
        FolderWatcher* watcher = pane_.Logic().Folder()->Watcher();
        bool paused = !watcher || !watcher->NotificationsEnabled();
        bracketed.push_back(cursor && cursor->shape() == Qt::WaitCursor && paused);
        return RecordingRunner::Run(request);
    }
    std::vector<bool> bracketed;

private:
    PaneView& pane_;
};

TEST_F(PaneShellWidgetTest, ShellNewRunsInsideTheOperationBracketLikeEveryTransfer) {
    std::string templates = testing_support::CurrentTestRoot() + "/Templates";
    MakeFolder(templates);
    WriteBytes(templates + "/Letter.odt", "template");
    ::setenv("XDG_TEMPLATES_DIR", templates.c_str(), 1);
    // The checking runner is installed before any command runs, so all three jobs are observed.
    BracketCheckingRunner checking(Pane(0));
    UseRunner(checking);

    Select(0, {"a.txt"});
    ASSERT_TRUE(Run(command::Delete));
    Select(0, {"b.txt"});
    ASSERT_TRUE(Run(command::ClipboardCopy));
    ASSERT_TRUE(Run(command::ClipboardPaste));
    Select(0, {});
    PaneContextMenu contextMenu(Pane(0).Shell(), {});
    std::unique_ptr<QMenu> menu(contextMenu.Build());
    ASSERT_EQ(menu->actions().last()->text(), "S&hell new");
    // The last action of the empty-space menu is the shell-new submenu, and its first entry is
    // Letter.
    menu->actions().last()->menu()->actions().first()->trigger();
    QApplication::processEvents();

    // One flag per job in run order. The override cursor must be gone once they finish.
    EXPECT_EQ(checking.bracketed, (std::vector<bool>{true, true, true})) << "delete, paste, shell new";
    EXPECT_EQ(ReadBytes(left + "/Letter.odt"), "template");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor ends with the operation";
    ASSERT_TRUE(Editor()) << "the copy is renamed in place";
    EXPECT_EQ(Editor()->text(), "Letter.odt");
    Key(Qt::Key_Escape);
    ::unsetenv("XDG_TEMPLATES_DIR");
}

// A drop in the middle of sub, with Ctrl held and both copy and move offered, must be accepted as
// a copy into sub, leaving the source in right.
TEST_F(PaneShellWidgetTest, DropsOnAFolderEntryGoInsideAndRightDropsAreNotGuessed) {
    QAbstractItemView* view = Pane(0).CurrentView();
    quorvane::Pane& pane = Pane(0).Logic();
    QRect subRect = view->visualRect(Pane(0).Model().index(pane.FindItemIndex(pane.Folder()->FindByName("sub")), 0));
    WriteBytes(right + "/dropped.txt", "from afar");
    std::unique_ptr<QMimeData> data(new QMimeData);
    data->setData("text/uri-list", Bytes("file://" + right + "/dropped.txt\r\n"));
    QPoint point = subRect.center();
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QApplication::processEvents();
    EXPECT_EQ(ReadBytes(left + "/sub/dropped.txt"), "from afar");
    EXPECT_TRUE(Exists(right + "/dropped.txt"));

    // Data without a file list is refused.
    std::unique_ptr<QMimeData> text(new QMimeData);
    // Text only, sent without an enter event: with no URI list the drop stays unaccepted.
    text->setText("just words");
    QDropEvent words(point, Qt::CopyAction, text.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &words);
    EXPECT_FALSE(words.isAccepted());
}

TEST_F(PaneShellWidgetTest, PropertiesAndInfoTips) {
    // a.txt holds its own 5-byte name and sub is empty, so the totals read 5 bytes, 1 file and 1
    // folder. The location is their shared folder, left.
    ItemProperties properties = ItemProperties::OfSelection({left + "/a.txt", left + "/sub"});
    PropertiesDialog dialog(properties, nullptr);
    EXPECT_EQ(dialog.RowText("Name"), "2 items");
    EXPECT_EQ(dialog.RowText("Location"), QString::fromStdString(left));
    EXPECT_TRUE(dialog.RowText("Size").contains("(5 bytes), 1 files, 1 folders")) << dialog.RowText("Size").toStdString();

    // The tip holds one line each for type, size and modified date.
    QString tip = Role(0, "a.txt", Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith("Type: ")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("\nSize: ")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("\nDate modified: ")) << tip.toStdString();

    // With nothing selected, the command must post kNoPropertySheet to the status bar.
    Select(0, {});
    // Run even while disabled: the command itself refuses an empty selection.
    Pane(0).Commands().Find(command::Properties)->handler({});
    EXPECT_EQ(Message().toStdString(), PaneFileCommands::kNoPropertySheet);
}

}  // namespace
