// The editor/viewer window on real files: loading and saving byte for
// byte, the title, the non-text warning, RTF in the viewer, Refresh, the
// save question on close, the main window's close waiting for the editors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorPrinter.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "editor/QtTextControl.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// Each test gets its own docs folder and a fresh EditorWindows registry bound to this store, these
// settings and this save chain, with questions and messages going to the scripted port instead of
// dialogs.
class EditorFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = CurrentTestRoot() + "/docs";
        std::filesystem::create_directories(folder);
        general.Load(store);
        // Set before Reset and Attach so that anything those calls ask or tell is recorded by the
        // port.
        EditorFrame::SetTestPort(&port);
        // The registry is a process-wide singleton, so windows left by an earlier test are dropped
        // before this test attaches its own store and settings.
        EditorWindows::Instance().Reset();
        EditorWindows::Instance().Attach(store, general, &chain, nullptr);
    }
    void TearDown() override {
        port.answers.clear();
        // Four No answers are queued before Reset, so any question it raises, such as saving a
        // window a test left modified, gets No.
        for (int i = 0; i < 4; ++i) port.answers.push_back(Answer::No);
        EditorWindows::Instance().Reset();
        // Both test hooks are cleared so that later tests do not inherit this test's port or
        // chooser.
        EditorFrame::SetTestPort(nullptr);
        EditorFrame::SetTestFileChooser(nullptr);
    }
    // Writes the contents first because OpenInternal reads the file from disk; readOnly true opens
    // the viewer and false the editor, and a failed open returns null.
    EditorFrame* Open(const std::string& name, const std::string& contents, bool readOnly) {
        testing_support::WriteFileBytes(folder + "/" + name, contents);
        return EditorWindows::Instance().OpenInternal(folder + "/" + name, readOnly);
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : port.messages) texts.push_back(message.text);
        return texts;
    }

    // Per-test directory under CurrentTestRoot, created in SetUp; one test removes it to make a
    // save fail.
    std::string folder;
    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    SaveChain chain;
    testing_support::ScriptedUserPort port;
};

}  // namespace

TEST_F(EditorFrameFixture, SavingUnchangedTextReproducesEveryByte) {
    // The controls entry passes its length, 23, so the string keeps the embedded NUL instead of
    // ending there.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"utf8.txt", "na\xC3\xAFve caf\xC3\xA9\n\xE2\x82\xAC\n"},
        {"latin1.txt", "caf\xE9 \xA0nbsp \xFF\r\n"},
        {"almost-utf8.txt", "na\xC3\xAFve \xFF\xFE caf\xC3\xA9\xE2\x82\xAC\n"},
        {"crlf.txt", "one\r\ntwo\r\nthree"},
        {"mixed.txt", "unix\nwindows\r\nold mac\rend"},
        {"nofinal.txt", "no final newline"},
        {"controls.txt", std::string("nul\0 form\f tab\t bell\a\n", 23)},
    };
    for (const auto& [name, bytes] : files) {
        // SCOPED_TRACE tags any failure in this iteration with the file name.
        SCOPED_TRACE(name);
        EditorFrame* frame = Open(name, bytes, false);
        ASSERT_NE(frame, nullptr);
        // Saving after an edit that is undone again writes the same bytes.
        frame->View().Control().SetSelection(0, 0);
        frame->View().Control().ReplaceSelection("x", true);
        frame->View().Control().Undo();
        // Setting the flag by hand makes Save write the file even if Undo left the control
        // unmodified.
        frame->View().Control().SetModified(true);
        ASSERT_TRUE(frame->View().Document().Save());
        // Comparing raw bytes catches any change of encoding, line ends or final newline made by
        // the load and save round trip.
        EXPECT_EQ(testing_support::ReadFileBytes(folder + "/" + name), bytes);
        EXPECT_EQ(port.LastMessage(), kSavedOkText);
        // A successful save is told as a plain message, not an alert.
        EXPECT_FALSE(port.messages.back().alert);
        EXPECT_FALSE(frame->View().Control().IsModified());
        // Save cleared the modified flag, so closing here asks no question and uses up no queued
        // answer.
        frame->close();
    }
}

