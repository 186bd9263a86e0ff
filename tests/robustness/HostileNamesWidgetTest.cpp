// The commands over hostile names that live in widget classes: what they hand
// on (a script to run or save) keeps the bytes of the names.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "HostileNames.h"
#include "PrintableBytes.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "fileops/BatchScriptWindow.h"
#include "fileops/BatchTemplate.h"
#include "ui/EditableBytes.h"

namespace quorvane {
namespace {

using namespace testing_support;

// Every name of the fixture, and bytes that text documents read their own way,
// through a text widget and back.
TEST(EditableBytesTest, NamesComeBackFromATextWidgetByteForByte) {
    // The fixture's names come first; the loop below appends byte strings that a text document
    // could handle differently from plain names.
    std::vector<std::string> texts = MakeHostileFolder(CurrentTestRoot() + "/src").Names();
    for (std::string text : {"a\r\nb", "\xE2\x80\xA9 paragraph", "\xE2\x80\xA8 line", "nb\xC2\xA0sp", "\xEF\xB7\x90 frame",
                             "\xED\xA0\x80 surrogate", "\xF0\x9F\x98\x80 emoji", "\xC0\xAF overlong", "\xF4\x90\x80\x80 high",
                             "trailing \xE2\x80", "\x01\x1B[0m control", "\xED\xB2\x80 escape-range"})
        texts.push_back(text);
    // One editor serves every text, since setPlainText replaces its whole contents on each pass.
    QPlainTextEdit editor;
    for (const std::string& text : texts) {
        // First the conversion pair alone, without a widget; comparing PrintableBytes forms makes
        // a failure show the differing bytes.
        EXPECT_EQ(PrintableBytes(BytesFromEditableText(EditableTextFromBytes(text))), PrintableBytes(text));
        editor.setPlainText(EditableTextFromBytes(text + "\n" + text));
        // toRawText is used because toPlainText would turn non-breaking spaces into spaces; the
        // raw text keeps the document's block separator, which BytesFromEditableText must turn
        // back into the single "\n" joining the two copies.
        EXPECT_EQ(PrintableBytes(BytesFromEditableText(editor.document()->toRawText())), PrintableBytes(text + "\n" + text));
    }
}

class HostileBatchScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeHostileFolder(CurrentTestRoot() + "/src");
        for (const std::string& name : folder_.Names()) paths_.push_back(folder_.path + "/" + name);
        // script_ is built once per test from the template and every hostile path, and both tests
        // compare the window's script against it.
        script_ = BuildBatchScript({"rm -- $N"}, paths_, {folder_.path, folder_.path, folder_.path});
    }
    HostileFolder folder_;
    std::vector<std::string> paths_;
    std::string script_;
    ScriptedUserPort port_;
};

TEST_F(HostileBatchScriptTest, TheScriptRunAndSavedHoldsTheNamesByteForByte) {
    BatchScriptWindow window(nullptr, port_, script_, "rm -- $N", folder_.path);
    EXPECT_EQ(PrintableBytes(window.ScriptText()), PrintableBytes(script_));
    std::string ran;
    // The launcher only records the bytes of the file it is handed and reports success, so Execute
    // runs nothing.
    BatchScriptWindow::SetLauncher([&](const std::string& path, const std::string&) {
        ran = ReadFileBytes(path);
        return true;
    });
    // The button is found by its label, mnemonic ampersand included; without a match ran stays
    // empty and the last check fails.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Execute")) button->click();
    // Cleared so no later test calls a lambda holding a reference to ran.
    BatchScriptWindow::SetLauncher({});
    EXPECT_EQ(PrintableBytes(ran), PrintableBytes(script_));
}

TEST_F(HostileBatchScriptTest, AnEditKeepsTheBytesOfTheLinesItLeftAlone) {
    BatchScriptWindow window(nullptr, port_, script_, "rm -- $N", folder_.path);
    QTextCursor cursor(window.Editor()->document());
    // Text appended at the end leaves every earlier line untouched, so those bytes must come back
    // unchanged.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("echo done\n");
    EXPECT_EQ(PrintableBytes(window.ScriptText()), PrintableBytes(script_ + "echo done\n"));
}

}  // namespace
}  // namespace quorvane
