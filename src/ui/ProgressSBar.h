#pragma once
// The main window's status bar: a message pane that shows transient texts for
// a few seconds, the selection-info and free-space panes the frame fills at
// idle time, and a small progress bar that long operations show inside the
// message pane. WidgetUserPort drives it for the logic; the frame owns it.
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QTimerEvent;

namespace quorvane {

class ProgressSBar : public QStatusBar {
    Q_OBJECT

public:
    explicit ProgressSBar(QWidget* parent = nullptr);

    // Shows text (the idle text when empty) in the message pane until the
    // message delay runs out or the next message replaces it; beeps on alert.
    // While the bar is hidden an alert becomes a plain message box (returns 1
    // once it is closed) and other texts are dropped. Otherwise returns 0.
    int ShowStatusMessage(const QString& text, bool alert);

    // Shows text in the message pane and the progress bar at 0 beside it.
    // Only while the bar is shown; the message timer is left alone.
    void BeginStatusProgress(const QString& text);
    void StepStatusProgress();
    // Hides the progress bar and puts the idle text back (bar shown only).
    void EndStatusProgress();

    void SetSelectionText(const QString& text);
    void SetFreeSpaceText(const QString& text);

    // Where the progress bar goes for a message pane at paneRect whose text
    // takes textOffset pixels: inside the pane's height less one pixel above
    // and below, ending at 40 % of the pane's width, moved right by the text
    // and clipped at the pane's end. A width of zero or less means no bar.
    static QRect ProgressGeometry(const QRect& paneRect, int textOffset);

    static constexpr int kDefaultMessageDelayMs = 5000;
    static constexpr int kProgressStep = 10;

    void SetMessageDelay(int milliseconds) { messageDelayMs_ = milliseconds; }
    int MessageDelay() const { return messageDelayMs_; }
    // The sound of an alert; QApplication::beep unless replaced.
    void SetBeeper(std::function<void()> beeper) { beeper_ = std::move(beeper); }

    QString MessageText() const;
    QString IdleText() const { return idleText_; }
    bool IsMessageTimerRunning() const { return messageTimerId_ != -1; }
    QLabel* MessagePane() const { return messagePane_; }
    QLabel* SelectionPane() const { return selectionPane_; }
    QLabel* FreeSpacePane() const { return freeSpacePane_; }
    QProgressBar* ProgressBar() const { return progressBar_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool IsBarShown() const;
    QLabel* AddIndicatorPane(const QString& sizingText);
    void SetMessagePaneText(const QString& text);
    void KillMessageTimer();
    int ShowAlertBox(const QString& text);
    QRect MessagePaneRect();

    QLabel* messagePane_ = nullptr;
    QLabel* selectionPane_ = nullptr;
    QLabel* freeSpacePane_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QRect lastProgressRect_;
    QString idleText_;
    int messageDelayMs_ = kDefaultMessageDelayMs;
    int messageTimerId_ = -1;
    std::function<void()> beeper_;
};

}  // namespace quorvane
