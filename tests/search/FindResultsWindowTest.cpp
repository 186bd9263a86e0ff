// The Find files results window over real temporary trees beside the real
// main window: hits arriving from the search thread, the final title and
// status, sorting, Delete, Copy, Print list, Browse, Esc and the
// self-destructing empty window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "WhenDialogShows.h"
#include "core/TemporaryFiles.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "fileops/BatchScriptWindow.h"
#include "fileops/BatchTemplateDialog.h"
#include "search/FindResultsModel.h"
#include "search/FindResultsWindow.h"
#include "shell/FileListFormats.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Passed to every window through Services(); kept short so self-closing tests wait briefly, and
// waiting three times it shows that a window with hits does not close.
constexpr int kShortCloseMs = 50;

// Runs the engine's job on the calling thread and notes how many rows the
// window still showed when it was asked to run.
class RowCountingRunner : public FileOperationRunner {
public:
    // Records the window's row count at the moment the job runs, or -1 once the window is gone,
    // then hands the job to the recording runner whose requests the tests inspect.
    FileOperationResult Run(const FileOperationRequest& request) override {
        rowsAtRun.push_back(window ? window->Model().Items().Count() : -1);
        return inner.Run(request);
    }
    // QPointer turns null when the window is destroyed, so a job run after the window quit records
    // -1 instead of touching freed memory.
    QPointer<FindResultsWindow> window;
    std::vector<int> rowsAtRun;
    quorvane::testing::RecordingRunner inner;
};

class FindResultsWindowTest : public testing_support::FrameTestBench {
protected:
    // Clears temporary files and editor windows left by earlier tests and sends editor prompts to
    // editorPort; other is the second pane's folder.
    void SetUp() override {
        TemporaryFiles::Instance().DeleteAll();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(&editorPort);
        root = CurrentTestRoot() + "/found";
        other = CurrentTestRoot() + "/other";
        fs::create_directories(other);
    }
    void TearDown() override {
        // Gathered into QPointers first, then deleted: a pointer whose window was destroyed
        // meanwhile reads null, and deleting null does nothing.
        std::vector<QPointer<FindResultsWindow>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<FindResultsWindow*>(widget)) windows.emplace_back(window);
        for (const QPointer<FindResultsWindow>& window : windows) delete window.data();
        // The frame goes after the windows, whose services reach its panes through the lambdas
        // below.
        frame.reset();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(nullptr);
        TemporaryFiles::Instance().DeleteAll();
    }

    // The pane lambdas capture this, so the active pane is looked up when a command runs, not when
    // the window opens.
    FindResultsServices Services() {
        return FindResultsServices{*store,
                                   &chain,
                                   general,
                                   port,
                                   [this]() -> quorvane::Pane& { return frame->ActivePane().Logic(); },
                                   [this](int index) -> quorvane::Pane& { return frame->PaneAt(index).Logic(); },
                                   &runner,
                                   kShortCloseMs};
    }
    static FindRecord Record(const std::vector<std::string>& folders, const std::string& named) {
        FindRecord record;
        record.patterns = FindPatternList(named, true);
        // Joins the folders with commas, e.g. {"/a", "/b"} gives "/a,/b", which is what the final
        // title shows.
        for (const std::string& folder : folders) record.lookInText += (record.lookInText.empty() ? "" : ",") + folder;
        record.lookInFolders = folders;
        return record;
    }
    // Opens the main window over the tree and a results window searching it; waits for the end.
    FindResultsWindow* Find(const std::string& named, std::vector<std::string> folders = {}) {
        // The frame is opened once per test; later calls reuse it so that a second window sits
        // beside the first.
        if (!frame) {
            OpenFrame(root, other);
            if (!ShowActive()) return nullptr;
        }
        if (folders.empty()) folders = {root};
        FindResultsWindow* window = FindResultsWindow::Open(Record(folders, named), Services());
        // The runner always watches the newest window.
        runner.window = window;
        // Waits up to 10 s for the search thread; nullptr on timeout makes the callers' ASSERT
        // fail.
        if (!QTest::qWaitFor([window] { return !window->Running(); }, 10000)) return nullptr;
        return window;
    }
    static Texts Rows(FindResultsWindow& window) {
        Texts rows;
        const FoundItems& items = window.Model().Items();
        // Paths come in the model's current order, so they reflect any sort.
        for (int row = 0; row < items.Count(); ++row) rows.push_back(items.At(row).Path());
        return rows;
    }
    static void Select(FindResultsWindow& window, const Texts& paths) {
        window.CurrentView()->clearSelection();
        const FoundItems& items = window.Model().Items();
        QItemSelection selection;
        // Each matching row is selected across all its columns.
        for (int row = 0; row < items.Count(); ++row)
            if (std::find(paths.begin(), paths.end(), items.At(row).Path()) != paths.end())
                selection.select(window.Model().index(row, 0), window.Model().index(row, FindResultsModel::ColumnCount - 1));
        window.CurrentView()->selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    // Presses a key in the window's list, the window active so that its shortcuts work.
    static void Key(FindResultsWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.CurrentView()->setFocus();
        // Command states are refreshed first so that a shortcut whose action is disabled does not
        // get lost.
        window.Router().UpdateStates();
        QTest::keyClick(window.CurrentView(), key, modifiers);
        QApplication::processEvents();
    }
    std::string Make(const std::string& relative, const std::string& bytes = "x") {
        WriteFileBytes(root + "/" + relative, bytes);
        return root + "/" + relative;
    }

    std::string root;
    std::string other;
    testing_support::ScriptedUserPort port;
    testing_support::ScriptedUserPort editorPort;
    RowCountingRunner runner;
};

