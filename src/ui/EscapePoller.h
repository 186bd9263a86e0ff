#pragma once
// Lets a long operation that runs on the UI thread notice Esc. While an
// operation is in progress (BeginOperation/EndOperation, nestable) or a poll
// runs, an application event filter keeps user input away from the windows:
// key presses and releases are swallowed and noted in order, mouse presses,
// wheel, context menus and drops are dropped, and close and quit requests are
// held back until the outermost operation has ended, as is the release of a
// mouse button pressed before it began. Dialogs opened during the
// operation (questions, message boxes) and popups get their input as usual.
// WidgetUserPort owns one per port and brackets it with the wait cursor.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <deque>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace quorvane {

class EscapePoller : public QObject {
    Q_OBJECT

public:
    explicit EscapePoller(QObject* parent = nullptr);
    ~EscapePoller() override;

    void BeginOperation();
    void EndOperation();
    bool IsOperationRunning() const { return operationDepth_ > 0; }

    // Mouse input to this widget and its children still passes during an
    // operation (the status bar).
    void AllowMouseOn(QWidget* widget);

    // Lets pending events run once (so the windows repaint), then takes at
    // most one noted key event: true when it was Esc. Other keys are lost.
    bool PollEscape();
    // As PollEscape, and also true while a quit request is held back, or a
    // close request of quitWindow. The held-back requests are carried out when
    // the operation ends.
    bool PollEscapeOrQuit(const QWidget* quitWindow = nullptr);

    // Safe to call from a signal handler (one atomic store). The next poll
    // takes the request over: PollEscapeOrQuit answers true and the program
    // quits when the operation ends. Outside operations nothing polls, so
    // the caller must still wake its event loop to quit then.
    static void RequestQuit();
    // True from RequestQuit until a poll has taken the request over.
    static bool QuitRequested();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsFiltering() const { return operationDepth_ > 0 || pollDepth_ > 0; }
    void StartFiltering();
    void StopFilteringIfIdle();
    void ProcessPendingEvents();
    bool TakeNotedKeyIsEscape();
    void ReleaseHeldRequests();

    bool IsInputBlockedFor(const QWidget* target) const;
    bool IsMouseAllowedOn(const QWidget* target) const;
    bool FilterKey(QObject* receiver, QKeyEvent* event);
    bool FilterMouse(QObject* receiver, QEvent* event);
    void HoldReleaseOfEarlierPress(QObject* receiver, QMouseEvent* event);
    bool FilterDrag(QObject* receiver, QEvent* event);
    bool FilterClose(QObject* receiver, QEvent* event);
    bool FilterQuit(QObject* receiver);

    int operationDepth_ = 0;
    int pollDepth_ = 0;
    bool filterInstalled_ = false;
    // The modal dialog in front when the operation began: it belongs to the
    // blocked windows, unlike a dialog the operation itself opens.
    QPointer<QWidget> modalAtStart_;
    std::deque<bool> notedKeys_;  // true = Esc
    // A button already down when the operation began: its release goes to
    // the widget once the operation is over, as the press did before it.
    Qt::MouseButtons buttonsDownAtStart_;
    struct HeldRelease {
        QPointer<QObject> receiver;
        std::unique_ptr<QMouseEvent> event;
    };
    std::vector<HeldRelease> heldReleases_;
    QList<QPointer<QWidget>> mouseAllowed_;
    QList<QPointer<QWidget>> heldCloses_;
    bool quitHeld_ = false;

    static std::atomic<bool> quitRequested_;
};

}  // namespace quorvane
