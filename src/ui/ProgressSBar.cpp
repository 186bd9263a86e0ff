#include "ui/ProgressSBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimerEvent>

namespace quorvane {

namespace {

const char* const kIdleText = "Ready";
// Only their widths matter: they size the two indicator panes.
const char* const kSelectionSizingText = "Selected object: 9,999,999,999 bytes, Modified 99/99/99 99:99:99XXX";
const char* const kFreeSpaceSizingText = "999.999 MB free";
// Room for the pane's frame on either side of the sizing text.
constexpr int kPanePadding = 4;
// Gap between the progress text and the progress bar.
constexpr int kTextToBarGap = 10;
constexpr int kProgressMinimum = 0;
constexpr int kProgressMaximum = 100;
// The box of a hidden bar has only an OK button; closing it answers that.
constexpr int kAlertBoxClosed = 1;

}  // namespace

ProgressSBar::ProgressSBar(QWidget* parent)
    : QStatusBar(parent), idleText_(QString::fromLatin1(kIdleText)), beeper_([] { QApplication::beep(); }) {
    messagePane_ = new QLabel(idleText_, this);
    messagePane_->setTextFormat(Qt::PlainText);
    // A long message must not widen the window: the pane takes what is left.
    messagePane_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(messagePane_, 1);
    selectionPane_ = AddIndicatorPane(QString::fromLatin1(kSelectionSizingText));
    freeSpacePane_ = AddIndicatorPane(QString::fromLatin1(kFreeSpaceSizingText));

    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(kProgressMinimum, kProgressMaximum);
    progressBar_->setValue(kProgressMinimum);
    progressBar_->setTextVisible(false);
    progressBar_->setAttribute(Qt::WA_ShowWithoutActivating);
    progressBar_->hide();
    // A menu item's prompt (a status tip) takes the whole bar: the indicator panes step aside while it shows.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& prompt) {
        selectionPane_->setVisible(prompt.isEmpty());
        freeSpacePane_->setVisible(prompt.isEmpty());
    });
}

QLabel* ProgressSBar::AddIndicatorPane(const QString& sizingText) {
    auto* pane = new QLabel(this);
    pane->setTextFormat(Qt::PlainText);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(sizingText) + 2 * kPanePadding);
    addPermanentWidget(pane);
    return pane;
}

// Hidden means hidden by the user (or with its window hidden by the user),
// not merely a window that has not been shown yet during start-up.
bool ProgressSBar::IsBarShown() const {
    return isVisibleTo(window());
}

QString ProgressSBar::MessageText() const {
    return messagePane_->text();
}

void ProgressSBar::SetMessagePaneText(const QString& text) {
    messagePane_->setText(text);
    messagePane_->repaint();
}

void ProgressSBar::KillMessageTimer() {
    if (messageTimerId_ == -1) return;
    killTimer(messageTimerId_);
    messageTimerId_ = -1;
}

int ProgressSBar::ShowStatusMessage(const QString& text, bool alert) {
    KillMessageTimer();
    const QString shown = text.isEmpty() ? idleText_ : text;
    if (!IsBarShown()) return alert ? ShowAlertBox(shown) : 0;
    const int timerId = startTimer(messageDelayMs_);
    if (timerId == 0) return 0;
    messageTimerId_ = timerId;
    SetMessagePaneText(shown);
    if (alert && beeper_) beeper_();
    return 0;
}

int ProgressSBar::ShowAlertBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    window());
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return kAlertBoxClosed;
}

void ProgressSBar::timerEvent(QTimerEvent* event) {
    if (messageTimerId_ == -1 || event->timerId() != messageTimerId_) {
        QStatusBar::timerEvent(event);
        return;
    }
    SetMessagePaneText(idleText_);
    KillMessageTimer();
}

QRect ProgressSBar::MessagePaneRect() {
    // The pane's place is only known once the bar's layout has run.
    if (layout()) layout()->activate();
    return messagePane_->geometry();
}

QRect ProgressSBar::ProgressGeometry(const QRect& paneRect, int textOffset) {
    // Edge arithmetic with exclusive right and bottom edges.
    int left = paneRect.left();
    const int top = paneRect.top() + 1;
    const int paneRight = paneRect.left() + paneRect.width();
    const int bottom = paneRect.top() + paneRect.height() - 1;
    int right = paneRect.width() * 40 / 100;
    left += textOffset;
    right += textOffset;
    if (right > paneRight) right = paneRight;
    return QRect(left, top, right - left, bottom - top);
}

void ProgressSBar::BeginStatusProgress(const QString& text) {
    if (!IsBarShown()) return;
    SetMessagePaneText(text);
    const int textOffset = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + kTextToBarGap;
    const QRect rect = ProgressGeometry(MessagePaneRect(), textOffset);
    if (rect != lastProgressRect_) {
        if (rect.width() > 0 && rect.height() > 0) progressBar_->setGeometry(rect);
        lastProgressRect_ = rect;
    }
    progressBar_->setValue(kProgressMinimum);
    // A text that leaves no room for the bar leaves no bar to see.
    progressBar_->setVisible(rect.width() > 0 && rect.height() > 0);
    progressBar_->repaint();
}

void ProgressSBar::StepStatusProgress() {
    // Like the platform's progress control, a step past the end starts over.
    int position = progressBar_->value() + kProgressStep;
    if (position > kProgressMaximum) position -= kProgressMaximum - kProgressMinimum;
    progressBar_->setValue(position);
}

void ProgressSBar::EndStatusProgress() {
    if (!IsBarShown()) return;
    progressBar_->hide();
    SetMessagePaneText(idleText_);
}

void ProgressSBar::SetSelectionText(const QString& text) {
    selectionPane_->setText(text);
}

void ProgressSBar::SetFreeSpaceText(const QString& text) {
    freeSpacePane_->setText(text);
}

}  // namespace quorvane