TEST_F(FindResultsWindowTest, HitsArriveAndTheWindowEndsWithItsTitleCountAndFolderOrder) {
    const std::string top = Make("top.txt");
    const std::string lower = Make("b/x.txt");
    const std::string upperY = Make("A/y.txt");
    const std::string upperX = Make("A/X.txt");
    Make("A/skip.log");
    fs::create_directories(root + "/txtfolder");  // a folder hit too: no size constraint
    // Both entries hold wildcards, so neither is padded: four .txt files and txtfolder match,
    // skip.log does not.
    FindResultsWindow* window = Find("*.txt,txt*");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Find results in " + root);
    EXPECT_EQ(window->StatusText(), "5 item(s) found");
    // By folder ascending (the first window's order): folders case-insensitively, names within.
    EXPECT_EQ(Rows(*window), (Texts{root + "/top.txt", root + "/txtfolder", upperX, upperY, lower}));
    EXPECT_EQ(top, Rows(*window).front());

    QTreeView* details = window->DetailsView();
    EXPECT_EQ(window->Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("In Folder"));
    EXPECT_EQ(window->Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Modified"));
    // 250 is the default width of column 1, which the saved widths below also show.
    EXPECT_EQ(details->columnWidth(1), 250);
    // Row 2 is A/X.txt; its In Folder column shows the full folder path.
    EXPECT_EQ(window->Model().index(2, 1).data().toString().toStdString(), root + "/A");
    // A one-byte file shows "1" in Size, a folder shows "<folder>".
    EXPECT_EQ(window->Model().index(0, 2).data().toString().toStdString(), "1");
    EXPECT_EQ(window->Model().index(1, 2).data().toString().toStdString(), "<folder>");
    EXPECT_FALSE(window->Model().index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // Descending reverses folders and names alike; a selected row stays selected.
    Select(*window, {upperY});
    // The first SortAscending switches the order to descending; the selected row moves from index
    // 3 to 1 and stays selected.
    window->Router().Execute(command::SortAscending);
    EXPECT_EQ(Rows(*window), (Texts{lower, upperY, upperX, root + "/txtfolder", root + "/top.txt"}));
    EXPECT_EQ(window->SelectedRows(), std::vector<int>{1});
    // By name, folders first (the panes' comparator); a click on Size sorts by size.
    window->Router().Execute(command::SortAscending);
    window->Router().Execute(command::SortName);
    EXPECT_EQ(Rows(*window).front(), root + "/txtfolder");
    EXPECT_EQ(window->Model().Items().At(1).name, "top.txt");
    // A click on In Folder switches the key back to folder, putting the root's top.txt first
    // again.
    window->HeaderClicked(1);  // In Folder
    EXPECT_EQ(window->CurrentSortRequest().key, SortKey::Folder);
    EXPECT_EQ(Rows(*window).front(), root + "/top.txt");

    // A second window searches on its own beside the first.
    FindResultsWindow* second = Find("y.txt");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Rows(*second), Texts{upperY});
    // The second window's search leaves the first window's rows untouched.
    EXPECT_EQ(window->Model().Items().Count(), 5);
}

TEST_F(FindResultsWindowTest, DeleteTakesTheRowsFirstAndAnEmptiedWindowQuits) {
    const std::string a = Make("a.txt");
    const std::string b = Make("sub/b.txt");
    const std::string c = Make("sub/c.txt");
    QPointer<FindResultsWindow> window = Find("*.txt");
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(window->Model().Items().Count(), 3);

    // Shift+Del: for good, after the question.
    Select(*window, {a, c});
    port.answers = {Answer::Yes};
    window->CurrentView()->setFocus();
    // Executed through the router with a context, standing in for Shift+Del.
    window->Router().Execute(command::FindDelete, CommandContext{false, true});
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].title, "Delete for good");
    // When the runner ran, the two selected rows had already been removed, leaving only b's.
    EXPECT_EQ(runner.rowsAtRun, std::vector<int>{1}) << "the rows went before the files";
    ASSERT_EQ(runner.inner.requests.size(), 1u);
    EXPECT_EQ(runner.inner.requests[0].kind, FileOperationKind::Delete);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(c));
    EXPECT_EQ(Rows(*window), Texts{b});
    EXPECT_EQ(window->StatusText(), "1 item(s) found");

    // Answering No leaves everything.
    Select(*window, {b});
    port.answers = {Answer::No};
    // Answering No sends no job to the runner: the count stays at one until the Del below.
    window->Router().Execute(command::FindDelete, CommandContext{false, true});
    EXPECT_EQ(Rows(*window), Texts{b});
    EXPECT_TRUE(fs::exists(b));

    // Del: to the trash, no question; none left, so the window quits shortly after.
    Key(*window, Qt::Key_Delete);
    ASSERT_EQ(runner.inner.requests.size(), 2u);
    EXPECT_EQ(runner.inner.requests[1].kind, FileOperationKind::Trash);
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(port.questions.size(), 2u);
    ASSERT_FALSE(window.isNull());
    // This text shows while the short close delay runs, before the window destroys itself.
    EXPECT_EQ(window->StatusText(), "Automatically quitting window...");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

