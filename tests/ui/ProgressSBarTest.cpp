/*
 * Tests ProgressSBar, a status bar with a message pane, a progress bar placed beside the message
 * text, and selection and free-space panes. The fixture installs the bar in a shown main window
 * and replaces its beeper with a counter, so alerts are counted rather than heard. Messages fall
 * back to "Ready" after MessageDelay milliseconds. While the bar is hidden, alerts go to a modal
 * box that ModalBoxAnswerer closes, and plain texts are dropped. ProgressGeometry is checked as a
 * pure function and then against the live layout.
 */
#include "ui/ProgressSBar.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>

#include "ModalBoxAnswerer.h"

using quorvane::ProgressSBar;

namespace {

class ProgressStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setStatusBar hands ownership of the bar to the window, so the fixture keeps only a raw
        // pointer.
        bar_ = new ProgressSBar(&window_);
        window_.setStatusBar(bar_);
        window_.resize(1000, 300);
        window_.show();
        // Later visibility checks hold only once the window is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // Installed after the window is shown so every test starts counting from zero beeps.
        bar_->SetBeeper([this] { ++beeps_; });
    }

    // Waits (at most two seconds) until the message pane shows text.
    bool WaitForMessage(const QString& text) {
        // qWait keeps the event loop turning, so the bar's own timer can fire while this polls
        // every 10 ms.
        QDeadlineTimer deadline(2000);
        while (bar_->MessageText() != text && !deadline.hasExpired()) QTest::qWait(10);
        return bar_->MessageText() == text;
    }

    QMainWindow window_;
    ProgressSBar* bar_ = nullptr;
    int beeps_ = 0;
};

TEST_F(ProgressStatusBarTest, StartsIdleWithProgressHidden) {
    EXPECT_EQ(bar_->MessageText(), "Ready");
    EXPECT_FALSE(bar_->ProgressBar()->isVisible());
    EXPECT_EQ(bar_->ProgressBar()->minimum(), 0);
    EXPECT_EQ(bar_->ProgressBar()->maximum(), 100);
    EXPECT_EQ(bar_->MessageDelay(), 5000);
}

TEST_F(ProgressStatusBarTest, MessageExpiresBackToTheIdleText) {
    bar_->SetMessageDelay(50);
    // A return of 0 means the text went to the status bar; the hidden-bar test below gets 1 when a
    // box was shown instead.
    EXPECT_EQ(bar_->ShowStatusMessage("3 files copied", false), 0);
    EXPECT_EQ(bar_->MessageText(), "3 files copied");
    EXPECT_TRUE(bar_->IsMessageTimerRunning());
    EXPECT_TRUE(WaitForMessage("Ready"));
    EXPECT_FALSE(bar_->IsMessageTimerRunning());
}

TEST_F(ProgressStatusBarTest, EmptyTextShowsReadyAndStillArmsTheTimer) {
    bar_->ShowStatusMessage("Something", false);
    // An empty text shows the idle "Ready" but still restarts the timer.
    bar_->ShowStatusMessage("", false);
    EXPECT_EQ(bar_->MessageText(), "Ready");
    EXPECT_TRUE(bar_->IsMessageTimerRunning());
}

TEST_F(ProgressStatusBarTest, ANewMessageKeepsTheFullDelayFromItsOwnArrival) {
    // Worked timing: "First" at 0 ms and "Second" at 600 ms, checked at 1200 ms. The first timer
    // would expire at 1000 and the second at 1600, so "Second" must still show.
    bar_->SetMessageDelay(1000);
    bar_->ShowStatusMessage("First", false);
    QTest::qWait(600);
    bar_->ShowStatusMessage("Second", false);
    QTest::qWait(600);
    // The first message's timer would have run out by now.
    EXPECT_EQ(bar_->MessageText(), "Second");
    EXPECT_TRUE(WaitForMessage("Ready"));
}

TEST_F(ProgressStatusBarTest, BeepsOnlyForAlerts) {
    bar_->ShowStatusMessage("Done", false);
    EXPECT_EQ(beeps_, 0);
    // Only the alert flag triggers the beeper, once per alert.
    bar_->ShowStatusMessage("This computer won't comply with your demands", true);
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(bar_->MessageText(), "This computer won't comply with your demands");
}

