#pragma once
// Runs an engine job (FileOperationJob) on a worker thread while the caller
// waits, as one blocking call: a modal progress dialog with Cancel appears
// when the job takes longer than about a second (its bar counts bytes where
// the job knows its total, with the speed and the time left), and the job's
// questions (overwrite? skip or retry after an error?) hop to this thread as
// message boxes of that dialog, which shows at once for them, while the worker
// waits for the answer. Until the dialog shows, input to the program's windows
// is held back (Esc cancels).
#include <QObject>
#include <QString>
#include <memory>

#include "fileops/FileOperationRunner.h"

class QWidget;

namespace quorvane {

class FileOperationDialog : public QObject, public FileOperationRunner {
    Q_OBJECT
public:
    explicit FileOperationDialog(QWidget* parent);
    ~FileOperationDialog() override;

    FileOperationResult Run(const FileOperationRequest& request) override;

    // How long a job runs before the dialog shows.
    void SetShowDelay(int milliseconds) { showDelayMs_ = milliseconds; }

    static QString TitleOf(FileOperationKind kind);
    static QString OverwriteText(const OverwriteQuestion& question);
    static QString ErrorText(const OperationError& error);

private:
    class Bridge;

    QWidget* parent_;
    int showDelayMs_ = 1000;
};

}  // namespace quorvane
