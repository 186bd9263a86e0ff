#include "fileops/FileOperationDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <mutex>
#include <thread>

#include "shell/CopyNames.h"
#include "shell/FileOperationJob.h"

namespace quorvane {
namespace {

constexpr int kProgressUpdateMs = 100;
constexpr int kBarSteps = 1000;

QString FromBytes(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString DescribeFile(std::uint64_t size, std::int64_t modified) {
    return QObject::tr("%1 bytes, modified %2")
        .arg(QLocale().toString(qulonglong(size)))
        .arg(QLocale().toString(QDateTime::fromSecsSinceEpoch(modified), QLocale::ShortFormat));
}

// Holds back keys and clicks meant for the program's windows until a modal window
// (the progress dialog or a question) takes them; Esc cancels the job meanwhile.
class InputHold : public QObject {
public:
    explicit InputHold(FileOperationJob& job) : job_(job) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (QApplication::activeModalWidget()) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) job_.Cancel();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    FileOperationJob& job_;
};

}  // namespace

// The listener of the job: lives on the UI thread, is called on the worker.
class FileOperationDialog::Bridge : public QObject, public FileOperationListener {
public:
    explicit Bridge(QWidget* parent) : parent_(parent) {}

    OperationAnswer AskOverwrite(const OverwriteQuestion& question) override {
        return OnUiThread([&] { return ShowOverwrite(question); });
    }
    OperationAnswer AskAboutError(const OperationError& error) override {
        return OnUiThread([&] { return ShowError(error); });
    }
    void Progress(const OperationProgress& progress) override {
        std::lock_guard lock(mutex_);
        progress_ = progress;
    }
    OperationProgress Snapshot() {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    QPointer<QProgressDialog> dialog;

private:
    template <typename Show>
    OperationAnswer OnUiThread(Show show) {
        if (QThread::currentThread() == thread()) return show();
        OperationAnswer answer = OperationAnswer::Cancel;
        QMetaObject::invokeMethod(this, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    QWidget* Owner() const { return dialog && dialog->isVisible() ? static_cast<QWidget*>(dialog.data()) : parent_; }

    OperationAnswer ShowOverwrite(const OverwriteQuestion& question) {
        QMessageBox box(QMessageBox::Question, tr("Confirm file replace"), OverwriteText(question),
                        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll |
                            QMessageBox::Cancel,
                        Owner());
        box.setDefaultButton(QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes: return OperationAnswer::Yes;
        case QMessageBox::YesToAll: return OperationAnswer::YesToAll;
        case QMessageBox::No: return OperationAnswer::No;
        case QMessageBox::NoToAll: return OperationAnswer::NoToAll;
        default: return OperationAnswer::Cancel;
        }
    }
    OperationAnswer ShowError(const OperationError& error) {
        QMessageBox box(QMessageBox::Warning, tr("File operation"), ErrorText(error), QMessageBox::NoButton, Owner());
        QPushButton* skip = box.addButton(tr("&Skip"), QMessageBox::AcceptRole);
        if (error.retryMakesSense) box.addButton(QMessageBox::Retry);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(skip);
        box.exec();
        if (box.clickedButton() == skip) return OperationAnswer::Skip;
        if (box.clickedButton() == box.button(QMessageBox::Retry)) return OperationAnswer::Retry;
        return OperationAnswer::Cancel;
    }

    QWidget* parent_;
    std::mutex mutex_;
    OperationProgress progress_;
};

FileOperationDialog::FileOperationDialog(QWidget* parent) : parent_(parent) {}

FileOperationDialog::~FileOperationDialog() = default;

QString FileOperationDialog::TitleOf(FileOperationKind kind) {
    switch (kind) {
    case FileOperationKind::Copy: return tr("Copying...");
    case FileOperationKind::Move: return tr("Moving...");
    case FileOperationKind::Trash: return tr("Moving to the trash...");
    case FileOperationKind::Delete:
    case FileOperationKind::PurgeFromTrash: return tr("Deleting...");
    case FileOperationKind::RestoreFromTrash: return tr("Restoring...");
    }
    return QString();
}

QString FileOperationDialog::OverwriteText(const OverwriteQuestion& question) {
    return tr("This folder already holds \"%1\".\n\nReplace the existing file\n    %2\nwith this one?\n    %3")
        .arg(FromBytes(question.targetPath), DescribeFile(question.targetSize, question.targetModified),
             DescribeFile(question.sourceSize, question.sourceModified));
}

QString FileOperationDialog::ErrorText(const OperationError& error) {
    return tr("Cannot %1 \"%2\":\n%3").arg(QString::fromUtf8(error.action.c_str()), FromBytes(error.path),
                                           QString::fromUtf8(error.reason.c_str()));
}

FileOperationResult FileOperationDialog::Run(const FileOperationRequest& request) {
    Bridge bridge(parent_);
    FileOperationJob job(request, bridge);
    InputHold hold(job);

    QProgressDialog progress(TitleOf(request.kind), tr("Cancel"), 0, kBarSteps, parent_);
    progress.setWindowTitle(TitleOf(request.kind));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(INT_MAX);  // shown by the timer below, not by setValue
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.hide();
    bridge.dialog = &progress;
    connect(&progress, &QProgressDialog::canceled, &progress, [&job] { job.Cancel(); });

    QEventLoop loop;
    FileOperationResult result;
    std::thread worker([&] {
        result = job.Run();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    QTimer showTimer;
    showTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, &progress, [&progress] { progress.show(); });
    showTimer.start(showDelayMs_);
    QTimer updateTimer;
    connect(&updateTimer, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled()) job.Cancel();
        OperationProgress now = bridge.Snapshot();
        std::size_t total = std::max<std::size_t>(now.itemsTotal, 1);
        progress.setValue(int(kBarSteps * std::min(now.itemsDone, total) / total));
        progress.setLabelText(tr("%1\n%2 MB done")
                                  .arg(FromBytes(CopyNames::BaseName(now.currentPath)))
                                  .arg(QLocale().toString(double(now.bytesDone) / (1 << 20), 'f', 1)));
    });
    updateTimer.start(kProgressUpdateMs);
    loop.exec();
    worker.join();
    return result;
}

}  // namespace quorvane