TEST_F(FindResultsWindowTest, CopyPutsTheHitsOnTheClipboardAsFilesThatOutliveTheWindow) {
    const std::string a = Make("a b.txt");
    const std::string b = Make("sub/b.txt");
    QPointer<FindResultsWindow> window = Find("*.txt");
    ASSERT_FALSE(window.isNull());
    window->CurrentView()->setFocus();
    // Ctrl+A selects both rows and Ctrl+C copies them.
    Key(*window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->SelectedRows().size(), 2u);
    Key(*window, Qt::Key_C, Qt::ControlModifier);
    // The window is destroyed before the clipboard is read, so the data must not depend on it.
    delete window.data();
    QApplication::processEvents();

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray uris = data->data(FileListFormats::kUriList);
    // Decoding the URI list gives back the paths in row order, including the space in "a b.txt".
    EXPECT_EQ(FileListFormats::DecodeUriList(std::string_view(uris.constData(), size_t(uris.size()))), (Texts{a, b}));
    const QByteArray gnome = data->data(FileListFormats::kGnomeCopiedFiles);
    // The GNOME copied-files data opens with the "copy" line, which marks a copy rather than a
    // cut.
    EXPECT_TRUE(gnome.startsWith("copy\n")) << gnome.toStdString();
}

TEST_F(FindResultsWindowTest, PrintListWritesEveryRowWithItsFolderAndOpensTheListing) {
    const std::string big = Make("big.txt", std::string(2000, 'b'));
    Make("sub/small.txt", "ss");
    FindResultsWindow* window = Find("*.txt");
    ASSERT_NE(window, nullptr);
    // Set after the search has ended; Print list reads it when run, so sizes come out as byte
    // counts such as 2,000.
    general.bPlainBytesFormat = true;
    Select(*window, {big});  // all rows are listed, not only the selected ones
    window->Router().Execute(command::FindPrintList);

    // The listing goes to this fixed name in the temporary folder.
    const std::string listing = TemporaryFiles::Folder() + "/QuorvaneDirListing";
    const FindResultsModel& model = window->Model();
    // Dates come from the model's own formatter, so the expected text does not depend on locale or
    // time zone.
    const std::string bigDate = model.DateText(model.Items().At(0));
    const std::string smallDate = model.DateText(model.Items().At(1));
    char line[256];
    std::string expected;
    // Name left-aligned in 25 columns, size right-aligned in 10, the date, then each row's folder
    // in brackets; lines end in CRLF, and the footer totals 2000 + 2 = 2002 bytes.
    std::snprintf(line, sizeof line, "%-25s %10s %s\r\n", "NAME", "SIZE", "MODIFIED");
    expected += line;
    std::snprintf(line, sizeof line, "%-25s %10s %s  [%s]\r\n", "big.txt", "2,000", bigDate.c_str(), root.c_str());
    expected += line;
    std::snprintf(line, sizeof line, "%-25s %10s %s  [%s/sub]\r\n", "small.txt", "2", smallDate.c_str(), root.c_str());
    expected += line;
    expected += "---------------\r\n2 item(s); 2,002 bytes in total\r\n";
    EXPECT_EQ(ReadFileBytes(listing), expected);

    // Print list opens the listing in a single editor window.
    std::vector<EditorFrame*> editors = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->View().Document().Path(), listing);
    EXPECT_FALSE(editors[0]->View().IsReadOnly()) << "opened to edit";
}

