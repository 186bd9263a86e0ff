/*
 * Builds the destination dialog in the constructor from a TargetRequest. It holds references to
 * the caller's history list and confirmation flag, which are written only when OK succeeds. Browse
 * fills the combo's edit text from a folder picker that starts at the source folder. accept() runs
 * TargetFolderCheck with the given resolver; a failure keeps the dialog open. A success stores the
 * checked folder, writes back the checkbox, adds the folder to the history and closes the dialog.
 */
#include "fileops/SelectDestinationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HistoryComboBehaviour.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

}  // namespace

// history and askConfirmation are held by reference, so the caller's objects must outlive the
// dialog.
SelectDestinationDialog::SelectDestinationDialog(QWidget* parent, const TargetRequest& request, HistoryList& history,
                                                   int historyCapacity, bool& askConfirmation,
                                                   TargetFolderCheck::Resolver resolveFolder)
    : QDialog(parent),
      request_(request),
      history_(history),
      historyCapacity_(historyCapacity),
      askConfirmation_(askConfirmation),
      resolveFolder_(std::move(resolveFolder)) {
    setWindowTitle(tr("Select destination folder"));
    target_ = new QComboBox(this);
    HistoryComboBehaviour::Attach(target_);
    // NoInsert stops typed text from becoming combo items; the history changes only through
    // history_.Add in accept().
    target_->setInsertPolicy(QComboBox::NoInsert);
    target_->lineEdit()->setMaxLength(kTargetLimit);
    // The combo is filled from the history, bounded by historyCapacity_, with the default target
    // also passed in.
    HistoryComboBehaviour::FillCombo(target_, history_, historyCapacity_, request_.defaultTarget);
    // The edit text is set after the fill so that the field starts with the default target.
    target_->setEditText(QStringFromBytes(request_.defaultTarget));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &SelectDestinationDialog::Browse);
    source_ = new QLineEdit(QStringFromBytes(request_.sourceFolder), this);
    source_->setReadOnly(true);
    confirmation_ = new QCheckBox(tr("&Ask for confirmation before overwriting files"), this);
    confirmation_->setChecked(askConfirmation_ != 0);

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(browse);
    auto* form = new QFormLayout;
    auto* targetLabel = new QLabel(tr("&Target"), this);
    targetLabel->setBuddy(target_);
    auto* sourceLabel = new QLabel(tr("&Source"), this);
    sourceLabel->setBuddy(source_);
    form->addRow(targetLabel, targetRow);
    form->addRow(sourceLabel, source_);

    auto* buttons = new QDialogButtonBox(this);
    // The OK button reads Move or Copy according to request_.isMove.
    ok_ = buttons->addButton(request_.isMove ? tr("&Move") : tr("&Copy"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectDestinationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectDestinationDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(confirmation_);
    layout->addWidget(buttons);
    // The dialog is 520 pixels wide, with the height taken from the layout's size hint.
    resize(520, sizeHint().height());
    target_->setFocus();
}

void SelectDestinationDialog::Browse() {
    QString chosen = QFileDialog::getExistingDirectory(this, tr("Select the target folder"), QStringFromBytes(request_.sourceFolder),
                                                       QFileDialog::ShowDirsOnly);
    // A cancelled picker returns an empty string, which leaves the typed target unchanged.
    if (!chosen.isEmpty()) target_->setEditText(chosen);
}

void SelectDestinationDialog::accept() {
    // The check receives the edit text, the move flag, the source folder and the resolver.
    TargetCheck check = TargetFolderCheck::Check(HistoryComboBehaviour::EditText(target_), request_.isMove,
                                                 request_.sourceFolder, resolveFolder_);
    // A message means the check failed; the user corrects the text in place.
    if (check.message) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(check.message->c_str()));
        target_->setFocus();
        target_->lineEdit()->selectAll();
        return;
    }
    // The flag is written back only here, so Cancel leaves the caller's setting untouched.
    askConfirmation_ = confirmation_->isChecked() ? 1 : 0;
    // The stored folder is the checked result, which can differ from the typed text.
    targetFolder_ = check.folder;
    // The history records the checked folder, within historyCapacity_.
    history_.Add(historyCapacity_, targetFolder_);
    QDialog::accept();
}

}  // namespace quorvane
