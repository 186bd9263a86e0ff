/*
 * Builds and queries the line index. Scan reads chunks of kChunkSize with ReadAt from scanned_ on,
 * counts breakByte_, and publishes new checkpoints, breaks_ and scanned_ together under mutex_; it
 * runs on thread_ after Start, or in the caller after ScanNow, waits while paused_, and ends early
 * when stop_ is set by the destructor, which then joins the thread. Queries start from the nearest
 * checkpoint and count breaks through the caller's FileBlockCache; past scanned_ they extrapolate
 * from the breaks per byte seen so far.
 */
#include "editor/FileLineIndex.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "editor/FileBlockCache.h"

namespace quorvane {

FileLineIndex::FileLineIndex(int fd, std::uint64_t textStart, std::uint64_t length, char breakByte)
    : fd_(fd), textStart_(std::min(textStart, length)), length_(length), breakByte_(breakByte), scanned_(textStart_) {
    // The first checkpoint records zero breaks at the text start, so every lookup finds a
    // checkpoint at or before it.
    checkpoints_.push_back({textStart_, 0});
    if (textStart_ >= length_) complete_ = true;
}

FileLineIndex::~FileLineIndex() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void FileLineIndex::Start() {
    // A second Start while the thread runs, or after the scan completed, does nothing.
    if (!complete_ && !thread_.joinable()) thread_ = std::thread([this] { Scan(); });
}

void FileLineIndex::ScanNow() {
    if (!complete_) Scan();
}

void FileLineIndex::Scan() {
    std::vector<char> chunk(kChunkSize);
    std::vector<Checkpoint> found;
    // The scan works on local copies and publishes them once per chunk, so readers only ever see
    // whole chunks.
    std::uint64_t at = scanned_, breaks = breaks_;
    Checkpoint last = checkpoints_.back();
    while (at < length_ && !stop_) {
        if (paused_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, length_ - at));
        const std::size_t got = ReadAt(fd_, at, want, chunk.data());
        found.clear();
        // The check for byte 1 stops searching once one has been seen.
        if (!sawOne_ && std::memchr(chunk.data(), '\x01', got)) sawOne_ = true;
        for (const char* p = chunk.data(); p < chunk.data() + got;) {
            const char* hit = static_cast<const char*>(std::memchr(p, breakByte_, chunk.data() + got - p));
            const char* until = hit ? hit + 1 : chunk.data() + got;
            // A long line gets checkpoints inside it, so no count runs far.
            for (std::uint64_t next = last.offset + kBytesPerCheckpoint; next < at + (until - chunk.data());
                 next += kBytesPerCheckpoint)
                found.push_back(last = {next, breaks});
            if (!hit) break;
            ++breaks;
            const std::uint64_t lineStart = at + (until - chunk.data());
            // After kLinesPerCheckpoint breaks since the last checkpoint, one is placed at the
            // start of the next line: the 64th break from 0 puts one at the byte after it with
            // breaksBefore 64.
            if (breaks - last.breaksBefore >= kLinesPerCheckpoint) found.push_back(last = {lineStart, breaks});
            p = until;
        }
        at += got;
        {
            // Breaks and scanned offset change together, so that an estimate never mixes two chunks.
            std::lock_guard lock(mutex_);
            checkpoints_.insert(checkpoints_.end(), found.begin(), found.end());
            breaks_ = breaks;
            scanned_ = at;
        }
        // A short read ends the scan at what was read, which is still marked complete.
        if (got < want) break;  // the file became shorter: index what is there
    }
    // A scan ended by stop_ is left incomplete.
    if (!stop_) complete_ = true;
}

LineIndexProgress FileLineIndex::Progress() const { return {scanned_.load(), length_, complete_.load()}; }

FileLineIndex::Checkpoint FileLineIndex::CheckpointAtOrBefore(std::uint64_t offset) const {
    std::lock_guard lock(mutex_);
    auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                               [](std::uint64_t value, const Checkpoint& c) { return value < c.offset; });
    // upper_bound gives the first checkpoint past offset, so the one before it is the last at or
    // before; an offset before the first checkpoint falls back to that one.
    return it == checkpoints_.begin() ? checkpoints_.front() : *std::prev(it);
}

