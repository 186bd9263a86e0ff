// The viewer on its file model in a real window (offscreen): the first screen,
// navigation, the dump painted from the same bytes, selection and copy, the
// streamed find beside the control's find, printing, and the editor's load.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "core/GeneralSettings.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorPrinter.h"
#include "editor/EditorSettings.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "editor/FileFinder.h"
#include "editor/FileTextModel.h"
#include "editor/FileViewPrinter.h"
#include "editor/FileViewport.h"
#include "editor/HexDump.h"
#include "editor/QtTextControl.h"
#include "editor/TextFinder.h"
#include "shell/IniSettingsStore.h"

namespace quorvane {
namespace {

namespace id = editor_command;

// Each test opens its bytes through Open into an EditorFrame and reads back what the frame, its
// control and the scripted port report. Members are initialized in declaration order, so store and
// general exist before shared is built from them.
class FileViewerTest : public testing::Test {
protected:
    // The scripted port is installed as the frame's test port for the whole fixture, so the
    // messages, questions, progress texts and polls of every frame opened here land in port.
    FileViewerTest() : store("Quorvane "), shared(store, general) { EditorFrame::SetTestPort(&port); }
    // The frame is deleted while the port is still installed and only then unset. Deleting nullptr
    // does nothing, so tests that already cleared frame are covered.
    ~FileViewerTest() override {
        delete frame;
        EditorFrame::SetTestPort(nullptr);
    }

    std::string PathOf(const std::string& name) { return testing_support::CurrentTestRoot() + "/" + name; }

    // Writes the bytes under the current test root and opens them read-only unless told otherwise.
    // A failing ASSERT here returns only from Open, not from the calling test. processEvents lets
    // the 800x600 resize and the first layout run before the caller checks anything.
    void Open(const std::string& bytes, bool readOnly = true, const std::string& name = "file.txt") {
        testing_support::WriteFileBytes(PathOf(name), bytes);
        frame = EditorFrame::Open(shared, PathOf(name), readOnly, nullptr);
        ASSERT_NE(frame, nullptr);
        frame->resize(800, 600);
        QApplication::processEvents();
    }
    FileViewport& View() { return *frame->View().Viewport(); }
    // Sends a click to the inner viewport widget and then to the view itself, so each key reaches
    // both.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(View().viewport(), static_cast<Qt::Key>(key), modifiers);
        QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
    }
    // Delivers one synchronous KeyPress straight to the view, with no key release and no need for
    // focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&View(), &event);
    }
    // Polls every 5 ms for at most 2000 rounds, about ten seconds. It returns silently if the
    // index never completes, and the checks that follow then fail.
    void WaitForIndex() {
        for (int i = 0; i < 2000 && !View().Model()->Index().Progress().complete; ++i) QTest::qWait(5);
    }

    IniSettingsStore store;
    GeneralSettings general;
    EditorShared shared;
    testing_support::ScriptedUserPort port;
    EditorFrame* frame = nullptr;
};

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(FileViewerTest, PlainTextShowsThroughTheViewportAndRtfKeepsTheTextControl) {
    Open(NumberedLines(5000));
    EXPECT_TRUE(frame->View().ShowsFileModel());
    EXPECT_TRUE(View().isVisible());
    EXPECT_GT(View().VisibleRowCount(), 5);
    EXPECT_EQ(frame->View().Control().GetLine(2), "line 3");
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 1, Col 1"));
    delete frame;
    frame = nullptr;
    Open("{\\rtf1 {\\b Bold} text}", true, "note.rtf");
    EXPECT_FALSE(frame->View().ShowsFileModel());
    EXPECT_EQ(frame->View().Control().GetText(), "Bold text");
}

// The index is awaited first, so the line numbers checked below come from a finished index.
TEST_F(FileViewerTest, KeysMoveTheCaretAndCtrlEndReachesTheLastLine) {
    const std::string text = NumberedLines(5000);
    Open(text);
    WaitForIndex();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    // Two Downs and a Right give 7 + 7 + 1 = 15, which is Ln 3, Col 2.
    EXPECT_EQ(frame->View().Control().GetSelection(), (TextRange{15, 15}));  // "line 1\nline 2\nl|ine 3"
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 3, Col 2"));
    Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->View().Control().GetSelection(), (TextRange{15, static_cast<TextPos>(text.size())}));
    // Extending the selection to the end leaves the pane at the selection start, Ln 3, Col 2.
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 3, Col 2"));
    Press(Qt::Key_End, Qt::ControlModifier);
    // The trailing newline leaves an empty 5001st line, and Ctrl+End lands there.
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 5001, Col 1"));
    Press(Qt::Key_Up);
    Press(Qt::Key_Home);
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 5000, Col 1"));
    Press(Qt::Key_Home, Qt::ControlModifier);
    Press(Qt::Key_PageDown);
    // From the top, one PageDown moves the caret down by the visible row count minus one.
    EXPECT_EQ(frame->View().Control().LineFromChar(frame->View().Control().GetSelection().start), View().VisibleRowCount() - 1);
}

