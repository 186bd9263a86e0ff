#pragma once
// The user port of a window: status texts and progress go to its
// ProgressSBar, questions become message boxes over the window, the wait
// cursor is the application's override cursor, and the Esc checks come from
// an EscapePoller of its own that the wait cursor brackets (input to the
// window is held off while the cursor shows).
#include <QPointer>
#include <string>

#include "ui/EscapePoller.h"
#include "core/UserPort.h"

class QWidget;

namespace quorvane {

class ProgressSBar;

class WidgetUserPort : public UserPort {
public:
    // Neither the status bar nor the window is owned; the status bar may be
    // null for a window without one (texts are then dropped, alerts beep).
    WidgetUserPort(ProgressSBar* statusBar, QWidget* window);
    ~WidgetUserPort() override;

    int ShowStatusMessage(const std::string& text, bool alert) override;
    void BeginStatusProgress(const std::string& text) override;
    void StepStatusProgress() override;
    void EndStatusProgress() override;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int WaitCursorDepth() const { return waitCursorDepth_; }

    bool PollEscape() override;
    bool PollEscapeOrQuit() override;

    Answer Ask(const Question& question) override;
    void Beep() override;

    EscapePoller& Poller() { return poller_; }

private:
    QPointer<ProgressSBar> statusBar_;
    QPointer<QWidget> window_;
    EscapePoller poller_;
    int waitCursorDepth_ = 0;
};

}  // namespace quorvane