TEST_F(FindResultsWindowTest, BrowseTakesTheActivePaneToTheFirstHitsFolderAndSelectsItsHits) {
    Make("odd*dir/one.txt");
    Make("odd*dir/two.txt");
    Make("odd*dir/three.log");
    Make("else/four.txt");
    FindResultsWindow* window = Find("*.txt");
    ASSERT_NE(window, nullptr);
    const std::string folder = root + "/odd*dir";
    Select(*window, {root + "/else/four.txt", folder + "/one.txt", folder + "/two.txt"});
    // Sorting by folder puts else before odd*dir, so four.txt becomes the first selected hit in
    // list order.
    window->SortBy(SortKey::Folder);
    frame->SetActivePane(&Pane(1));
    // Pane 1 shows odd*dir with three.log selected, then moves to other, so the browse must change
    // folder and drop that old selection.
    Pane(1).Logic().ReadFolder(root + "/odd*dir");
    Pane(1).Logic().FocusItemByName("three.log", true);  // selected before: the browse leaves it out
    Pane(1).Logic().ReadFolder(other);

    window->CurrentView()->setFocus();
    // Return in the list runs Browse.
    Key(*window, Qt::Key_Return);
    quorvane::Pane& pane = Pane(1).Logic();
    ASSERT_NE(pane.Folder(), nullptr);
    EXPECT_EQ(pane.Folder()->Path(), root + "/else") << "the first selected hit in list order";
    // The filter is reset to "*" rather than taken from the hits' names.
    EXPECT_EQ(pane.FilterText(), "*");
    Texts selected;
    for (PaneItem* item : pane.List().SelectedItems()) selected.push_back(item->name);
    EXPECT_EQ(selected, Texts{"four.txt"});

    // A "*" in the folder's name is no filter; only the hits of that folder are selected.
    Select(*window, {folder + "/one.txt", folder + "/two.txt"});
    window->Router().Execute(command::FindBrowse);
    EXPECT_EQ(pane.Folder()->Path(), folder);
    EXPECT_EQ(pane.FilterText(), "*");
    selected.clear();
    for (PaneItem* item : pane.List().SelectedItems()) selected.push_back(item->name);
    EXPECT_THAT(selected, ::testing::UnorderedElementsAre("one.txt", "two.txt"));
    // The focus goes to the first selected hit of that folder.
    EXPECT_EQ(pane.List().At(pane.List().Focused())->name, "one.txt");
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), root) << "only the active pane moves";
}

