/*
 * Keeps user input away from the windows while a long operation runs on the UI thread. It does
 * this with an application-wide event filter that BeginOperation or a poll installs, and that is
 * removed once neither is in progress. The filter swallows keys and notes each one as Esc or not.
 * It drops mouse presses, wheel, context menus and drops, and holds back window closes, the Quit
 * event and releases of buttons pressed before the start. The polls let pending events run and
 * then read the noted keys and held requests. When filtering stops, ReleaseHeldRequests drops the
 * noted keys and posts the held closes, releases and quit back to the event loop.
 */
#include "ui/EscapePoller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace quorvane {

std::atomic<bool> EscapePoller::quitRequested_{false};
// RequestQuit from a signal handler relies on a lock-free store, so the build fails on a platform
// that cannot give one.
static_assert(std::atomic<bool>::is_always_lock_free, "RequestQuit must be safe in a signal handler");

namespace {

// Keys typed faster than the operation polls are lost anyway; this only
// bounds the memory a held-down key can take between two polls.
constexpr std::size_t kMaxNotedKeys = 4096;
// IsEscapeKey also takes an event whose text is this control character, whatever key code it
// carries.
const QChar kEscapeCharacter(0x1b);

bool IsEscapeKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape || event->text() == QString(kEscapeCharacter);
}

// The top-level widget behind a window of the window system.
QWidget* WidgetOfWindow(const QWindow* window) {
    // A linear search over the top-level widgets, giving null for a window with no widget behind
    // it; callers then let the event pass.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return widget;
    }
    return nullptr;
}

}  // namespace

EscapePoller::EscapePoller(QObject* parent) : QObject(parent) {}

EscapePoller::~EscapePoller() {
    // Without an application there is no filter to remove and no event loop to take the posted
    // requests.
    if (!QCoreApplication::instance()) return;
    if (filterInstalled_) QCoreApplication::instance()->removeEventFilter(this);
    // Requests held back for an operation that never ended are not lost.
    ReleaseHeldRequests();
}

void EscapePoller::RequestQuit() {
    quitRequested_.store(true);
}

bool EscapePoller::QuitRequested() {
    return quitRequested_.load();
}

void EscapePoller::AllowMouseOn(QWidget* widget) {
    if (widget) mouseAllowed_.append(QPointer<QWidget>(widget));
}

void EscapePoller::BeginOperation() {
    // Only the outermost call records the state at the start; nested calls just count, so Begin,
    // Begin, End leaves depth 1 with filtering on.
    if (operationDepth_++ > 0) return;
    modalAtStart_ = QApplication::activeModalWidget();
    buttonsDownAtStart_ = QGuiApplication::mouseButtons();
    StartFiltering();
}

void EscapePoller::EndOperation() {
    // An unmatched EndOperation is ignored, so the depth never goes below zero.
    if (operationDepth_ == 0) return;
    --operationDepth_;
    StopFilteringIfIdle();
}

void EscapePoller::StartFiltering() {
    if (filterInstalled_) return;
    // Installed last, the filter sees events before any other one.
    QCoreApplication::instance()->installEventFilter(this);
    filterInstalled_ = true;
}

void EscapePoller::StopFilteringIfIdle() {
    // A poll inside an operation keeps the filter and the held requests until the last
    // EndOperation.
    if (IsFiltering()) return;
    if (filterInstalled_) QCoreApplication::instance()->removeEventFilter(this);
    filterInstalled_ = false;
    modalAtStart_.clear();
    buttonsDownAtStart_ = Qt::NoButton;
    ReleaseHeldRequests();
}

void EscapePoller::ProcessPendingEvents() {
    // The poll depth keeps IsFiltering true during processEvents even outside an operation, so a
    // poll alone blocks input; StartFiltering does nothing if the filter is already installed.
    ++pollDepth_;
    StartFiltering();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --pollDepth_;
    // A RequestQuit made at any time before this point becomes a held quit, answered by
    // PollEscapeOrQuit and carried out by ReleaseHeldRequests like a held Quit event.
    if (quitRequested_.exchange(false)) quitHeld_ = true;
}

bool EscapePoller::TakeNotedKeyIsEscape() {
    // Takes only the oldest noted key, so with three other keys noted before Esc, the fourth poll
    // is the first to return true.
    if (notedKeys_.empty()) return false;
    const bool escape = notedKeys_.front();
    notedKeys_.pop_front();
    return escape;
}

bool EscapePoller::PollEscape() {
    ProcessPendingEvents();
    const bool escape = TakeNotedKeyIsEscape();
    StopFilteringIfIdle();
    return escape;
}

bool EscapePoller::PollEscapeOrQuit(const QWidget* quitWindow) {
    ProcessPendingEvents();
    // A held quit or a held close of quitWindow answers first; only otherwise is a noted key
    // taken, so none is used up then.
    bool answer = quitHeld_;
    for (const QPointer<QWidget>& window : heldCloses_) {
        if (quitWindow && window == quitWindow) answer = true;
    }
    if (!answer) answer = TakeNotedKeyIsEscape();
    StopFilteringIfIdle();
    return answer;
}

