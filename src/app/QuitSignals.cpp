/*
 * Turns SIGTERM and SIGHUP into a call of onQuit on the Qt thread. The handler writes the signal
 * number as one byte into a socket pair, and a notifier on the other end drains it and calls
 * onQuit.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace quorvane {
namespace {

// Shared with the static handler, which cannot reach the object; -1 marks an end that is not open.
int signalPipe[2] = {-1, -1};

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit, QObject* parent) : QObject(parent), onQuit_(std::move(onQuit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = &QuitSignals::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void QuitSignals::Handler(int signalNumber) {
    int savedErrno = errno;
    char byte = static_cast<char>(signalNumber);
    if (signalPipe[0] >= 0) (void)!::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

void QuitSignals::OnReadable() {
    char buffer[16];
    // Reads until the nonblocking socket is empty, so signals that arrive together give one onQuit
    // call.
    while (::read(signalPipe[1], buffer, sizeof buffer) > 0) {
    }
    if (onQuit_) onQuit_();
}

}  // namespace quorvane
