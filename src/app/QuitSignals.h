#pragma once
// SIGTERM and SIGHUP close the program normally: the handler only writes to a
// pipe; the UI thread reads it and closes the main window, which saves the
// settings as a window close does.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace quorvane {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> onQuit, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    static void Handler(int signalNumber);
    void OnReadable();

    std::function<void()> onQuit_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quorvane