TEST_F(EditorFrameFixture, AUtf8FileWithABadByteShowsItsTextAndAnEditChangesOnlyWhatWasEdited) {
    const std::string before = "caf\xC3\xA9 na\xC3\xAFve \xFF end\n";
    EditorFrame* frame = Open("almost.txt", before, false);
    ASSERT_NE(frame, nullptr);
    TextControl& control = frame->View().Control();
    // The valid UTF-8 before the bad byte comes through as the same 12 bytes.
    EXPECT_EQ(control.GetText().substr(0, 12), "caf\xC3\xA9 na\xC3\xAFve");
    // Offsets count characters, not bytes: "caf" plus the two-byte accented letter is 4, so the
    // insert lands right after that letter.
    control.SetSelection(4, 4);
    control.ReplaceSelection("\xE2\x82\xAC", true);  // the euro sign, beyond Latin-1
    port.answers.push_back(Answer::Yes);  // as Enter would answer a question to save in UTF-8
    ASSERT_TRUE(frame->View().Document().Save());
    // gtest evaluates the streamed text only when the check fails, so front() is not reached on an
    // empty list; the queued Yes must stay unused.
    EXPECT_TRUE(port.questions.empty()) << port.questions.front().text;
    // Only the inserted bytes differ: the bad byte and the rest of the line are written back as
    // they were read.
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/almost.txt"), "caf\xC3\xA9\xE2\x82\xAC na\xC3\xAFve \xFF end\n");
}

TEST_F(EditorFrameFixture, TitleStatusPanesAndTheEditedLinesKeepTheFileLineEnds) {
    EditorFrame* frame = Open("notes.txt", "alpha\r\nbeta\r\n", false);
    ASSERT_NE(frame, nullptr);
    // The title is the file name, then " @ ", then its folder with a trailing slash.
    EXPECT_EQ(frame->windowTitle().toStdString(), "notes.txt @ " + folder + "/");
    TextControl& control = frame->View().Control();
    // After loading, each CRLF counts as one character: "alpha" plus its break is 6, and "be"
    // brings the offset to 8, hence Ln 2, Col 3.
    control.SetSelection(8, 8);  // "beta", after "be"
    // The panes are read only after an explicit UpdateIndicators call following each change.
    frame->UpdateIndicators();
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("Ln 2, Col 3"));
    EXPECT_EQ(frame->ModifiedPaneText(), QString());
    // The new break is typed as "\n" but saved in the file's CRLF style, giving "be\r\nta" on
    // disk.
    control.ReplaceSelection("\n", true);
    frame->UpdateIndicators();
    EXPECT_EQ(frame->ModifiedPaneText(), QStringLiteral("*"));
    ASSERT_TRUE(frame->RunCommand(editor_command::Save));
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/notes.txt"), "alpha\r\nbe\r\nta\r\n");
}

TEST_F(EditorFrameFixture, NonTextWarningDependsOnTheMode) {
    // The same non-text file gets a different alert text in the viewer and in the editor.
    for (bool readOnly : {true, false}) {
        port.messages.clear();
        // The explicit length 6 keeps the embedded zero byte in the string.
        EditorFrame* frame = Open("binary.dat", std::string("MZ\x01\x00\x90\xFF", 6), readOnly);
        ASSERT_NE(frame, nullptr);
        // Pending events run before the check, so a warning raised through the event loop after
        // the window opens is recorded too.
        QApplication::processEvents();
        ASSERT_FALSE(port.messages.empty());
        EXPECT_EQ(port.messages.back().text,
                  readOnly ? "The file is probably non-text; a switch to hex-view is suggested."
                           : "The file is probably non-text; editing it may render it unusable.");
        EXPECT_TRUE(port.messages.back().alert);
        frame->close();
    }
    port.messages.clear();
    // An empty file raises no message at all and loads as zero characters.
    EditorFrame* empty = Open("empty.txt", "", true);
    ASSERT_NE(empty, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(empty->View().Control().TextLength(), 0);
}

TEST_F(EditorFrameFixture, RtfIsFormattedInTheViewerAndSourceInTheEditor) {
    const std::string rtf = "{\\rtf1\\ansi {\\b Bold} text\\par next}";
    EditorFrame* viewer = Open("report.RTF", rtf, true);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->View().IsRichText());
    // The viewer shows only the text: control words and braces are dropped and \par becomes a
    // newline.
    EXPECT_EQ(viewer->View().Control().GetText(), "Bold text\nnext");
    // Opening the same path again for editing gives a second window that shows the raw RTF source
    // instead.
    EditorFrame* editor = EditorWindows::Instance().OpenInternal(folder + "/report.RTF", false);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->View().IsRichText());
    EXPECT_EQ(editor->View().Control().GetText(), rtf);
}

