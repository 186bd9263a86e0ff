#pragma once
// Guards a test whose code under test is handed a fifo: should that code
// block in open (no writer ever comes), the writing end is opened and closed
// after a while, so the open returns, and the test fails on Unblocked()
// instead of hanging.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class FifoUnblocker {
public:
    explicit FifoUnblocker(std::string path, std::chrono::milliseconds after = std::chrono::milliseconds(1000))
        : path_(std::move(path)), after_(after), thread_([this] { Run(); }) {}
    ~FifoUnblocker() {
        stop_ = true;
        thread_.join();
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;

    // Whether a reader was found waiting and had to be let go.
    bool Unblocked() const { return unblocked_; }

private:
    void Run() {
        const auto start = std::chrono::steady_clock::now();
        while (!stop_) {
            if (std::chrono::steady_clock::now() - start >= after_) {
                // Succeeds only while a reader has the fifo open (or waits in open).
                int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    unblocked_ = true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string path_;
    std::chrono::milliseconds after_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> unblocked_{false};
    std::thread thread_;  // last, so that it starts after everything it reads
};

}  // namespace testing_support