std::optional<FileLineIndex::Checkpoint> FileLineIndex::LastCheckpointBeforeLine(std::uint64_t line) const {
    std::lock_guard lock(mutex_);
    auto it = std::lower_bound(checkpoints_.begin(), checkpoints_.end(), line,
                               [](const Checkpoint& c, std::uint64_t value) { return c.breaksBefore < value; });
    if (it == checkpoints_.begin()) return std::nullopt;
    return *std::prev(it);
}

std::uint64_t FileLineIndex::CountBreaks(FileBlockCache& bytes, std::uint64_t from, std::uint64_t to) const {
    // A range whose end lies before its start reads nothing and counts 0.
    std::string piece = bytes.ReadString(from, static_cast<std::size_t>(to - std::min(from, to)));
    return static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), breakByte_));
}

std::int64_t FileLineIndex::LineOf(std::uint64_t offset, FileBlockCache& bytes, bool* exact) const {
    std::uint64_t scanned = scanned_;
    // Offsets inside the scanned part, or any offset once the scan is complete, get the exact
    // count: the checkpoint's breaks plus those counted from it up to offset.
    const bool known = offset <= scanned || complete_;
    if (exact) *exact = known;
    if (known) {
        const Checkpoint c = CheckpointAtOrBefore(std::min(offset, scanned));
        return static_cast<std::int64_t>(c.breaksBefore + CountBreaks(bytes, c.offset, std::min(offset, scanned)));
    }
    std::uint64_t breaks = 0;
    {
        std::lock_guard lock(mutex_);
        breaks = breaks_;
        scanned = scanned_;
    }
    // The scan may have passed offset since the first read of scanned_; then the exact path is
    // taken after all.
    if (offset <= scanned) return LineOf(offset, bytes, exact);
    const double perByte = scanned > textStart_ ? double(breaks) / double(scanned - textStart_) : 0.0;
    return static_cast<std::int64_t>(breaks + static_cast<std::uint64_t>(perByte * double(offset - scanned)));
}

std::optional<std::uint64_t> FileLineIndex::LineStart(std::int64_t line, FileBlockCache& bytes) const {
    if (line <= 0) return textStart_;
    const std::uint64_t wanted = static_cast<std::uint64_t>(line);
    // A line beyond the breaks counted so far has no known start yet.
    if (wanted > breaks_) return std::nullopt;
    std::optional<Checkpoint> c = LastCheckpointBeforeLine(wanted);
    if (!c) return std::nullopt;
    // The wanted break lies between this checkpoint and the next one.
    std::uint64_t breaks = c->breaksBefore;
    std::string piece;
    // Reads forward in pieces of at most kBytesPerCheckpoint, counting breaks until the wanted
    // one; the line starts at the byte after it.
    for (std::uint64_t at = c->offset; at < scanned_; at += piece.size()) {
        piece = bytes.ReadString(at, static_cast<std::size_t>(std::min<std::uint64_t>(kBytesPerCheckpoint, scanned_ - at)));
        if (piece.empty()) break;
        for (std::size_t i = 0; i < piece.size(); ++i)
            if (piece[i] == breakByte_ && ++breaks == wanted) return at + i + 1;
    }
    return std::nullopt;
}

std::int64_t FileLineIndex::LineCount() const {
    std::uint64_t breaks = 0, scanned = 0;
    {
        std::lock_guard lock(mutex_);
        breaks = breaks_;
        scanned = scanned_;
    }
    if (complete_ || scanned >= length_) return static_cast<std::int64_t>(breaks + 1);
    const double perByte = scanned > textStart_ ? double(breaks) / double(scanned - textStart_) : 0.0;
    // The unscanned rest is estimated at the same rate: 1000 breaks in 100000 bytes with 200000
    // bytes left gives 1000 + 1 + 2000 lines.
    return static_cast<std::int64_t>(breaks + 1 + static_cast<std::uint64_t>(perByte * double(length_ - scanned)));
}

}  // namespace quorvane
