/*
 * Drives EscapePoller against a real window that holds a focusable key recorder and two buttons;
 * one of the buttons is allowed mouse input during an operation. The tests expect the following
 * between BeginOperation and EndOperation. Keys never reach the window, and each PollEscape takes
 * one queued key, answering true only for an Esc press, release or character. Keys left unpolled
 * are dropped at the end. Shortcuts and clicks outside the allowed widget are swallowed, and a
 * close request waits for EndOperation. A parameterised suite runs the application's own event
 * loop to check that a quit request stops the operation and that the program still quits
 * afterwards.
 */
#include "ui/EscapePoller.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <ostream>

using quorvane::EscapePoller;

namespace {

// A focusable widget that counts the keys it receives.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    int keys = 0;

protected:
    // Both presses and releases count, so any key event that leaks past the poller shows up.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void keyReleaseEvent(QKeyEvent*) override { ++keys; }
};

class EscapePollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        recorder_ = new KeyRecorder(&window_);
        recorder_->setFocusPolicy(Qt::StrongFocus);
        recorder_->setMinimumSize(200, 100);
        button_ = new QPushButton("Run", &window_);
        allowedButton_ = new QPushButton("Status", &window_);
        layout->addWidget(recorder_);
        layout->addWidget(button_);
        layout->addWidget(allowedButton_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++buttonClicks_; });
        QObject::connect(allowedButton_, &QPushButton::clicked, [this] { ++allowedClicks_; });
        // Every test runs with the Status button as the only widget whose mouse clicks may get
        // through during an operation.
        poller_.AllowMouseOn(allowedButton_);
        window_.show();
        QApplication::setActiveWindow(&window_);
        recorder_->setFocus();
        // Later keys and clicks assume an active window with the recorder focused; the test stops
        // here if that never happens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    void TearDown() override {
        while (poller_.IsOperationRunning()) poller_.EndOperation();
        QCoreApplication::processEvents();
    }

    void PostKey(QEvent::Type type, int key, const QString& text = QString()) {
        // The event is posted, not sent, so it waits in the queue until a poll or processEvents
        // delivers it.
        QCoreApplication::postEvent(recorder_, new QKeyEvent(type, key, Qt::NoModifier, text));
    }

    // Mouse input through the window system, as a person's clicks come.
    QPoint CentreOf(QWidget* widget) { return widget->mapTo(&window_, widget->rect().center()); }
    void Press(QWidget* widget) { QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, CentreOf(widget)); }
    void Release(QWidget* widget) { QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, CentreOf(widget)); }
    void Click(QWidget* widget) { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, CentreOf(widget)); }
    void DoubleClick(QWidget* widget) { QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, CentreOf(widget)); }

    QWidget window_;
    KeyRecorder* recorder_ = nullptr;
    QPushButton* button_ = nullptr;
    QPushButton* allowedButton_ = nullptr;
    int buttonClicks_ = 0;
    int allowedClicks_ = 0;
    EscapePoller poller_;
};