TEST_F(FileViewerTest, TheDumpIsPaintedFromTheBytesWithTheDumpText) {
    // Sizes cover empty, a partial line, exactly one line and one byte over it. Byte i is 'A' + i
    // % 40, so the file holds varied bytes.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u}) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>('A' + i % 40));
        Open(bytes, true, "data.bin");
        const bool toggled = frame->RunCommand(id::Hexadecimal) && frame->View().IsHexShown();
        EXPECT_EQ(toggled, size > 0) << size;  // an empty file has no dump
        if (size > 0) {
            const std::string dump = ConvertFileToHexDump(PathOf("data.bin"), port, HexDumpLineEnd::Lf).text;
            EXPECT_EQ(frame->View().Control().GetText(), dump) << size;
            // One dump line per 16 bytes, plus the empty line after the final LF. For example, 17
            // bytes give 2 + 1 = 3 lines.
            EXPECT_EQ(frame->View().Control().LineCount(), static_cast<int>((size + 15) / 16 + 1));
            // Selecting and copying whole lines gives the dump's lines.
            frame->View().Control().SetSelection(0, static_cast<TextPos>(std::min<std::size_t>(dump.size(), 69)));
            ASSERT_TRUE(frame->RunCommand(id::Copy));
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), dump.substr(0, 69));
            Press(Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(frame->PositionPaneText().toStdString(), HexDumpOffsetText((size + 15) / 16));
        }
        delete frame;
        frame = nullptr;
    }
}

