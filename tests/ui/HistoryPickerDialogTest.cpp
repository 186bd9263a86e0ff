/*
 * Tests HistoryPickerDialog over a HistoryList seeded in SetUp, with a ScriptedUserPort that
 * records questions instead of showing them. Each test builds the dialog over the fixture's
 * history and drives its combo box. It then accepts or rejects the dialog and checks Chosen() and
 * the resulting history order. PickFromHistory is exercised through zero-delay timers that close
 * the modal dialog once its event loop is running.
 */
#include "ui/HistoryPickerDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "ScriptedUserPort.h"

namespace quorvane {
namespace {

class HistoryPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "*.txt" is added first and "*.cpp,*.h" last, so the dialog is expected to open on
        // "*.cpp,*.h" and Entries() to start with it.
        for (const char* text : {"*.txt", "*.cpp,*.h"}) history_.Add(15, text);
    }
    // Copies the history in iteration order, which the assertions read as most recent first.
    std::vector<std::string> Entries() const { return {history_.begin(), history_.end()}; }

    HistoryList history_;
    testing_support::ScriptedUserPort port_;
};

TEST_F(HistoryPickerTest, OpensOnTheMostRecentEntryUnderTheCallersTitle) {
    HistoryPickerDialog dialog("Visual filter history", history_, 15, port_);
    EXPECT_EQ(dialog.windowTitle(), "Visual filter history");
    EXPECT_EQ(dialog.Combo()->currentText(), "*.cpp,*.h");
    EXPECT_EQ(dialog.Combo()->count(), 2);
}

TEST_F(HistoryPickerTest, AnEditedTextBecomesTheMostRecentEntry) {
    HistoryPickerDialog dialog("Visual filter history", history_, 15, port_);
    dialog.Combo()->setEditText("*.md");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), std::optional<std::string>("*.md"));
    // An accepted typed text goes in front without dropping older entries, leaving three entries.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"*.md", "*.cpp,*.h", "*.txt"}));
}

TEST_F(HistoryPickerTest, PickingAnOlderEntryMovesItUp) {
    HistoryPickerDialog dialog("t", history_, 15, port_);
    dialog.Combo()->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.Chosen(), std::optional<std::string>("*.txt"));
    // Choosing an existing entry reorders the list rather than duplicating it, so the count stays
    // 2.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"*.txt", "*.cpp,*.h"}));
}

TEST_F(HistoryPickerTest, MoreThan128CharactersKeepTheDialogOpen) {
    HistoryPickerDialog dialog("t", history_, 15, port_);
    dialog.show();
    // 129 characters is one over the limit: the port records the warning and accept() returns
    // without closing the dialog or touching the history.
    dialog.Combo()->setEditText(QString(129, QChar('x')));
    dialog.accept();
    ASSERT_EQ(port_.questions.size(), 1u);
    EXPECT_EQ(port_.questions[0].text, "Please enter no more than 128 characters.");
    EXPECT_EQ(port_.questions[0].icon, QuestionIcon::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Chosen(), std::nullopt);
    EXPECT_EQ(history_.Count(), 2);

    // 128 characters are fine, however many bytes they take.
    dialog.Combo()->setEditText(QString(128, QChar(0xE9)));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(port_.questions.size(), 1u);
    // Each U+00E9 takes two bytes in UTF-8, so 128 characters give a 256-byte string; the limit
    // counts characters, not bytes.
    EXPECT_EQ(dialog.Chosen()->size(), 256u);
}

TEST_F(HistoryPickerTest, PickFromHistoryAnswersTheTextOrNothing) {
    // A zero-delay timer fires only once PickFromHistory's modal loop runs, so at that point
    // activeModalWidget() is the dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<HistoryPickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(HistoryPickerDialog::PickFromHistory("t", history_, 15, port_), std::nullopt);
    // Rejecting yields nullopt and leaves the history untouched.
    EXPECT_EQ(history_.Count(), 2);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<HistoryPickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    // Accepting without edits returns the entry the dialog opened on, the most recent one.
    EXPECT_EQ(HistoryPickerDialog::PickFromHistory("t", history_, 15, port_), std::optional<std::string>("*.cpp,*.h"));
}

}  // namespace
}  // namespace quorvane
