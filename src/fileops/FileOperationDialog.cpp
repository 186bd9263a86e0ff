/*
 * Runs a FileOperationJob on a worker thread while the UI thread spins a local event loop. A
 * Bridge is the job's listener: the worker stores progress under a mutex, and a timer on the UI
 * thread copies that snapshot into a QProgressDialog, which appears after the show delay.
 * Overwrite and error questions are handed to the UI thread with a blocking queued call, so the
 * worker waits for the answer. Meanwhile InputHold swallows input to the program's windows and
 * turns Esc into a cancel. Run returns once the worker has quit the loop and been joined.
 */
#include "fileops/FileOperationDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <mutex>
#include <thread>

#include "fileops/TransferProgress.h"
#include "shell/CopyNames.h"
#include "shell/FileOperationJob.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Milliseconds between copies of the worker's progress into the window.
constexpr int kProgressUpdateMs = 100;
// The bar runs from 0 to 1000, so a done share of 0.4567 shows as 456 after truncation.
constexpr int kBarSteps = 1000;

// The size uses the locale's digit grouping; the time is seconds since the epoch, in the locale's
// short format.
QString DescribeFile(std::uint64_t size, std::int64_t modified) {
    return QObject::tr("%1 bytes, modified %2")
        .arg(QLocale().toString(qulonglong(size)))
        .arg(QLocale().toString(QDateTime::fromSecsSinceEpoch(modified), QLocale::ShortFormat));
}

// Only these kinds move file contents, so only they get the speed and time-left line.
bool CarriesBytes(FileOperationKind kind) {
    return kind == FileOperationKind::Copy || kind == FileOperationKind::Move || kind == FileOperationKind::ExtractFromArchive;
}

// Holds back keys and clicks meant for the program's windows until a modal window
// (the progress dialog or a question) takes them; Esc cancels the job meanwhile.
class InputHold : public QObject {
public:
    // The filter is application-wide for this object's lifetime; the destructor removes it.
    explicit InputHold(FileOperationJob& job) : job_(job) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // While a modal widget is up, every event passes, so the progress window or a question
        // gets its input.
        if (QApplication::activeModalWidget()) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Every key press is swallowed; Esc also cancels the job.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) job_.Cancel();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Clicks, the wheel, key releases and shortcuts are swallowed; all other events, such
            // as paints and timers, pass, so the UI keeps drawing and updating.
            return true;
        default:
            return false;
        }
    }

private:
    FileOperationJob& job_;
};

}  // namespace

// The listener of the job and its progress window: lives on the UI thread, is
// called on the worker. The window shows after the delay, or at once when the
// job asks a question: a question is the window's own, so that the window never
// comes up over it later and takes its input.
class FileOperationDialog::Bridge : public QObject, public FileOperationListener {
public:
    Bridge(QWidget* parent, FileOperationKind kind)
        : kind_(kind), window_(TitleOf(kind), tr("Cancel"), 0, kBarSteps, parent) {
        window_.setWindowTitle(TitleOf(kind));
        window_.setWindowModality(Qt::ApplicationModal);
        // The QProgressDialog would otherwise show itself from setValue once its own minimum
        // duration passed; here only ShowWindow shows it.
        window_.setMinimumDuration(INT_MAX);  // shown by the timer below, not by setValue
        // With autoClose and autoReset off, reaching the maximum neither hides nor resets the
        // window.
        window_.setAutoClose(false);
        window_.setAutoReset(false);
        window_.hide();
    }

    // Starts the show delay and the updates of the window; its Cancel cancels the job.
    void Watch(FileOperationJob& job, int showDelayMs) {
        connect(&window_, &QProgressDialog::canceled, this, [&job] { job.Cancel(); });
        showTimer_.setSingleShot(true);
        connect(&showTimer_, &QTimer::timeout, this, [this] { ShowWindow(); });
        showTimer_.start(showDelayMs);
        connect(&updateTimer_, &QTimer::timeout, this, [this, &job] {
            // A cancel of the window is also passed to the job on every tick.
            if (window_.wasCanceled()) job.Cancel();
            Update();
        });
        updateTimer_.start(kProgressUpdateMs);
    }

