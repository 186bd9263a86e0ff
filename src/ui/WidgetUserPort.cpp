/*
 * Adapts the UserPort calls to Qt. Status texts are turned from UTF-8 into QString and passed to
 * the ProgressSBar while one is alive. Wait-cursor calls push and pop the application's override
 * cursor, count the nesting depth and bracket an operation of the EscapePoller. Ask builds a modal
 * QMessageBox from a Question and maps the pressed button back to an Answer. The depth counter
 * ties these together: EndWaitCursor ignores unmatched calls, Ask swaps in an arrow only while the
 * depth is above zero, and the destructor unwinds whatever depth is left.
 */
#include "ui/WidgetUserPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

#include "ui/ProgressSBar.h"

namespace quorvane {


namespace {

// One table serves both directions, so a pair added here is known to ButtonOf and AnswerOf alike.
// An Answer missing from it goes out as Ok, and a button missing from it comes back as Cancel.
constexpr std::pair<Answer, QMessageBox::StandardButton> kButtons[] = {
    {Answer::Ok, QMessageBox::Ok},           {Answer::Cancel, QMessageBox::Cancel},
    {Answer::Yes, QMessageBox::Yes},         {Answer::No, QMessageBox::No},
    {Answer::YesToAll, QMessageBox::YesToAll}, {Answer::NoToAll, QMessageBox::NoToAll},
    {Answer::Retry, QMessageBox::Retry},     {Answer::Ignore, QMessageBox::Ignore},
    {Answer::Abort, QMessageBox::Abort},
};

// Linear search over the nine pairs; for example Answer::Retry yields QMessageBox::Retry.
QMessageBox::StandardButton ButtonOf(Answer answer) {
    for (const auto& [known, button] : kButtons) {
        if (known == answer) return button;
    }
    return QMessageBox::Ok;
}

// A box closed without a button (only possible where Qt finds no escape
// button) counts as Cancel.
Answer AnswerOf(int button) {
    // exec() returns the pressed StandardButton as an int, which is compared here against each
    // button value.
    for (const auto& [answer, known] : kButtons) {
        if (known == button) return answer;
    }
    return Answer::Cancel;
}

QMessageBox::Icon IconOf(QuestionIcon icon) {
    switch (icon) {
    case QuestionIcon::None: return QMessageBox::NoIcon;
    case QuestionIcon::Information: return QMessageBox::Information;
    case QuestionIcon::Question: return QMessageBox::Question;
    case QuestionIcon::Warning: return QMessageBox::Warning;
    case QuestionIcon::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum's named cases.
    return QMessageBox::NoIcon;
}

// Texts are UTF-8 bytes; bytes that are not show as replacement marks.
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The status bar is handed to the poller at construction, before any BeginWaitCursor can start an
// operation.
WidgetUserPort::WidgetUserPort(ProgressSBar* statusBar, QWidget* window) : statusBar_(statusBar), window_(window) {
    poller_.AllowMouseOn(statusBar);
}

// Each level still open is ended, so every pushed override cursor is popped and EndOperation
// matches every BeginOperation.
WidgetUserPort::~WidgetUserPort() {
    while (waitCursorDepth_ > 0) EndWaitCursor();
}

int WidgetUserPort::ShowStatusMessage(const std::string& text, bool alert) {
    if (statusBar_) return statusBar_->ShowStatusMessage(ToQString(text), alert);
    // Without a status bar the result is always 0 and an alert only beeps; the bar itself would
    // show a message box while hidden.
    if (alert) Beep();
    return 0;
}

void WidgetUserPort::BeginStatusProgress(const std::string& text) {
    if (statusBar_) statusBar_->BeginStatusProgress(ToQString(text));
}

void WidgetUserPort::StepStatusProgress() {
    if (statusBar_) statusBar_->StepStatusProgress();
}

void WidgetUserPort::EndStatusProgress() {
    if (statusBar_) statusBar_->EndStatusProgress();
}

// Each call pushes one override cursor, so calls nest: two Begins need two Ends before the normal
// cursor returns.
void WidgetUserPort::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitCursorDepth_;
    poller_.BeginOperation();
}

void WidgetUserPort::EndWaitCursor() {
    // An unmatched end must not take away someone else's override cursor.
    if (waitCursorDepth_ == 0) return;
    --waitCursorDepth_;
    QApplication::restoreOverrideCursor();
    poller_.EndOperation();
}

bool WidgetUserPort::PollEscape() {
    return poller_.PollEscape();
}

bool WidgetUserPort::PollEscapeOrQuit() {
    // The poller gets the top-level window of window_, or null when none was given or it has been
    // destroyed.
    return poller_.PollEscapeOrQuit(window_ ? window_->window() : nullptr);
}

Answer WidgetUserPort::Ask(const Question& question) {
    const QString title =
        question.title.empty() ? QGuiApplication::applicationDisplayName() : ToQString(question.title);
    QMessageBox box(IconOf(question.icon), title, ToQString(question.text), QMessageBox::NoButton,
                    window_ ? window_->window() : nullptr);
    // Plain text, so that a file name holding characters such as < is shown as written and not
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons buttons;
    for (Answer answer : question.buttons) buttons |= ButtonOf(answer);
    // A question that lists no buttons still gets Ok, so the box can always be closed with a
    // button.
    if (buttons == QMessageBox::NoButton) buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // Their own access keys, apart from those of Yes and No.
    if (QAbstractButton* yesToAll = box.button(QMessageBox::YesToAll)) yesToAll->setText(QStringLiteral("Yes to &all"));
    if (QAbstractButton* noToAll = box.button(QMessageBox::NoToAll)) noToAll->setText(QStringLiteral("N&o to all"));
    // The default is set only when that button is on the box; an unknown default maps to Ok and is
    // skipped if Ok is not shown.
    if (box.button(ButtonOf(question.defaultButton))) box.setDefaultButton(ButtonOf(question.defaultButton));
    // The wait cursor of a running operation must not hide the arrow here.
    const bool waiting = waitCursorDepth_ > 0;
    // Pushed on top of the wait cursor and popped right after exec, so the stack comes back to
    // where it was.
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    return AnswerOf(result);
}

void WidgetUserPort::Beep() {
    QApplication::beep();
}

}  // namespace quorvane
