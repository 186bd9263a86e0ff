#pragma once
// The line index of a viewed file, built on a thread of its own in large
// chunks: a sparse list of checkpoints (every 64 lines, and at least every
// MiB inside long lines) giving the number of line breaks before an offset.
// Until the whole file is scanned, line numbers past the scanned part and the
// line count are estimated from the lines per byte seen so far.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quorvane {

class FileBlockCache;

struct LineIndexProgress {
    std::uint64_t scanned = 0;  // offset up to which breaks are counted
    std::uint64_t length = 0;
    bool complete = false;
};

class FileLineIndex {
public:
    static constexpr std::size_t kChunkSize = std::size_t{4} << 20;
    static constexpr std::uint64_t kLinesPerCheckpoint = 64;
    static constexpr std::uint64_t kBytesPerCheckpoint = std::uint64_t{1} << 20;

    // Counts breakByte in [textStart, length) of the file open as fd (the
    // descriptor stays the caller's and must outlive the index).
    FileLineIndex(int fd, std::uint64_t textStart, std::uint64_t length, char breakByte);
    ~FileLineIndex();
    FileLineIndex(const FileLineIndex&) = delete;
    FileLineIndex& operator=(const FileLineIndex&) = delete;

    // Starts the scanning thread (tests may scan in the calling thread instead).
    void Start();
    void ScanNow();
    LineIndexProgress Progress() const;
    // A search of the whole file in the foreground goes first: while paused
    // the scan waits between chunks.
    void SetPaused(bool paused) { paused_ = paused; }

    // Zero-based line of the line holding offset; exact (set through exact)
    // while offset lies in the scanned part, else an estimate.
    std::int64_t LineOf(std::uint64_t offset, FileBlockCache& bytes, bool* exact = nullptr) const;
    // The first offset of line, when the scan has reached it.
    std::optional<std::uint64_t> LineStart(std::int64_t line, FileBlockCache& bytes) const;
    // Lines of the file (the last one after the last break, maybe empty);
    // an estimate until complete.
    std::int64_t LineCount() const;
    // Whether the scanned part holds the character 1 (the non-text check).
    bool SawCharacterOne() const { return sawOne_; }

private:
    struct Checkpoint {
        std::uint64_t offset;
        std::uint64_t breaksBefore;
    };
    void Scan();
    Checkpoint CheckpointAtOrBefore(std::uint64_t offset) const;
    std::optional<Checkpoint> LastCheckpointBeforeLine(std::uint64_t line) const;
    std::uint64_t CountBreaks(FileBlockCache& bytes, std::uint64_t from, std::uint64_t to) const;

    const int fd_;
    const std::uint64_t textStart_;
    const std::uint64_t length_;
    const char breakByte_;
    mutable std::mutex mutex_;
    std::vector<Checkpoint> checkpoints_;  // guarded by mutex_
    std::atomic<std::uint64_t> scanned_;
    std::atomic<std::uint64_t> breaks_{0};
    std::atomic<bool> complete_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> sawOne_{false};
    std::atomic<bool> paused_{false};
    std::thread thread_;
};

}  // namespace quorvane