TEST_F(ProgressStatusBarTest, HiddenBarTurnsAnAlertIntoAPlainMessageBox) {
    bar_->hide();
    ModalBoxAnswerer answerer;
    // On a hidden bar an alert becomes a box with no icon and only Ok, with the text passed
    // unchanged. There is no beep, and the message pane stays "Ready" with no timer.
    EXPECT_EQ(bar_->ShowStatusMessage("Disk <full>", true), 1);
    ASSERT_TRUE(answerer.seen);
    EXPECT_EQ(answerer.text, "Disk <full>");
    EXPECT_EQ(answerer.icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(bar_->MessageText(), "Ready");
    EXPECT_FALSE(bar_->IsMessageTimerRunning());
}

TEST_F(ProgressStatusBarTest, HiddenBarDropsTextsWithoutAlert) {
    bar_->ShowStatusMessage("Old", false);
    bar_->hide();
    ModalBoxAnswerer answerer;
    // On a hidden bar a plain text is dropped without any box. The previous message stays, but its
    // timer is stopped.
    EXPECT_EQ(bar_->ShowStatusMessage("Copied", false), 0);
    QTest::qWait(50);
    EXPECT_FALSE(answerer.seen);
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(bar_->MessageText(), "Old");
    // The earlier message's timer was stopped, not restarted.
    EXPECT_FALSE(bar_->IsMessageTimerRunning());
}

// During start-up the window is not shown yet; its bar is not hidden by the
// user, so errors of the first folder reads stay status texts.
TEST(ProgressStatusBarStartUpTest, BarOfAWindowNotYetShownKeepsAlertsAsTexts) {
    QMainWindow window;
    auto* bar = new ProgressSBar(&window);
    window.setStatusBar(bar);
    int beeps = 0;
    bar->SetBeeper([&] { ++beeps; });
    ModalBoxAnswerer answerer;
    // The bar is neither shown nor explicitly hidden here, so the alert still goes to the pane
    // (return 0) and beeps once.
    EXPECT_EQ(bar->ShowStatusMessage("Can't read the folder", true), 0);
    QTest::qWait(30);
    EXPECT_FALSE(answerer.seen);
    EXPECT_EQ(bar->MessageText(), "Can't read the folder");
    EXPECT_EQ(beeps, 1);
}

TEST_F(ProgressStatusBarTest, HiddenBarShowsNoProgress) {
    bar_->hide();
    // A hidden bar ignores BeginStatusProgress: the message stays "Ready" and the progress bar
    // stays hidden.
    bar_->BeginStatusProgress("Comparing contents... (ESC to abort)");
    EXPECT_EQ(bar_->MessageText(), "Ready");
    EXPECT_TRUE(bar_->ProgressBar()->isHidden());
}

// Input and expected output for ProgressGeometry: the pane rectangle and the text offset, measured
// in pixels from the pane's left edge.
struct GeometryCase {
    const char* name;
    QRect pane;
    int textOffset;
    QRect expected;  // width <= 0: no bar
};

TEST(ProgressGeometryTest, EndsAt40PercentShiftedByTheTextAndClippedAtThePaneEnd) {
    // Read from the rows: the bar normally ends at 40% of the pane width (500 gives 200; 333 gives
    // 133, rounded down). Text past that point runs the bar to the pane end (offset 350 gives
    // width 150). The top and height are inset by one pixel on each side. For a pane at x 4, the
    // expected bar still ends at x 200, giving width 196.
    const GeometryCase cases[] = {
        {"no text", QRect(0, 0, 500, 20), 0, QRect(0, 1, 200, 18)},
        {"short text", QRect(0, 0, 500, 20), 100, QRect(100, 1, 200, 18)},
        {"text past 40 %", QRect(0, 0, 500, 20), 350, QRect(350, 1, 150, 18)},
        {"text fills the pane", QRect(0, 0, 500, 20), 500, QRect(500, 1, 0, 18)},
        {"text wider than the pane", QRect(0, 0, 500, 20), 620, QRect(620, 1, -120, 18)},
        {"pane not at the origin", QRect(4, 2, 500, 22), 0, QRect(4, 3, 196, 20)},
        {"odd width rounds down", QRect(0, 0, 333, 20), 0, QRect(0, 1, 133, 18)},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field is compared separately so a failure shows which coordinate differs, negative
        // widths included.
        const QRect rect = ProgressSBar::ProgressGeometry(c.pane, c.textOffset);
        EXPECT_EQ(rect.left(), c.expected.left());
        EXPECT_EQ(rect.top(), c.expected.top());
        EXPECT_EQ(rect.width(), c.expected.width());
        EXPECT_EQ(rect.height(), c.expected.height());
    }
}

TEST_F(ProgressStatusBarTest, ProgressRunsBesideItsTextFromBeginToEnd) {
    const QString text = "Comparing contents... (ESC to abort)";
    bar_->BeginStatusProgress(text);
    EXPECT_EQ(bar_->MessageText(), text);
    QProgressBar* progress = bar_->ProgressBar();
    ASSERT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->value(), 0);
    // The offset is the text's pixel width plus a 10-pixel gap, the same offset the bar uses to
    // place the progress bar.
    const int offset = bar_->fontMetrics().horizontalAdvance(text) + 10;
    const QRect pane = bar_->MessagePane()->geometry();
    EXPECT_EQ(progress->geometry(), ProgressSBar::ProgressGeometry(pane, offset));
    EXPECT_EQ(progress->geometry().left(), pane.left() + offset);

    for (int i = 0; i < 3; ++i) bar_->StepStatusProgress();
    // Each step adds 10, so three steps give 30.
    EXPECT_EQ(progress->value(), 30);

    bar_->EndStatusProgress();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(bar_->MessageText(), "Ready");

    // A second run starts again at 0.
    bar_->BeginStatusProgress(text);
    EXPECT_EQ(progress->value(), 0);
}

