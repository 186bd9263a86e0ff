/*
 * Shows a generated shell script in a modal dialog that the user can edit, run or save. Generate
 * asks for a template, splits it into lines, builds the script under a wait cursor and opens the
 * window. Execute writes the text to a temporary file and hands it to the launcher; Save As writes
 * it to a chosen path and renames the title. The launcher, the save chooser and the script name
 * are process-wide statics shared by every window, and empty hooks fall back to the terminal and
 * the Qt file dialog.
 */
#include "fileops/BatchScriptWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/TemporaryFiles.h"
#include "core/UserPort.h"
#include "editor/SafeFileWriter.h"
#include "fileops/BatchTemplateDialog.h"
#include "fileops/ListingFile.h"
#include "shell/TerminalLauncher.h"
#include "ui/EditableBytes.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

BatchScriptWindow::Launcher& CurrentLauncher() {
    static BatchScriptWindow::Launcher launcher;
    return launcher;
}

BatchScriptWindow::SaveChooser& CurrentSaveChooser() {
    static BatchScriptWindow::SaveChooser chooser;
    return chooser;
}

std::optional<std::string> AskSavePath(QWidget* parent, const std::string& startName) {
    // The file dialog asks before overwriting; no extension is added.
    QString chosen = QFileDialog::getSaveFileName(parent, QObject::tr("Save As"), QStringFromBytes(startName),
                                                  QObject::tr("Shell scripts (*.sh)"));
    // An empty result from the dialog means Cancel and becomes nullopt; the chosen name is turned
    // into file-system bytes with QFile::encodeName.
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

// Returns the text after the last slash, or the whole path when there is none: "/home/u/run.sh"
// gives "run.sh".
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Typing stops at the limit; a longer generated script is still shown whole.
void LimitTyping(QPlainTextEdit* editor, int limit) {
    QObject::connect(editor->document(), &QTextDocument::contentsChange, editor,
                     [editor, limit](int position, int, int added) {
                         // characterCount counts one extra paragraph separator, hence the minus
                         // one.
                         const int excess = editor->document()->characterCount() - 1 - limit;
                         // Removals report added as zero and return here, so the removal below
                         // does not re-enter this cleanup.
                         if (excess <= 0 || added <= 0) return;
                         QTextCursor cursor(editor->document());
                         const int end = position + added;
                         // Cuts the tail of the inserted text, at most all of it: with limit 30000
                         // and 30003 characters after pasting 5 at position 100, excess is 3 and
                         // positions 102 to 105 are removed.
                         cursor.setPosition(std::max(position, end - excess));
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
}

}  // namespace

std::string& BatchScriptWindow::ScriptName() {
    // Function-local static: every window of the run shares it, so a Save As in one window renames
    // the title of the next.
    static std::string name = "Untitled";
    return name;
}

void BatchScriptWindow::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

void BatchScriptWindow::SetSaveChooser(SaveChooser chooser) { CurrentSaveChooser() = std::move(chooser); }

BatchScriptWindow::BatchScriptWindow(QWidget* parent, UserPort& port, const std::string& script,
                                     const std::string& templateText, const std::string& workingFolder)
    : QDialog(parent), port_(port), workingFolder_(workingFolder) {
    editor_ = new QPlainTextEdit(this);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Names are bytes: the script's text keeps each of them as it is on disk.
    editor_->setPlainText(EditableTextFromBytes(script));
    // Connected after setPlainText, so the generated script is not clipped; only later edits are.
    LimitTyping(editor_, kBatchScriptLimit);
    templateLine_ = new QLineEdit(QStringFromBytes("<Template> = " + templateText), this);
    templateLine_->setReadOnly(true);

    auto* execute = new QPushButton(tr("&Execute"), this);
    auto* saveAs = new QPushButton(tr("&Save As..."), this);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    // No button becomes the dialog's default, so Enter does not press one.
    execute->setAutoDefault(false);
    saveAs->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(execute, &QPushButton::clicked, this, &BatchScriptWindow::Execute);
    connect(saveAs, &QPushButton::clicked, this, &BatchScriptWindow::SaveAs);
    connect(cancel, &QPushButton::clicked, this, &BatchScriptWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(execute);
    buttons->addWidget(saveAs);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addWidget(templateLine_);
    layout->addLayout(buttons);
    resize(640, 420);
    UpdateTitle();
    editor_->moveCursor(QTextCursor::Start);
    editor_->setFocus();
}

std::string BatchScriptWindow::ScriptText() const { return BytesFromEditableText(editor_->document()->toRawText()); }

void BatchScriptWindow::UpdateTitle() { setWindowTitle(QStringFromBytes(ScriptName() + " - Batch script")); }

void BatchScriptWindow::Fail(const char* text, bool stop) {
    // A single Ok answer; stop picks the error icon, otherwise a warning, and the dialog stays
    // open with the script.
    port_.Ask({windowTitle().toStdString(), text, stop ? QuestionIcon::Error : QuestionIcon::Warning, {Answer::Ok},
               Answer::Ok});
    editor_->setFocus();
}

void BatchScriptWindow::Execute() {
    const std::optional<std::string> path = WriteTemporaryFile(kBatchTempFileName, ScriptText());
    if (!path) return Fail(kTempFolderMessage, false);
    const Launcher& launcher = CurrentLauncher();
    if (!(launcher ? launcher(*path, workingFolder_)
                    : TerminalLauncher::RunScript(*path, workingFolder_))) return Fail(kNotExecutedMessage, false);
    // Only a started run closes the window; both failures above leave it open with its text.
    accept();
}

void BatchScriptWindow::SaveAs() {
    const SaveChooser& chooser = CurrentSaveChooser();
    const std::optional<std::string> path = chooser ? chooser(this, ScriptName()) : AskSavePath(this, ScriptName());
    // Cancelling the chooser just returns focus to the editor.
    if (!path) return editor_->setFocus();
    // A failed write uses the error icon and leaves the name and title as they were.
    if (!SafeFileWriter::Write(*path, ScriptText()).ok) return Fail(kNotSavedMessage, true);
    // The file's base name becomes the shared name, used by this title now and by later windows.
    ScriptName() = BaseName(*path);
    UpdateTitle();
    editor_->setFocus();
}

void BatchScriptWindow::Generate(QWidget* parent, UserPort& port, HistoryList& history, int historyCapacity,
                                 const std::vector<std::string>& paths, const BatchFolders& folders,
                                 const std::string& workingFolder) {
    if (paths.empty()) return;
    BatchTemplateDialog dialog(parent, port, history, historyCapacity);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<std::string> lines = SplitBatchTemplate(dialog.Template());
    // A template of only blanks and commas yields no lines and is reported as invalid.
    if (lines.empty()) return port.ReportMessage(kInvalidTemplateMessage, true);
    std::string script;
    {
        // The wait cursor lasts only while the script is built, not while the window is open.
        WaitCursor wait(port);
        script = BuildBatchScript(lines, paths, folders);
    }
    BatchScriptWindow window(parent, port, script, dialog.Template(), workingFolder);
    window.exec();
}

}  // namespace quorvane