    OperationAnswer AskOverwrite(const OverwriteQuestion& question) override {
        return OnUiThread([&] { return ShowOverwrite(question); });
    }
    OperationAnswer AskAboutError(const OperationError& error) override {
        return OnUiThread([&] { return ShowError(error); });
    }
    void Progress(const OperationProgress& progress) override {
        // Called on the worker; the mutex keeps the UI thread's Snapshot from reading a
        // half-written copy.
        std::lock_guard lock(mutex_);
        progress_ = progress;
    }

private:
    OperationProgress Snapshot() {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    template <typename Show>
    OperationAnswer OnUiThread(Show show) {
        auto ask = [&] {
            OperationAnswer answer = show();
            estimate_.Restart();  // the time the question took is no transfer time
            return answer;
        };
        // A blocking queued call to this object's own thread would wait on itself forever, so a
        // question asked on the UI thread runs directly.
        if (QThread::currentThread() == thread()) return ask();
        // Cancel is returned if the queued lambda never writes an answer.
        OperationAnswer answer = OperationAnswer::Cancel;
        // The worker blocks here until the UI thread has run the lambda, so answer is set before
        // the call returns.
        QMetaObject::invokeMethod(this, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    QWidget* ShowWindow() {
        // Stopping the timer means a window shown early for a question is not shown again by the
        // delay.
        showTimer_.stop();
        if (!window_.isVisible()) window_.show();
        return &window_;
    }
    void Update() {
        OperationProgress now = Snapshot();
        estimate_.Sample(now.bytesDone, TransferEstimate::Clock::now());
        // The done share scaled to 0..kBarSteps and truncated.
        window_.setValue(int(kBarSteps * DoneShare(now)));
        QString text = QStringFromBytes(CopyNames::BaseName(now.currentPath));
        if (CarriesBytes(kind_)) text += "\n" + QString::fromStdString(estimate_.Line(now));
        window_.setLabelText(text);
    }

    OperationAnswer ShowOverwrite(const OverwriteQuestion& question) {
        QMessageBox box(QMessageBox::Question, tr("Confirm file replace"), OverwriteText(question),
                        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll |
                            QMessageBox::Cancel,
                        ShowWindow());
        box.setDefaultButton(QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes: return OperationAnswer::Yes;
        case QMessageBox::YesToAll: return OperationAnswer::YesToAll;
        case QMessageBox::No: return OperationAnswer::No;
        case QMessageBox::NoToAll: return OperationAnswer::NoToAll;
        // Cancel, Esc or closing the box all give Cancel.
        default: return OperationAnswer::Cancel;
        }
    }
    OperationAnswer ShowError(const OperationError& error) {
        QMessageBox box(QMessageBox::Warning, tr("File operation"), ErrorText(error), QMessageBox::NoButton,
                        ShowWindow());
        QPushButton* skip = box.addButton(tr("&Skip"), QMessageBox::AcceptRole);
        // Retry is offered only when the error says a retry makes sense.
        if (error.retryMakesSense) box.addButton(QMessageBox::Retry);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(skip);
        box.exec();
        if (box.clickedButton() == skip) return OperationAnswer::Skip;
        if (box.clickedButton() == box.button(QMessageBox::Retry)) return OperationAnswer::Retry;
        // Cancel, or closing the box without a button, gives Cancel.
        return OperationAnswer::Cancel;
    }

    FileOperationKind kind_;
    QProgressDialog window_;
    QTimer showTimer_;
    QTimer updateTimer_;
    TransferEstimate estimate_;
    std::mutex mutex_;
    OperationProgress progress_;
};

FileOperationDialog::FileOperationDialog(QWidget* parent) : parent_(parent) {}

FileOperationDialog::~FileOperationDialog() = default;

QString FileOperationDialog::TitleOf(FileOperationKind kind) {
    switch (kind) {
    case FileOperationKind::Copy:
    case FileOperationKind::ExtractFromArchive: return tr("Copying...");
    case FileOperationKind::Move: return tr("Moving...");
    case FileOperationKind::Trash: return tr("Moving to the trash...");
    case FileOperationKind::Delete:
    case FileOperationKind::PurgeFromTrash: return tr("Deleting...");
    case FileOperationKind::RestoreFromTrash: return tr("Restoring...");
    }
    // A kind outside the listed enumerators gets an empty title.
    return QString();
}

QString FileOperationDialog::OverwriteText(const OverwriteQuestion& question) {
    return tr("This folder already holds \"%1\".\n\nReplace the existing file\n    %2\nwith this one?\n    %3")
        .arg(QStringFromBytes(question.targetPath), DescribeFile(question.targetSize, question.targetModified),
             DescribeFile(question.sourceSize, question.sourceModified));
}

QString FileOperationDialog::ErrorText(const OperationError& error) {
    return tr("Cannot %1 \"%2\":\n%3").arg(QString::fromUtf8(error.action.c_str()), QStringFromBytes(error.path),
                                           QString::fromUtf8(error.reason.c_str()));
}

FileOperationResult FileOperationDialog::Run(const FileOperationRequest& request) {
    Bridge bridge(parent_, request.kind);
    FileOperationJob job(request, bridge);
    InputHold hold(job);
    bridge.Watch(job, showDelayMs_);
    QEventLoop loop;
    FileOperationResult result;
    // result and loop are captured by reference; both outlive the worker, which is joined before
    // Run returns.
    std::thread worker([&] {
        result = job.Run();
        // The quit is queued, so it takes effect even if the job ends before loop.exec() starts:
        // the event waits for the loop.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    // The loop ends only after the worker's last statement has run, so this join returns promptly.
    worker.join();
    return result;
}

}  // namespace quorvane