TEST_F(EditorFrameFixture, AMissingFileOpensNoWindow) {
    // Opening fails before any window exists; the user is asked one question naming the file and
    // the registry stays empty.
    EXPECT_EQ(EditorWindows::Instance().OpenInternal(folder + "/missing.txt", true), nullptr);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_NE(port.questions[0].text.find("missing.txt"), std::string::npos);
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
}

TEST_F(EditorFrameFixture, ViewerIsReadOnlyAndItsEditingCommandsAreOff) {
    EditorFrame* viewer = Open("view.txt", "look only", true);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->View().Control().IsReadOnly());
    // Replace and InsertFile both return false in the viewer, since neither may change its text.
    EXPECT_FALSE(viewer->RunCommand(editor_command::Replace));
    EXPECT_FALSE(viewer->RunCommand(editor_command::InsertFile));
    EXPECT_FALSE(viewer->RunCommand(editor_command::Save)) << "nothing modified";
}

TEST_F(EditorFrameFixture, RefreshRereadsTheFileAndKeepsTheSelection) {
    EditorFrame* frame = Open("live.log", "first line\n", true);
    ASSERT_NE(frame, nullptr);
    // The selection set here must survive the reread after the file grows.
    frame->View().Control().SetSelection(2, 5);
    // The file grows on disk behind the open viewer; Refresh must pick up the appended line.
    testing_support::WriteFileBytes(folder + "/live.log", "first line\nsecond line\n");
    ASSERT_TRUE(frame->RunCommand(editor_command::Refresh));
    EXPECT_EQ(frame->View().Control().GetText(), "first line\nsecond line\n");
    EXPECT_EQ(frame->View().Control().GetSelection(), (TextRange{2, 5}));
}

TEST_F(EditorFrameFixture, InsertFileReplacesTheSelectionAndLeavesTheTextModified) {
    testing_support::WriteFileBytes(folder + "/part.txt", "inserted\r\n");
    EditorFrame* frame = Open("main.txt", "before after", false);
    ASSERT_NE(frame, nullptr);
    // Offsets 7..12 select "after", the last word of "before after".
    frame->View().Control().SetSelection(7, 12);
    // The chooser stub checks the dialog title and returns the prepared file instead of showing a
    // dialog.
    EditorFrame::SetTestFileChooser([this](const QString& title) {
        EXPECT_EQ(title, QStringLiteral("Insert"));
        return folder + "/part.txt";
    });
    ASSERT_TRUE(frame->RunCommand(editor_command::InsertFile));
    // "after" is replaced by the file's text with its CRLF read as one "\n", giving "before
    // inserted\n".
    EXPECT_EQ(frame->View().Control().GetText(), "before inserted\n");
    EXPECT_TRUE(frame->View().Control().IsModified());
}

TEST_F(EditorFrameFixture, ClosingAModifiedTextAsksAndCancelKeepsTheWindowAndTheMainWindowOpen) {
    EditorFrame* frame = Open("draft.txt", "draft", false);
    ASSERT_NE(frame, nullptr);
    frame->View().Control().SetSelection(5, 5);
    frame->View().Control().ReplaceSelection(" more", true);

    // Cancel at the save question aborts CloseAll, so the editor and the main window both stay
    // open.
    port.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(EditorWindows::Instance().CloseAll());
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, "Save changes to draft.txt?");
    EXPECT_EQ(EditorWindows::Instance().OpenWindows().size(), 1u);

    // On the second try Yes saves the appended text before the window closes, and CloseAll then
    // succeeds.
    port.answers.push_back(Answer::Yes);
    EXPECT_TRUE(EditorWindows::Instance().CloseAll());
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/draft.txt"), "draft more");
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
}

