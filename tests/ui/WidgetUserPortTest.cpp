/*
 * Tests WidgetUserPort, which routes a user port's calls to a ProgressSBar and to message boxes on
 * the main window. Wait-cursor begin and end calls nest, and they also mark the poller's operation
 * as running. Messages and progress pass through to the bar. Ask maps a Question's icon, buttons
 * and default onto a QMessageBox, then maps the pressed button back to an Answer. ModalBoxAnswerer
 * presses a button or key on each box and records what the box showed.
 */
#include "ui/WidgetUserPort.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include "ModalBoxAnswerer.h"
#include "ui/ProgressSBar.h"

using quorvane::Answer;
using quorvane::ProgressSBar;
using quorvane::Question;
using quorvane::QuestionIcon;
using quorvane::WidgetUserPort;

namespace {

class WidgetUserPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar_ = new ProgressSBar(&window_);
        window_.setStatusBar(bar_);
        window_.resize(900, 300);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Returns BitmapCursor when no override is set, so "no override" compares unequal to any shape
    // the tests expect.
    static Qt::CursorShape OverrideShape() {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor;
    }

    QMainWindow window_;
    ProgressSBar* bar_ = nullptr;
};

TEST_F(WidgetUserPortTest, WaitCursorNestsAndBracketsTheOperation) {
    WidgetUserPort port(bar_, &window_);
    port.BeginWaitCursor();
    port.BeginWaitCursor();
    // The cursor stays a wait cursor until the End matching the first Begin; only then are the
    // override and the running operation both cleared.
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    EXPECT_TRUE(port.Poller().IsOperationRunning());
    port.EndWaitCursor();
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    EXPECT_TRUE(port.Poller().IsOperationRunning());
    port.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(port.Poller().IsOperationRunning());

    // An unmatched end leaves someone else's cursor alone.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    // With the nesting back at zero, an extra End leaves the cross cursor set outside the port in
    // place.
    port.EndWaitCursor();
    EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

TEST_F(WidgetUserPortTest, MessagesAndProgressGoToTheStatusBar) {
    WidgetUserPort port(bar_, &window_);
    // The text is given as UTF-8 bytes and must appear on the bar decoded as UTF-8.
    port.ShowStatusMessage("Copi\xc3\xa9 3 fichiers", false);
    EXPECT_EQ(bar_->MessageText(), QString::fromUtf8("Copi\xc3\xa9 3 fichiers"));
    port.BeginStatusProgress("Comparing contents... (ESC to abort)");
    port.StepStatusProgress();
    EXPECT_TRUE(bar_->ProgressBar()->isVisible());
    // One step shows 10 on the bar.
    EXPECT_EQ(bar_->ProgressBar()->value(), 10);
    port.EndStatusProgress();
    EXPECT_FALSE(bar_->ProgressBar()->isVisible());
    EXPECT_EQ(bar_->MessageText(), "Ready");
}

struct AskCase {
    const char* name;
    QuestionIcon icon;
    std::vector<Answer> buttons;
    Answer defaultButton;
    QMessageBox::StandardButton click;
    QMessageBox::Icon expectedIcon;
    QMessageBox::StandardButtons expectedButtons;
    QMessageBox::StandardButton expectedDefault;
    Answer expectedAnswer;
};

TEST_F(WidgetUserPortTest, AskShowsTheQuestionsButtonsAndMapsTheAnswer) {
    // Each row holds the question's icon, buttons and default, the button the answerer clicks, and
    // the expected box icon, button set, default and returned Answer. Error maps to Critical and
    // None to NoIcon.
    const AskCase cases[] = {
        {"ok", QuestionIcon::Information, {Answer::Ok}, Answer::Ok, QMessageBox::Ok, QMessageBox::Information,
         QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
        {"yes no", QuestionIcon::Question, {Answer::Yes, Answer::No}, Answer::No, QMessageBox::Yes,
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Answer::Yes},
        {"to all", QuestionIcon::Warning, {Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll, Answer::Cancel},
         Answer::Yes, QMessageBox::NoToAll, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel,
         QMessageBox::Yes, Answer::NoToAll},
        {"yes to all", QuestionIcon::Warning, {Answer::YesToAll, Answer::Cancel}, Answer::Cancel,
         QMessageBox::YesToAll, QMessageBox::Warning, QMessageBox::YesToAll | QMessageBox::Cancel,
         QMessageBox::Cancel, Answer::YesToAll},
        {"error", QuestionIcon::Error, {Answer::Abort, Answer::Retry, Answer::Ignore}, Answer::Retry,
         QMessageBox::Ignore, QMessageBox::Critical, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Retry, Answer::Ignore},
        {"no icon", QuestionIcon::None, {Answer::Ok, Answer::Cancel}, Answer::Ok, QMessageBox::Cancel,
         QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, Answer::Cancel},
    };
    WidgetUserPort port(bar_, &window_);
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Title and text must reach the box verbatim, the markup-like text included.
        Question question{"Confirm", "Overwrite <b>a.txt</b>?", c.icon, c.buttons, c.defaultButton};
        // A fresh answerer per case, so each box's record starts empty.
        ModalBoxAnswerer answerer(c.click);
        EXPECT_EQ(port.Ask(question), c.expectedAnswer);
        ASSERT_TRUE(answerer.seen);
        EXPECT_EQ(answerer.title, "Confirm");
        EXPECT_EQ(answerer.text, "Overwrite <b>a.txt</b>?");
        EXPECT_EQ(answerer.icon, c.expectedIcon);
        EXPECT_EQ(answerer.buttons, c.expectedButtons);
        EXPECT_EQ(answerer.defaultButton, c.expectedDefault);
    }
}

TEST_F(WidgetUserPortTest, TheToAllButtonsCarryTheirOwnAccessKeys) {
    WidgetUserPort port(bar_, &window_);
    ModalBoxAnswerer answerer(QMessageBox::YesToAll);
    Question question{"Hard Link", "/x/a.txt exists", QuestionIcon::Question,
                      {Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll}, Answer::No};
    EXPECT_EQ(port.Ask(question), Answer::YesToAll);
    // The "to all" buttons carry their own access keys, "Yes to &all" and "N&o to all", so they
    // don't clash with Yes and No.
    EXPECT_TRUE(answerer.buttonTexts.contains("Yes to &all"));
    EXPECT_TRUE(answerer.buttonTexts.contains("N&o to all"));
}

TEST_F(WidgetUserPortTest, AQuestionDuringAnOperationGetsItsKeys) {
    WidgetUserPort port(bar_, &window_);
    port.BeginWaitCursor();
    // With NoButton the answerer presses Return instead of clicking, which picks the default No.
    ModalBoxAnswerer answerer(QMessageBox::NoButton, Qt::Key_Return);
    Question question{"", "Delete 3 files?", QuestionIcon::Question, {Answer::Yes, Answer::No}, Answer::No};
    EXPECT_EQ(port.Ask(question), Answer::No);
    EXPECT_TRUE(answerer.seen);
    // The box got the key even though a wait-cursor operation is running.
    EXPECT_FALSE(answerer.stuck);
    // The key went to the box, not to the operation's Esc queue.
    EXPECT_FALSE(port.PollEscape());
    // Asking a question leaves the operation's wait cursor in place.
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    port.EndWaitCursor();
}

TEST_F(WidgetUserPortTest, EscOnTheWindowAbortsThePortsOperation) {
    WidgetUserPort port(bar_, &window_);
    port.BeginWaitCursor();
    // An Esc posted to the window during an operation is what PollEscapeOrQuit reports.
    QCoreApplication::postEvent(&window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_TRUE(port.PollEscapeOrQuit());
    port.EndWaitCursor();
}

}  // namespace
