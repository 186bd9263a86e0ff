/*
 * Runs the Replace Text dialog over a TextControl through a session object that does the searching
 * and replacing. The constructor opens the session, whose result seeds the find field, then builds
 * the widgets from the shared settings and histories. Each action first goes through TakeFields,
 * which saves the options to the settings, refuses an empty find text, records both texts in the
 * histories and hands them to the session. AfterSearch then greys the actions after a miss or
 * moves the dialog off a covered match. Any change that could make a new search succeed enables
 * the actions again, and both Close and Esc close the session.
 */
#include "editor/ReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/EditorShared.h"
#include "editor/FindDialog.h"
#include "ui/HistoryComboBehaviour.h"
#include "core/UserPort.h"

namespace quorvane {

ReplaceDialog::ReplaceDialog(TextControl& control, TextFinder& finder, EditorShared& shared, UserPort& port,
                               QWidget* parent)
    : QDialog(parent), control_(control), shared_(shared), port_(port), session_(control, finder, shared.Settings()) {
    setWindowTitle(QStringLiteral("Replace Text"));
    shared_.ReplaceHistory();  // loaded with the first dialog of the run
    std::optional<std::string> initialText = session_.Open();
    BuildWidgets(initialText);
}

void ReplaceDialog::BuildWidgets(const std::optional<std::string>& initialText) {
    EditorSettings& settings = shared_.Settings();
    findCombo_ = new QComboBox(this);
    replaceCombo_ = new QComboBox(this);
    for (QComboBox* combo : {findCombo_, replaceCombo_}) {
        HistoryComboBehaviour::Attach(combo);
        // Both fields share the same maximum length.
        combo->lineEdit()->setMaxLength(kMaxSearchTextLength);
    }
    HistoryComboBehaviour::FillCombo(findCombo_, shared_.FindHistory(), shared_.HistoryCapacity(), initialText);
    // The replace field gets only its history, with no initial text.
    HistoryComboBehaviour::FillCombo(replaceCombo_, shared_.ReplaceHistory(), shared_.HistoryCapacity());
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    wholeWords_ = new QCheckBox(QStringLiteral("&Whole words only"), this);
    backwards_ = new QCheckBox(QStringLiteral("Search &backwards"), this);
    applyToSelection_ = new QCheckBox(QStringLiteral("Apply to current &selection only"), this);
    matchCase_->setChecked(settings.matchCase);
    wholeWords_->setChecked(settings.wholeWords);
    backwards_->setChecked(settings.bSearchBackwards);
    applyToSelection_->setChecked(session_.ApplyToSelection());
    // The two boxes are set up as opposites: applying to the selection is offered only when the
    // session has a range, and searching backwards only when it has none.
    applyToSelection_->setEnabled(session_.HasRange());
    backwards_->setEnabled(!session_.HasRange());

    replaceButton_ = new QPushButton(QStringLiteral("R&eplace"), this);
    replaceAllButton_ = new QPushButton(QStringLiteral("Replace &All"), this);
    findNextButton_ = new QPushButton(QStringLiteral("Find &Next"), this);
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    findNextButton_->setDefault(true);
    connect(replaceButton_, &QPushButton::clicked, this, &ReplaceDialog::OnReplace);
    connect(replaceAllButton_, &QPushButton::clicked, this, &ReplaceDialog::OnReplaceAll);
    connect(findNextButton_, &QPushButton::clicked, this, &ReplaceDialog::OnFindNext);
    connect(closeButton_, &QPushButton::clicked, this, &ReplaceDialog::OnClose);

    auto reenable = [this] { SetActionsEnabled(true); };
    connect(findCombo_, &QComboBox::editTextChanged, this, reenable);
    // Unchecking Match case or Whole words can only widen the search, so only unchecking enables
    // the actions again; checking either one leaves a miss greyed.
    connect(matchCase_, &QCheckBox::toggled, this, [this](bool on) { if (!on) SetActionsEnabled(true); });
    connect(wholeWords_, &QCheckBox::toggled, this, [this](bool on) { if (!on) SetActionsEnabled(true); });
    // The direction can only change the outcome when searching does not wrap around, so only then
    // does toggling it enable the actions again.
    connect(backwards_, &QCheckBox::toggled, this, [this] {
        if (!shared_.Settings().bCyclicSearch) SetActionsEnabled(true);
    });
    connect(applyToSelection_, &QCheckBox::toggled, this, [this](bool on) {
        session_.SetApplyToSelection(on);
        // Applying to the selection forces a forward search and locks the direction box. Leaving
        // that mode unlocks the box but leaves it unchecked.
        if (on) backwards_->setChecked(false);
        backwards_->setEnabled(!on);
        SetActionsEnabled(true);
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find what"), findCombo_);
    form->addRow(QStringLiteral("&Replace with"), replaceCombo_);
    auto* options = new QVBoxLayout;
    for (QCheckBox* box : {matchCase_, wholeWords_, backwards_, applyToSelection_}) options->addWidget(box);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {replaceButton_, replaceAllButton_, findNextButton_, closeButton_}) buttons->addWidget(button);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(options);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
}

bool ReplaceDialog::TakeFields() {
    std::string findText = HistoryComboBehaviour::EditText(findCombo_);
    std::string replacement = HistoryComboBehaviour::EditText(replaceCombo_);
    EditorSettings& settings = shared_.Settings();
    settings.matchCase = matchCase_->isChecked();
    settings.wholeWords = wholeWords_->isChecked();
    // A disabled Backwards box leaves the saved direction as it was, so the box shows it again the
    // next time the dialog is built.
    if (backwards_->isEnabled()) settings.bSearchBackwards = backwards_->isChecked();
    // The options are saved even when the find text is empty and the action is refused.
    if (findText.empty()) {
        port_.Ask(Question{windowTitle().toStdString(), kEmptySearchText, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        findCombo_->setFocus();
        return false;
    }
    shared_.FindHistory().Add(shared_.HistoryCapacity(), findText);
    shared_.ReplaceHistory().Add(shared_.HistoryCapacity(), replacement);
    session_.SetTexts(findText, replacement);
    return true;
}

void ReplaceDialog::OnFindNext() {
    if (!TakeFields()) return;
    AfterSearch(session_.FindNext(true));
}

void ReplaceDialog::OnReplace() {
    if (!TakeFields()) return;
    AfterSearch(session_.Replace(true));
}

void ReplaceDialog::OnReplaceAll() {
    if (!TakeFields()) return;
    int count = session_.ReplaceAll();
    // After Replace All, the actions are greyed as after a miss. The count is reported only when
    // at least one replacement was made.
    AfterSearch(false);
    if (count >= 1)
        port_.Ask(Question{windowTitle().toStdString(), ReplacedCountText(count), QuestionIcon::Information,
                           {Answer::Ok}, Answer::Ok});
}

void ReplaceDialog::AfterSearch(bool found) {
    if (!found) {
        SetActionsEnabled(false);
        return;
    }
    // After a hit, the dialog moves only if the match lies under it.
    MoveOffMatch(true);
}

void ReplaceDialog::SetActionsEnabled(bool enabled) {
    for (QPushButton* button : {replaceButton_, replaceAllButton_, findNextButton_}) button->setEnabled(enabled);
}

void ReplaceDialog::OnClose() {
    // Both Close and Esc (through reject) close the session before the dialog goes away.
    session_.Close();
    accept();
}

void ReplaceDialog::reject() {
    session_.Close();
    QDialog::reject();
}

void ReplaceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is moved only on its first show; showing it again after hiding keeps its
    // position.
    if (movedAtOpening_) return;
    movedAtOpening_ = true;
    // There is nothing to move off when the search covers a range or when nothing is selected.
    if (session_.HasRange() || control_.GetSelection().Empty()) return;
    session_.SetTexts(HistoryComboBehaviour::EditText(findCombo_), HistoryComboBehaviour::EditText(replaceCombo_));
    // When the selection already equals the initial find text, the dialog moves off it even if the
    // selection is not covered.
    if (session_.SelectionEqualsFindText()) MoveOffMatch(false);
}

void ReplaceDialog::MoveOffMatch(bool onlyWhenCovered) {
    // The start of the selection in screen coordinates is the point the dialog must not cover.
    ScreenPoint point = control_.PositionToScreen(control_.GetSelection().start);
    QRect frame = frameGeometry();
    if (onlyWhenCovered && !frame.contains(QPoint(point.x, point.y))) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a bottom edge far below any real screen is used.
    int screenBottom = screen ? screen->geometry().bottom() : 1 << 20;
    // The dialog moves only vertically and keeps its left edge; when no suitable top is returned,
    // it stays where it is.
    if (std::optional<int> top = DialogTopOffMatch(frame.height(), point.y, screenBottom)) move(frame.left(), *top);
}

}  // namespace quorvane
