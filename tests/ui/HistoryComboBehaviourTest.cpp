/*
 * Tests HistoryComboBehaviour attached to a shown combo box with a five-entry history. FillCombo
 * should list the newest entry first up to a limit, keep the edit text when the list is empty, and
 * let a given text win. EditText should return the stored bytes unchanged. Up and Down should step
 * through the entries that contain the typed text, ignoring case and without wrapping. The search
 * should reset on focus or new typing, Down with no text should open the list, and a modified Down
 * should leave the search alone.
 */
#include "ui/HistoryComboBehaviour.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace quorvane {
namespace {

class HistoryComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        behaviour_ = HistoryComboBehaviour::Attach(&combo_);
        // Entries are added oldest first, so alpha, the last added, heads the list.
        for (const char* text : {"gamma", "subnet mask", "beta", "Network share", "alpha"}) history_.Add(15, text);
        combo_.show();
    }

    void Type(const QString& text) {
        combo_.lineEdit()->setText(text);  // caret at the end, nothing selected
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&combo_, key, modifiers); }

    QComboBox combo_;
    HistoryComboBehaviour* behaviour_ = nullptr;
    HistoryList history_;
};

TEST_F(HistoryComboTest, FillComboListsHeadFirstAndShowsTheHead) {
    // A limit of 3 keeps alpha, Network share and beta; subnet mask and gamma are left out.
    HistoryComboBehaviour::FillCombo(&combo_, history_, 3);
    ASSERT_EQ(combo_.count(), 3);
    EXPECT_EQ(combo_.itemText(0), "alpha");
    EXPECT_EQ(combo_.itemText(2), "beta");
    EXPECT_EQ(combo_.currentText(), "alpha");
}

TEST_F(HistoryComboTest, FillComboWithAnEmptyListKeepsTheEditField) {
    Type("typed");
    HistoryComboBehaviour::FillCombo(&combo_, HistoryList(), 15);
    EXPECT_EQ(combo_.currentText(), "typed");
    // A given text replaces the edit text even though the list is filled.
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15, std::string("given"));
    EXPECT_EQ(combo_.currentText(), "given");
}

TEST_F(HistoryComboTest, EditTextKeepsTheBytesOfAnEntryThatIsNotUtf8) {
    HistoryList odd;
    odd.Add(15, "/tmp/caf\xE9");
    HistoryComboBehaviour::FillCombo(&combo_, odd, 15);
    // The entry's byte 0xE9 on its own is not valid UTF-8, yet it comes back unchanged; typed text
    // comes back as its UTF-8 bytes.
    EXPECT_EQ(HistoryComboBehaviour::EditText(&combo_), "/tmp/caf\xE9");
    Type(QString::fromUtf8("/tmp/new \xC3\xA9"));
    EXPECT_EQ(HistoryComboBehaviour::EditText(&combo_), "/tmp/new \xC3\xA9");
}

TEST_F(HistoryComboTest, UpAndDownStepThroughMatchingEntriesWithoutWrapping) {
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15);  // alpha, Network share, beta, subnet mask, gamma
    // NET matches rows 1 and 3, Network share and subnet mask, with case ignored; SearchText holds
    // it lowercased as net.
    Type("NET");
    Press(Qt::Key_Down);
    EXPECT_EQ(combo_.currentText(), "Network share");
    EXPECT_EQ(combo_.lineEdit()->selectedText(), "Network share");
    EXPECT_EQ(behaviour_->SearchText(), "net");
    Press(Qt::Key_Down);
    EXPECT_EQ(combo_.currentText(), "subnet mask");
    Press(Qt::Key_Down);  // the last match: nothing more happens
    EXPECT_EQ(combo_.currentText(), "subnet mask");
    // Row 3 is subnet mask, the last match; Up then stops at row 1, the first match.
    EXPECT_EQ(behaviour_->MatchIndex(), 3);
    Press(Qt::Key_Up);
    EXPECT_EQ(combo_.currentText(), "Network share");
    Press(Qt::Key_Up);
    EXPECT_EQ(combo_.currentText(), "Network share");
    // Stepping never opened the popup.
    EXPECT_FALSE(combo_.view()->isVisible());
}

TEST_F(HistoryComboTest, TypingAgainStartsANewSearch) {
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15);
    Type("A");
    // Every entry contains an a, so the first Down gives alpha and the second gives Network share.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(combo_.currentText(), "Network share");
    Type("Ma");  // nothing selected: a new search from the top
    Press(Qt::Key_Down);
    // Ma matches subnet mask at row 3 and gamma at row 4; the new search from the top reaches row
    // 3 first.
    EXPECT_EQ(combo_.currentText(), "subnet mask");
    EXPECT_EQ(behaviour_->SearchText(), "ma");
}

TEST_F(HistoryComboTest, FocusResetsTheSearch) {
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15);
    Type("bet");
    Press(Qt::Key_Down);
    // beta is row 2, the only entry containing bet.
    ASSERT_EQ(behaviour_->MatchIndex(), 2);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&combo_, &focusIn);
    EXPECT_EQ(behaviour_->SearchText(), "");
    EXPECT_EQ(behaviour_->MatchIndex(), -1);
}

TEST_F(HistoryComboTest, WithoutSearchTextDownOpensTheList) {
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15);
    Type("");
    Press(Qt::Key_Down);
    EXPECT_TRUE(combo_.view()->isVisible());
    combo_.hidePopup();
}

TEST_F(HistoryComboTest, ModifiedKeysKeepTheirOwnMeaning) {
    HistoryComboBehaviour::FillCombo(&combo_, history_, 15);
    Type("net");
    Press(Qt::Key_Down, Qt::ShiftModifier);
    // Shift+Down does not start a search, so the text and the index stay at their empty values.
    EXPECT_EQ(behaviour_->SearchText(), "");
    EXPECT_EQ(behaviour_->MatchIndex(), -1);
}

}  // namespace
}  // namespace quorvane