TEST_F(ProgressStatusBarTest, TextWiderThan40PercentPushesTheBarToThePaneEnd) {
    const int paneWidth = bar_->MessagePane()->width();
    QString text = "Shreding... (ESC to abort)";
    while (bar_->fontMetrics().horizontalAdvance(text) < paneWidth * 60 / 100) text += " x";
    bar_->BeginStatusProgress(text);
    const QRect pane = bar_->MessagePane()->geometry();
    const QRect rect = bar_->ProgressBar()->geometry();
    EXPECT_TRUE(bar_->ProgressBar()->isVisible());
    EXPECT_EQ(rect.left(), pane.left() + bar_->fontMetrics().horizontalAdvance(text) + 10);
    EXPECT_EQ(rect.right(), pane.right());
}

TEST_F(ProgressStatusBarTest, TextWiderThanThePaneLeavesNoBarToSee) {
    const int paneWidth = bar_->MessagePane()->width();
    QString text = "Reading sub-tree... (ESC to interrupt)";
    while (bar_->fontMetrics().horizontalAdvance(text) < paneWidth) text += " x";
    bar_->BeginStatusProgress(text);
    EXPECT_FALSE(bar_->ProgressBar()->isVisible());
    EXPECT_EQ(bar_->MessageText(), text);
}

TEST_F(ProgressStatusBarTest, IndicatorPanesAreSizedBySamplesAndShowTheirTexts) {
    const QFontMetrics metrics = bar_->SelectionPane()->fontMetrics();
    // Each pane is at least as wide as its sample string measured in the pane's font.
    EXPECT_GE(bar_->SelectionPane()->width(),
              metrics.horizontalAdvance("Selected object: 9,999,999,999 bytes, Modified 99/99/99 99:99:99XXX"));
    EXPECT_GE(bar_->FreeSpacePane()->width(), metrics.horizontalAdvance("999.999 MB free"));
    EXPECT_LT(bar_->FreeSpacePane()->width(), bar_->SelectionPane()->width());
    bar_->SetSelectionText("2 objects selected: 4,096 bytes");
    bar_->SetFreeSpaceText("12.5 GB free");
    EXPECT_EQ(bar_->SelectionPane()->text(), "2 objects selected: 4,096 bytes");
    EXPECT_EQ(bar_->FreeSpacePane()->text(), "12.5 GB free");
    // A long message takes what is left and never widens the window.
    const int windowWidth = window_.width();
    // A 400-character message must not push the window wider.
    bar_->ShowStatusMessage(QString(400, 'x'), false);
    QTest::qWait(20);
    EXPECT_EQ(window_.width(), windowWidth);
}

TEST_F(ProgressStatusBarTest, MenuPromptTakesTheWholeBarWhileTheMenuIsOpen) {
    QMenu* menu = window_.menuBar()->addMenu("&File");
    QAction* quit = menu->addAction("E&xit");
    quit->setStatusTip("Quit the application");
    bar_->ShowStatusMessage("3 files copied", false);
    bar_->SetFreeSpaceText("12.5 GB free");

    // A menu ignores the pointer until it moves away from where it was when
    // the menu opened, so start away from the item.
    QTest::mouseMove(&window_, window_.rect().center());
    // Opens the menu without a click; qWaitFor then polls until it is shown.
    window_.menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::mouseMove(menu, menu->actionGeometry(quit).center());
    // Hovering the item makes the bar show the action's status tip as its temporary message, and
    // all three panes hide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar_->currentMessage() == "Quit the application"; }));
    EXPECT_FALSE(bar_->MessagePane()->isVisible());
    EXPECT_FALSE(bar_->FreeSpacePane()->isVisible()) << "the prompt takes the whole bar";
    EXPECT_FALSE(bar_->SelectionPane()->isVisible());

    menu->hide();
    // Once the menu closes, the temporary message clears and the panes come back with the earlier
    // message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar_->currentMessage().isEmpty(); }));
    EXPECT_TRUE(bar_->MessagePane()->isVisible());
    EXPECT_TRUE(bar_->FreeSpacePane()->isVisible());
    EXPECT_TRUE(bar_->SelectionPane()->isVisible());
    EXPECT_EQ(bar_->MessageText(), "3 files copied");
}

}  // namespace