TEST_F(EscapePollerTest, OtherKeysAreTakenOnePerPollAndLostThenEscAborts) {
    poller_.BeginOperation();
    PostKey(QEvent::KeyPress, Qt::Key_A, "a");
    PostKey(QEvent::KeyRelease, Qt::Key_A, "a");
    PostKey(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
    // Three events are queued: A press, A release, Esc press. Each poll takes one, so only the
    // third poll answers true, and the fourth finds nothing left.
    EXPECT_FALSE(poller_.PollEscape());
    EXPECT_FALSE(poller_.PollEscape());
    EXPECT_TRUE(poller_.PollEscape());
    EXPECT_FALSE(poller_.PollEscape());
    // The swallowed A never reached the recorder.
    EXPECT_EQ(recorder_->keys, 0);
    poller_.EndOperation();
}

TEST_F(EscapePollerTest, PressReleaseOrCharacterOfEscEachCount) {
    struct Case {
        const char* name;
        QEvent::Type type;
        int key;
        QString text;
    };
    const Case cases[] = {
        {"press", QEvent::KeyPress, Qt::Key_Escape, QString()},
        {"release", QEvent::KeyRelease, Qt::Key_Escape, QString()},
        {"character", QEvent::KeyPress, 0, QString(QChar(0x1b))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        poller_.BeginOperation();
        // The character case carries key code 0, so only its Esc text can make it count.
        PostKey(c.type, c.key, c.text);
        EXPECT_TRUE(poller_.PollEscape());
        poller_.EndOperation();
    }
}

TEST_F(EscapePollerTest, KeysOutsideAnOperationReachTheWindowAndAreNotNoted) {
    PostKey(QEvent::KeyPress, Qt::Key_Escape);
    // Outside an operation the Esc goes straight to the recorder; the poll below shows it was not
    // also kept for later.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder_->keys, 1);
    poller_.BeginOperation();
    EXPECT_FALSE(poller_.PollEscape());
    poller_.EndOperation();
}

TEST_F(EscapePollerTest, KeysNotPolledBeforeTheEndAreDropped) {
    poller_.BeginOperation();
    // Neither the press nor the release is polled before EndOperation, so the next operation
    // starts with an empty queue and the recorder never sees them.
    QTest::keyClick(recorder_, Qt::Key_Escape);
    poller_.EndOperation();
    poller_.BeginOperation();
    EXPECT_FALSE(poller_.PollEscape());
    poller_.EndOperation();
    EXPECT_EQ(recorder_->keys, 0);
}

TEST_F(EscapePollerTest, ShortcutsDoNotStartCommandsDuringAnOperation) {
    QAction action(&window_);
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window_.addAction(&action);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    QTest::keyClick(recorder_, Qt::Key_K, Qt::ControlModifier);
    // Checks first that the shortcut works at all, so a count still at 1 below means the operation
    // blocked it.
    ASSERT_EQ(triggered, 1);

    poller_.BeginOperation();
    QTest::keyClick(recorder_, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
    // The swallowed Ctrl+K does not count as Esc.
    EXPECT_FALSE(poller_.PollEscape());
    poller_.EndOperation();

    QTest::keyClick(recorder_, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(triggered, 2);
}

TEST_F(EscapePollerTest, MouseClicksAreDroppedExceptOnTheAllowedWidget) {
    poller_.BeginOperation();
    Click(button_);
    // A double click adds press, double-click and release events, which must be dropped as well.
    DoubleClick(button_);
    Click(allowedButton_);
    EXPECT_EQ(buttonClicks_, 0);
    EXPECT_EQ(allowedClicks_, 1);
    poller_.EndOperation();

    // Nothing was left grabbing the mouse.
    Click(button_);
    EXPECT_EQ(buttonClicks_, 1);
}

TEST_F(EscapePollerTest, ReleaseOfAPressMadeBeforeTheOperationComesAfterIt) {
    Press(button_);
    poller_.BeginOperation();
    // The press came before the operation and the release comes during it; the test expects that
    // release to be held back and to finish the click only after EndOperation and processEvents.
    Release(button_);
    EXPECT_EQ(buttonClicks_, 0);
    poller_.EndOperation();
    QCoreApplication::processEvents();
    EXPECT_EQ(buttonClicks_, 1);
    EXPECT_FALSE(button_->isDown());
    // The press left no grab behind that would send this click to the button.
    Click(allowedButton_);
    EXPECT_EQ(allowedClicks_, 1);
    EXPECT_EQ(buttonClicks_, 1);
}

TEST_F(EscapePollerTest, CloseRequestIsHeldUntilTheOperationEnds) {
    QWidget other;
    other.show();
    QDialog progressDialog;
    progressDialog.show();
    poller_.BeginOperation();
    // A dialog the operation finishes still closes.
    progressDialog.accept();
    EXPECT_FALSE(progressDialog.isVisible());
    // close() returns false while the operation runs, and the window stays up.
    EXPECT_FALSE(window_.close());
    EXPECT_TRUE(window_.isVisible());
    // Only a poll that names the window asked to close reports the request; a poll naming another
    // widget gets false.
    EXPECT_FALSE(poller_.PollEscapeOrQuit(&other));
    EXPECT_TRUE(poller_.PollEscapeOrQuit(&window_));
    // Reporting the request does not close the window; that waits for the end.
    EXPECT_TRUE(window_.isVisible());
    poller_.EndOperation();
    QCoreApplication::processEvents();
    // The held close is carried out once the operation has ended and events are processed.
    EXPECT_FALSE(window_.isVisible());
}

// How a quit request reaches a running operation.
struct QuitCase {
    const char* name;
    std::function<void()> request;
    bool pollOrQuit;  // PollEscapeOrQuit, else PollEscape
};

// Lets gtest print a case by its name, since the std::function member has no printer of its own.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapePollerQuitTest : public ::testing::TestWithParam<QuitCase> {};

// The whole round trip needs the application's own event loop: the request
// arrives while the operation polls, and the program quits afterwards.
TEST_P(EscapePollerQuitTest, OperationStopsAndTheProgramStillQuitsAfterwards) {
    const QuitCase& c = GetParam();
    QWidget window;
    window.show();
    EscapePoller poller;
    int pollsAnsweringTrue = 0;
    bool windowOpenAtEnd = false;
    bool quitRequestTakenOver = false;
    // Started from a zero timer so the operation runs inside exec(). The request, queued by
    // another zero timer, then arrives during the 50 polls of about 1 ms each.
    QTimer::singleShot(0, [&] {
        poller.BeginOperation();
        QTimer::singleShot(0, c.request);
        for (int poll = 0; poll < 50; ++poll) {
            const bool stop = c.pollOrQuit ? poller.PollEscapeOrQuit() : poller.PollEscape();
            if (stop) ++pollsAnsweringTrue;
            QThread::msleep(1);
        }
        windowOpenAtEnd = window.isVisible();
        // The poller is expected to have absorbed the quit, so QuitRequested reads false here and
        // the window is still open.
        quitRequestTakenOver = !EscapePoller::QuitRequested();
        poller.EndOperation();
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    // Ends the loop with code 2 after 10 s if no quit arrives, so a hang fails the exec check
    // instead of blocking the run.
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    fallback.start(10000);

    // Code 0 shows the loop ended through the normal quit after the operation finished, not
    // through the fallback.
    EXPECT_EQ(QApplication::exec(), 0);
    // Closing the last window posts one more quit of the application's own;
    // delivered in a later test it would end that test's dialogs at once.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    EXPECT_TRUE(windowOpenAtEnd);
    EXPECT_TRUE(quitRequestTakenOver);
    // With plain PollEscape a quit must never look like Esc, yet the program still quits once the
    // operation ends.
    if (c.pollOrQuit) {
        EXPECT_GT(pollsAnsweringTrue, 0);
    } else {
        EXPECT_EQ(pollsAnsweringTrue, 0);
    }
    EXPECT_FALSE(window.isVisible());
}

// Case names become the test suffixes, for example
// OperationStopsAndTheProgramStillQuitsAfterwards/SignalFlag.
INSTANTIATE_TEST_SUITE_P(
    Sources, EscapePollerQuitTest,
    ::testing::Values(QuitCase{"QuitCall", [] { QCoreApplication::quit(); }, true},
                      QuitCase{"SignalFlag", [] { EscapePoller::RequestQuit(); }, true},
                      QuitCase{"QuitCallWithPlainPolls", [] { QCoreApplication::quit(); }, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