// A sparse file of many gigabytes keeps the text scan busy long enough to be stopped.
TEST_F(FindResultsWindowTest, EscStopsARunningSearchKeepingItsHitsAndThenCloses) {
    const std::string quick = CurrentTestRoot() + "/quick";
    const std::string slow = CurrentTestRoot() + "/slow";
    WriteFileBytes(quick + "/hit.txt", "a needle here");
    fs::create_directories(slow);
    const int fd = ::open((slow + "/huge.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // A 64 GiB sparse file (64 << 30 bytes) has no data to match, so the scan has to read it all
    // and is still busy when stopped.
    ASSERT_EQ(::ftruncate(fd, off_t(64) << 30), 0);
    ::close(fd);
    // The frame opens on the test root, the parent of root.
    OpenFrame(root.substr(0, root.rfind('/')), other);
    ASSERT_TRUE(ShowActive());

    FindRecord record = Record({quick, slow}, "*");
    record.text = FindTextConstraint{"needle", {}};
    record.text->options.searchNonText = true;
    // Runs once stopping with Esc and once through the close box.
    for (bool byCloseBox : {false, true}) {
        QPointer<FindResultsWindow> window = FindResultsWindow::Open(record, Services());
        EXPECT_EQ(window->windowTitle().toStdString(), kSearchingTitle);
        // Waits for quick's single hit while slow is still being scanned.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Model().Items().Count() == 1; }, 10000));
        ASSERT_TRUE(window->Running());
        EXPECT_EQ(window->StatusText().rfind("Searching: ", 0), 0u) << window->StatusText();
        if (byCloseBox)
            window->close();  // only stops the search
        else
            Key(*window, Qt::Key_Escape);
        // Either way the window must survive; only the search stops.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->Running(); }, 10000));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->StatusText(), "1 item(s) found");
        // The searching title gives way to the final title, listing both folders as typed.
        EXPECT_EQ(window->windowTitle().toStdString(), "Find results in " + quick + "," + slow);
        // Waits three close delays to show that a window with a hit stays open.
        QTest::qWait(kShortCloseMs * 3);
        ASSERT_FALSE(window.isNull()) << "a window with hits stays";
        // A second Esc, now with nothing running, closes the window.
        Key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "Esc closes an idle window";
    }
}

TEST_F(FindResultsWindowTest, ASearchThatFindsNothingSaysSoAndSelfDestructs) {
    Make("a.txt");
    QPointer<FindResultsWindow> window = Find("*.none");
    ASSERT_FALSE(window.isNull());
    // The status says nothing was found, then the window closes itself after the short delay.
    EXPECT_EQ(window->StatusText(), kNothingFoundText);
    EXPECT_EQ(window->windowTitle().toStdString(), "Find results in " + root);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

TEST_F(FindResultsWindowTest, TheContextMenuOffersTheCommandsWithTheirStates) {
    Make("a.txt");
    Make("b.txt");
    FindResultsWindow* window = Find("*.txt");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ContextMenu()->objectName(), QStringLiteral("findRMB"));
    // States are recomputed by UpdateStates, so each read refreshes them first.
    auto state = [&](int id) {
        window->Router().UpdateStates();
        QAction* action = window->Router().Action(id);
        return std::make_pair(action->isEnabled(), action->isChecked());
    };
    window->CurrentView()->clearSelection();
    // With no selection, Browse and Delete are disabled while Print list and Select all stay
    // enabled.
    EXPECT_FALSE(state(command::FindBrowse).first);
    EXPECT_FALSE(state(command::FindDelete).first);
    EXPECT_TRUE(state(command::FindPrintList).first);
    EXPECT_TRUE(state(command::FindSelectAll).first);
    window->SelectAll();
    EXPECT_TRUE(state(command::FindCopy).first);
    // Two rows are selected and View file needs exactly one.
    EXPECT_FALSE(state(command::FindViewFile).first) << "exactly one for View file";
    // Folder is the checked sort key of a new window.
    EXPECT_EQ(state(command::SortFolder), std::make_pair(true, true));
    window->Router().Execute(command::SortUnsorted);
    EXPECT_FALSE(state(command::SortAscending).first) << "greyed while Unsorted";
    window->Router().Execute(command::List);
    EXPECT_EQ(window->CurrentViewStyle(), ViewStyle::List);
    EXPECT_EQ(state(command::List), std::make_pair(true, true));
    // Switching to the List style keeps both selected rows.
    EXPECT_EQ(window->SelectedRows().size(), 2u) << "the selection stays across styles";
    EXPECT_EQ(window->Router().Action(command::SmallIcons)->text(), QStringLiteral("S&mall icons"));
}

TEST_F(FindResultsWindowTest, PlacementAndColumnWidthsOfTheLastWindowClosedAreWrittenAtExit) {
    Make("a.txt");
    QPointer<FindResultsWindow> window = Find("*.txt");
    ASSERT_FALSE(window.isNull());
    window->DetailsView()->setColumnWidth(0, 210);
    window->setGeometry(40, 50, 500, 300);
    Key(*window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    // Settings are written only by SaveAllSettings, from what the last closed window left behind.
    chain.SaveAllSettings(*store, general);
    // Column 0 carries the 210 set above; the other three keep their default widths.
    EXPECT_EQ(store->ReadSettingString("Find File/Folder Settings", "szColumnWidths", ""), "210,250,70,120");
    EXPECT_FALSE(store->ReadSettingString("Find File/Folder Settings", "szWindowRect", "").empty());

    // The next window takes them.
    window = Find("*.txt");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->DetailsView()->columnWidth(0), 210);
    // The next window opens with the saved column width and size.
    EXPECT_EQ(window->size(), QSize(500, 300));
}

TEST_F(FindResultsWindowTest, ViewFileOpensTheOneSelectedFileInTheViewerAndAFolderBeeps) {
    const std::string file = Make("seen.txt", "text");
    fs::create_directories(root + "/seen dir");
    FindResultsWindow* window = Find("seen");
    ASSERT_NE(window, nullptr);
    Select(*window, {file});
    // F3 opens the selected file in a read-only viewer.
    Key(*window, Qt::Key_F3);
    std::vector<EditorFrame*> editors = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->View().Document().Path(), file);
    EXPECT_TRUE(editors[0]->View().IsReadOnly()) << "opened to view";

    Select(*window, {root + "/seen dir"});
    // For a folder F3 only beeps and opens no second editor.
    Key(*window, Qt::Key_F3);
    EXPECT_EQ(port.beeps, 1);
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);
}