void EscapePoller::ReleaseHeldRequests() {
    notedKeys_.clear();
    for (const QPointer<QWidget>& window : heldCloses_) {
        if (!window) continue;
        // The close is queued, so it runs after the filter is gone; the window as context and the
        // pointer check both drop it if the window was deleted meanwhile.
        QPointer<QWidget> target = window;
        QMetaObject::invokeMethod(
            window.data(), [target] { if (target) target->close(); }, Qt::QueuedConnection);
    }
    heldCloses_.clear();
    for (HeldRelease& held : heldReleases_) {
        // release hands the cloned event over to Qt's posted-event queue, which then owns it.
        if (held.receiver) QCoreApplication::postEvent(held.receiver.data(), held.event.release());
    }
    heldReleases_.clear();
    if (quitHeld_) {
        quitHeld_ = false;
        // The quit is queued rather than run inside the filter or the destructor.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

bool EscapePoller::IsInputBlockedFor(const QWidget* target) const {
    if (!target) return false;
    const QWidget* window = target->window();
    // Popups such as menus, and modal windows other than the one in front at the start (the
    // dialogs the operation opens), keep their input.
    if (window->windowType() == Qt::Popup) return false;
    if (window->isModal() && window != modalAtStart_) return false;
    return true;
}

bool EscapePoller::IsMouseAllowedOn(const QWidget* target) const {
    for (const QPointer<QWidget>& allowed : mouseAllowed_) {
        // A widget counts as allowed when it is an allowed widget or lies inside one; deleted ones
        // are skipped.
        if (allowed && (allowed == target || allowed->isAncestorOf(target))) return true;
    }
    return false;
}

bool EscapePoller::eventFilter(QObject* receiver, QEvent* event) {
    // Events pass unchanged whenever neither an operation nor a poll is in progress.
    if (!IsFiltering()) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FilterKey(receiver, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        // An accepted override keeps the key from triggering a shortcut; the
        // key press that follows is then swallowed and noted.
        if (receiver->isWidgetType() && IsInputBlockedFor(static_cast<QWidget*>(receiver))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return FilterMouse(receiver, event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return FilterDrag(receiver, event);
    case QEvent::Close:
        return FilterClose(receiver, event);
    case QEvent::Quit:
        return FilterQuit(receiver);
    default:
        return false;
    }
}

bool EscapePoller::FilterKey(QObject* receiver, QKeyEvent* event) {
    const QWidget* target = nullptr;
    if (receiver->isWidgetType()) {
        target = static_cast<QWidget*>(receiver);
    } else if (receiver->isWindowType()) {
        // Key events may reach the QWindow before the widget; they are judged by the widget behind
        // that window.
        target = WidgetOfWindow(static_cast<QWindow*>(receiver));
    }
    if (!IsInputBlockedFor(target)) return false;
    // At the cap of 4096 the oldest noted key is dropped to make room.
    if (notedKeys_.size() >= kMaxNotedKeys) notedKeys_.pop_front();
    // Presses and releases are both noted, so one stroke of Esc gives two true entries and one
    // stroke of another key gives two false ones.
    notedKeys_.push_back(IsEscapeKey(event));
    return true;
}

bool EscapePoller::FilterMouse(QObject* receiver, QEvent* event) {
    if (receiver->isWindowType()) {
        // A press stopped here never makes a widget the mouse grabber or
        // moves the focus. Releases go on, so that any grab made before the
        // operation ends properly; the widget itself never sees them.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        QWidget* window = WidgetOfWindow(static_cast<QWindow*>(receiver));
        if (!window) return false;
        // The deepest child under the press point is judged, or the window itself when no child
        // lies there.
        QWidget* target = window->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!target) target = window;
        return IsInputBlockedFor(target) && !IsMouseAllowedOn(target);
    }
    if (!receiver->isWidgetType()) return false;
    const QWidget* target = static_cast<QWidget*>(receiver);
    if (!IsInputBlockedFor(target) || IsMouseAllowedOn(target)) return false;
    // Releases reaching a blocked widget are dropped, except the first release of a button that
    // was down when the operation began.
    if (event->type() == QEvent::MouseButtonRelease) HoldReleaseOfEarlierPress(receiver, static_cast<QMouseEvent*>(event));
    return true;
}

void EscapePoller::HoldReleaseOfEarlierPress(QObject* receiver, QMouseEvent* event) {
    // Clearing the button's bit holds at most one release per button; the event is cloned because
    // the dispatcher owns the original.
    if (!(buttonsDownAtStart_ & event->button())) return;
    buttonsDownAtStart_ &= ~event->button();
    heldReleases_.push_back({QPointer<QObject>(receiver), std::unique_ptr<QMouseEvent>(event->clone())});
}

bool EscapePoller::FilterDrag(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType() || !IsInputBlockedFor(static_cast<QWidget*>(receiver))) return false;
    // The drag is ignored as well as swallowed, so the drop is refused.
    event->ignore();
    return true;
}

bool EscapePoller::FilterClose(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType()) return false;
    QWidget* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow() || !IsInputBlockedFor(window)) return false;
    // A dialog that finishes (done, accept, reject) closes itself; only the
    // window system's close of it waits.
    if (!event->spontaneous() && qobject_cast<QDialog*>(window)) return false;
    // A window closed several times is held once and closed once.
    if (!heldCloses_.contains(QPointer<QWidget>(window))) heldCloses_.append(QPointer<QWidget>(window));
    // Ignoring the close keeps the window open until the held close is posted.
    event->ignore();
    return true;
}

bool EscapePoller::FilterQuit(QObject* receiver) {
    // Quit events sent to any other object pass.
    if (receiver != QCoreApplication::instance()) return false;
    quitHeld_ = true;
    return true;
}

}  // namespace quorvane
