/*
 * Provides the batch template history and the dialog that edits a template. BatchTemplateHistory
 * keeps one HistoryList in function statics and replaces it when a different settings store is
 * passed. It loads the list when the list reports itself unloaded and then, given a save chain,
 * registers a save of it. The dialog fills its combo from that history. accept trims the edited
 * text, refuses an empty result with a warning through the user port, and otherwise records the
 * text in the history and keeps it for Template() before closing.
 */
#include "fileops/BatchTemplateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/UserPort.h"
#include "fileops/BatchTemplate.h"
#include "ui/HistoryComboBehaviour.h"

namespace quorvane {

// The list is keyed by the store's address: a call with another store starts a new, unloaded list,
// and a later call that finds the list loaded returns it as it is.
std::shared_ptr<HistoryList> BatchTemplateHistory(SettingsStore& store, const GeneralSettings& general,
                                                  SaveChain* saveChain) {
    // One history per settings store, so that tests start afresh.
    static const SettingsStore* owner = nullptr;
    static std::shared_ptr<HistoryList> shared;
    if (!shared || owner != &store) {
        shared = std::make_shared<HistoryList>();
        owner = &store;
    }
    if (!shared->IsLoaded()) {
        shared->Load(store, general.nHistoryItems, kBatchHistorySection);
        if (saveChain) {
            // The lambda holds its own copy of the shared pointer, so the list stays alive for the
            // save even after the static is replaced; settings is held by address, so general must
            // outlive the chain's save.
            std::shared_ptr<HistoryList> history = shared;
            const GeneralSettings* settings = &general;
            saveChain->Join(SaveRank::BatchTemplateHistory, [history, settings](SettingsStore& target) {
                // nHistoryItems is read when the save runs, not when the list was loaded.
                history->Save(target, settings->nHistoryItems, kBatchHistorySection);
            });
        }
    }
    return shared;
}

BatchTemplateDialog::BatchTemplateDialog(QWidget* parent, UserPort& port, HistoryList& history, int historyCapacity)
    : QDialog(parent), port_(port), history_(history), historyCapacity_(historyCapacity) {
    setWindowTitle(tr("Batch file creation"));
    auto* help = new QLabel(tr("Specify the command template to be applied on each of the selected items. "
                               "Multiple lines per item can be generated, if separated by commas."),
                            this);
    help->setWordWrap(true);
    templateBox_ = new QComboBox(this);
    HistoryComboBehaviour::Attach(templateBox_);
    // With NoInsert, Enter never adds the typed text as a combo item; only accept records it,
    // through the history.
    templateBox_->setInsertPolicy(QComboBox::NoInsert);
    // Longer input is refused by the edit itself.
    templateBox_->lineEdit()->setMaxLength(kBatchTemplateLimit);
    HistoryComboBehaviour::FillCombo(templateBox_, history_, historyCapacity_);
    auto* label = new QLabel(tr("&Template"), this);
    label->setBuddy(templateBox_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Create"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &BatchTemplateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BatchTemplateDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addWidget(label);
    layout->addWidget(templateBox_);
    auto* helpLines = new QVBoxLayout;
    helpLines->setSpacing(2);
    layout->addLayout(helpLines);
    for (const char* text : {"Item names: $N=full, $B=base, $E=extension", "Path names: $L=left pane, $R=right pane",
                             "$I=inactive pane, $P=item path",
                             "Use $1 for adding an auto-incremented number, $01 for a leading zero, $5 to start "
                             "counting from 5 etc."}) {
        auto* line = new QLabel(tr(text), this);
        line->setWordWrap(true);
        helpLines->addWidget(line);
    }
    layout->addWidget(buttons);
    // The height comes from the size hint once all the labels are in the layout.
    resize(480, sizeHint().height());
    templateBox_->setFocus();
}

void BatchTemplateDialog::accept() {
    // Trimming first means a template of only blanks counts as empty and is refused.
    std::string text = TrimBatchTemplate(HistoryComboBehaviour::EditText(templateBox_));
    if (text.empty()) {
        // The only answer is OK, so the result is ignored and the dialog stays open.
        port_.Ask({windowTitle().toStdString(), kEmptyTemplateMessage, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        templateBox_->setFocus();
        return;
    }
    // The trimmed text goes into the history; it is moved into template_ only after Add has used
    // it.
    history_.Add(historyCapacity_, text);
    template_ = std::move(text);
    QDialog::accept();
}

}  // namespace quorvane