TEST_F(FileViewerTest, CopyGivesTheTextOfTheSelectedBytes) {
    // Offsets are bytes: 'f' is at 2, the two bytes of é are at 3 to 4, CRLF is at 5 to 6, and "au
    // " is at 7 to 9. The copied text turns the CRLF into "\n".
    Open("caf\xC3\xA9\r\nau lait\r\n");
    frame->View().Control().SetSelection(2, 10);
    ASSERT_TRUE(frame->RunCommand(id::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("f\xC3\xA9\nau "));
}

// For each case, the control's TextFinder and the file model's FileFinder run with the same
// settings from the same start, and must agree on both the match start (-1 when none) and the last
// message. All texts are ASCII with "\n" only, so character positions equal byte offsets.
TEST_F(FileViewerTest, FindMatchesTheControlsFindRoutine) {
    struct Case {
        std::string text;
        std::string needle;
        bool matchCase, wholeWords, backwards, cyclic;
        TextPos from;
    };
    const Case cases[] = {
        {"alpha beta Alpha gamma alpha", "alpha", false, false, false, true, 0},
        {"alpha beta Alpha gamma alpha", "alpha", true, false, false, true, 1},
        {"alpha beta Alpha gamma alpha", "alpha", false, false, true, true, 12},
        {"alpha beta Alpha gamma alpha", "alpha", false, false, true, false, 3},
        {"cat concat cat_x cat\nbobcat cat", "cat", false, true, false, true, 1},
        {"one\ntwo\nthree\ntwo", "o\nt", false, false, false, true, 5},
        {"xyz", "q", false, false, false, true, 0},
        {"aaaa", "aa", false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        EditorSettings settings;
        settings.matchCase = c.matchCase;
        settings.wholeWords = c.wholeWords;
        settings.bSearchBackwards = c.backwards;
        settings.bCyclicSearch = c.cyclic;
        QtTextControl control;
        control.SetText(c.text);
        control.SetSelection(c.from, c.from);
        testing_support::ScriptedUserPort textPort, filePort;
        TextFinder finder(control, textPort, settings);
        const TextPos expected = finder.Search(c.needle, -1, true);

        testing_support::WriteFileBytes(PathOf("find.txt"), c.text);
        int error = 0;
        auto model = FileTextModel::Open(PathOf("find.txt"), error);
        ASSERT_TRUE(model);
        FileFinder fileFinder(*model, filePort, settings);
        const auto from = static_cast<std::uint64_t>(c.from);
        std::optional<ByteRange> found = fileFinder.Search(c.needle, ByteRange{from, from}, true);
        EXPECT_EQ(found ? static_cast<TextPos>(found->start) : -1, expected) << c.text << " / " << c.needle;
        EXPECT_EQ(filePort.LastMessage(), textPort.LastMessage()) << c.text << " / " << c.needle;
    }
}

TEST_F(FileViewerTest, FindNearTheEndShowsProgressAndEscLeavesTheSelection) {
    std::string bytes = NumberedLines(200) + std::string(40u << 20, '.') + "\nthe needle\n";
    Open(bytes, true, "big.log");
    // Forward, case-insensitive and not whole-word, so "NEEDLE" can match "needle".
    shared.Settings().bSearchBackwards = false;
    shared.Settings().matchCase = false;
    shared.Settings().wholeWords = false;
    // Esc comes three polls in, so the first search stops, leaves the selection at {0,0} and has
    // shown the searching progress text.
    port.escapeAfterPolls = port.polls + 3;
    frame->View().SearchText("NEEDLE");
    EXPECT_EQ(frame->View().Control().GetSelection(), (TextRange{0, 0}));
    EXPECT_EQ(port.progressTexts.back(), kSearchingText);
    port.escapeAfterPolls = -1;
    frame->View().SearchText("NEEDLE");
    // "needle\n" is the last 7 bytes, so the match starts at size - 7 and is 6 long. In its line
    // it follows "the ", which gives Col 5.
    const auto at = static_cast<TextPos>(bytes.size() - 7);
    EXPECT_EQ(frame->View().Control().GetSelection(), (TextRange{at, at + 6}));
    WaitForIndex();
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 202, Col 5"));
    // In the dump the match selects the cells of its bytes.
    ASSERT_TRUE(frame->RunCommand(id::Hexadecimal));
    frame->View().Control().SetSelection(0, 0);
    frame->View().SearchText("needle");
    const TextRange cells = frame->View().Control().GetSelection();
    // The selection start in the dump maps back to the first byte of the dump line that holds the
    // match, which is at rounded down to a multiple of 16.
    EXPECT_EQ(View().ByteOffsetOf(cells.start), static_cast<std::uint64_t>(at) / 16 * 16);
}

TEST_F(FileViewerTest, ACutOrGrownFileShowsWhatIsThereAfterRefresh) {
    Open(NumberedLines(100000), true, "live.log");
    frame->View().Control().SetSelection(0, 0);
    Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(::truncate(PathOf("live.log").c_str(), 14), 0);
    View().viewport()->repaint();  // reads past the new end: no fault
    Press(Qt::Key_Up);
    ASSERT_TRUE(frame->RunCommand(id::Refresh));
    EXPECT_EQ(frame->View().Control().GetText(), "line 1\nline 2\n");
    // Appending a third line and refreshing again must show it once the new index is done.
    std::ofstream(PathOf("live.log"), std::ios::app) << "line 3\n";
    ASSERT_TRUE(frame->RunCommand(id::Refresh));
    WaitForIndex();
    EXPECT_EQ(frame->View().Control().GetLine(2), "line 3");
}

TEST_F(FileViewerTest, NonTextWarningComesFromTheIndexForALateCharacterOne) {
    // 3 MiB of 'a' with one control byte 5 bytes before the end. The wait allows up to 400 × 10 ms
    // for the index to post its warning.
    std::string bytes(3u << 20, 'a');
    bytes[bytes.size() - 5] = '\x01';
    Open(bytes, true, "late.bin");
    for (int i = 0; i < 400 && port.messages.empty(); ++i) QTest::qWait(10);
    ASSERT_FALSE(port.messages.empty());
    EXPECT_EQ(port.messages.back().text, "The file is probably non-text; a switch to hex-view is suggested.");
}

TEST_F(FileViewerTest, AViewedFilePrintsRowByRow) {
    Open(NumberedLines(300), true, "print.txt");
    const QString pdf = QString::fromStdString(PathOf("out.pdf"));
    // 300 lines give at least two printed pages. The file must begin with the PDF header.
    EXPECT_GE(FileViewPrinter::PrintToPdf(View(), PageMargins{}, pdf), 2);
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("out.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(FileViewerTest, ALargeEditorLoadShowsProgressAndEscStopsIt) {
    // Esc on the first poll stops the editable load: Open returns nullptr after the loading
    // progress text, and no question is asked.
    const std::string bytes = NumberedLines(2000000);  // about 17 MiB
    ASSERT_GE(bytes.size(), kLoadProgressFrom);
    port.escapeAfterPolls = 1;
    testing_support::WriteFileBytes(PathOf("big.txt"), bytes);
    EXPECT_EQ(EditorFrame::Open(shared, PathOf("big.txt"), false, nullptr), nullptr);
    EXPECT_EQ(port.progressTexts.back(), kLoadingText);
    EXPECT_TRUE(port.questions.empty());  // stopped, not failed
    port.escapeAfterPolls = -1;
    // The unstopped load keeps every byte, and it does not count as an undoable edit.
    frame = EditorFrame::Open(shared, PathOf("big.txt"), false, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->View().Control().TextLength(), static_cast<TextPos>(bytes.size()));
    EXPECT_FALSE(frame->View().Control().CanUndo());
}

}  // namespace
}  // namespace quorvane