TEST_F(EditorFrameFixture, SaveAsWritesTheNewFileAndRetitles) {
    EditorFrame* frame = Open("orig.txt", "text\r\n", false);
    ASSERT_NE(frame, nullptr);
    // This chooser ignores the title and returns a new name in the same folder.
    EditorFrame::SetTestFileChooser([this](const QString&) { return folder + "/copy.txt"; });
    ASSERT_TRUE(frame->RunCommand(editor_command::SaveAs));
    // The copy receives the same bytes, CRLF included.
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/copy.txt"), "text\r\n");
    // After Save As the window belongs to the new file, so the title follows it.
    EXPECT_EQ(frame->windowTitle().toStdString(), "copy.txt @ " + folder + "/");
}

TEST_F(EditorFrameFixture, AFailedSaveIsToldAndKeepsTheModifiedText) {
    EditorFrame* frame = Open("gone.txt", "text", false);
    ASSERT_NE(frame, nullptr);
    // The insert marks the text modified so that Save has something to write.
    frame->View().Control().ReplaceSelection("new ", true);
    // With the folder gone there is nowhere to create the file, so the write fails.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(frame->View().Document().Save());
    // The failure is reported as a question whose text contains "Cannot save the file".
    ASSERT_FALSE(port.questions.empty());
    EXPECT_NE(port.questions.back().text.find("Cannot save the file"), std::string::npos);
    // The text stays modified after the failed save, so the edit is not treated as stored.
    EXPECT_TRUE(frame->View().Control().IsModified());
    EXPECT_NE(port.LastMessage(), kSavedOkText);
}

TEST_F(EditorFrameFixture, SettingsAreSavedAtExitOnlyOnceAViewLoadedThem) {
    EditorShared& shared = EditorWindows::Instance().Shared();
    // Editor settings are not loaded before the first view opens.
    EXPECT_FALSE(shared.SettingsLoaded());
    ASSERT_NE(Open("a.txt", "a", true), nullptr);
    EXPECT_TRUE(shared.SettingsLoaded());
    // Changes made through the shared settings and replace history after loading.
    shared.Settings().bTabWidth = 7;
    shared.Settings().margins.left = 500;
    shared.ReplaceHistory().Add(15, "replacement");
    // SaveAllSettings is the save done at exit; the editor's values reach the store here because a
    // view loaded them first.
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingInt(kEditorSettingsSection, "bTabWidth", 0), 7);
    // The four margins are stored as one comma list, left first: 500, then the three 310 defaults.
    EXPECT_EQ(store.ReadSettingString(kPageMarginsSection, "szWindowRect", ""), "500,310,310,310");
    // The single replace entry added is stored under key "0".
    EXPECT_EQ(store.ReadSettingString(kReplaceHistorySection, "0", ""), "replacement");
}

TEST_F(EditorFrameFixture, PrintsToAPdfFileWithoutAPrinter) {
    std::string text;
    // 200 lines, so the printout needs more than one page.
    for (int line = 0; line < 200; ++line) text += "Line " + std::to_string(line) + " of the printout\n";
    EditorFrame* frame = Open("print.txt", text, true);
    ASSERT_NE(frame, nullptr);
    QString pdf = QString::fromStdString(folder + "/out.pdf");
    // Returns the number of pages; default PageMargins{} are used and the output goes to a file,
    // so no printer device is needed.
    int pages = EditorPrinter::PrintToPdf(frame->View().QtControl(), PageMargins{}, pdf);
    EXPECT_GE(pages, 2);
    // "%PDF-" is the header every PDF file starts with.
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/out.pdf").substr(0, 5), "%PDF-");
}