TEST_F(FindResultsWindowTest, BatchFileExpandsTheTemplateOverTheSelectedHitsWithThePanesFolders) {
    const std::string a = Make("a.txt");
    const std::string b = Make("sub/b.txt");
    Make("sub/c.txt");
    FindResultsWindow* window = Find("*.txt");
    ASSERT_NE(window, nullptr);
    // With pane 1 active, the expected script still shows root for $I.
    frame->SetActivePane(&Pane(1));  // $I: the first pane's folder
    Select(*window, {a, b});
    std::string script;
    // Nested handlers: the template is typed and confirmed in the template dialog, then the script
    // window's text is captured and the window rejected so nothing runs.
    WhenDialogShows<BatchTemplateDialog>([&](BatchTemplateDialog& dialog) {
        WhenDialogShows<BatchScriptWindow>([&](BatchScriptWindow& scriptWindow) {
            script = scriptWindow.ScriptText();
            scriptWindow.reject();
        });
        // In the expected script, $P gives the hit's folder, $N its name and $01 a two-digit
        // counter, so a.txt becomes 01_a.txt and b.txt 02_b.txt.
        QTest::keyClicks(dialog.TemplateBox()->lineEdit(), "cp $P/$N $I/$01_$N");
        QTest::keyClick(dialog.TemplateBox()->lineEdit(), Qt::Key_Return);
    });
    // Ctrl+B opens the batch template dialog over the two selected hits.
    Key(*window, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(script, "#!/bin/sh\n# Created automatically by Quorvane\n"
                      "cp " + a + " " + root + "/01_a.txt\n"
                      "cp " + b + " " + root + "/02_b.txt\n");
}

}  // namespace
