#pragma once
// A file shown read-only without loading it: the bytes come from a block
// cache, the encoding and line-end style are detected from the start of the
// file as the loader detects them for a whole file, and a line is decoded
// only when it is shown. Offsets are byte offsets into the file (64 bits).
//
// Rows: a line of the file is one row, except that a very long line is cut
// into rows at fixed offsets (every kRowChunk bytes, moved past a UTF-8
// continuation), so that finding the row of any offset scans a bounded
// number of bytes backward and forward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/FileBlockCache.h"
#include "editor/FileLineIndex.h"
#include "editor/TextFileFormat.h"

namespace quorvane {

// One row of the file: bytes [start, end) are shown; next is the start of the
// row after it (past the line break, if the row ends with one).
struct FileRow {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t next = 0;
    bool operator==(const FileRow&) const = default;
};

// A decoded row: its characters (code points; a CR that is no line break
// stays U+000D) and for each the byte offset of its first byte in the row,
// with one more entry for the end.
struct ShownRow {
    std::u32string chars;
    std::vector<std::uint32_t> byteOffsets;
};

class FileTextModel {
public:
    static constexpr std::uint64_t kRowChunk = 16384;
    static constexpr std::size_t kDetectionSample = 65536;

    // Opens through the regular-file check; nullptr with error (an errno or
    // kNotRegularFile) when the file cannot be viewed.
    static std::unique_ptr<FileTextModel> Open(const std::string& path, int& error);
    FileTextModel(RegularFile file);

    std::uint64_t Length() const { return bytes_.Length(); }
    // Where the text begins (after a byte-order mark).
    std::uint64_t TextStart() const { return textStart_; }
    const TextFileFormat& Format() const { return format_; }
    char BreakByte() const { return format_.lineEnd == LineEndStyle::Cr ? '\r' : '\n'; }
    FileBlockCache& Bytes() { return bytes_; }
    FileLineIndex& Index() { return *index_; }

    // Starts indexing lines on the background thread.
    void StartIndexing() { index_->Start(); }
    // Takes the file's present length (grown or cut short) and indexes anew.
    void Refresh();

    // The row holding offset (clamped to the text).
    FileRow RowAt(std::uint64_t offset);
    bool IsLastRow(const FileRow& row) const { return row.end >= Length() && row.next == row.end; }
    FileRow RowBefore(const FileRow& row) { return row.start > textStart_ ? RowAt(row.start - 1) : row; }
    FileRow RowAfter(const FileRow& row) { return IsLastRow(row) ? row : RowAt(row.next); }
    ShownRow DecodeRow(const FileRow& row);
    // The text of [start, end) as UTF-8 with "\n" line breaks (copying, saving).
    std::string TextOf(std::uint64_t start, std::uint64_t end);

    // The hex dump row r: bytes [16r, 16r + 16) in the dump's line format,
    // without a line end; rows = ceil(length / 16).
    std::uint64_t HexRowCount() const;
    std::string HexRow(std::uint64_t row);

private:
    std::uint64_t ChunkBoundary(std::uint64_t k);
    std::uint64_t ChunkStartAtOrBefore(std::uint64_t offset);

    FileBlockCache bytes_;
    TextFileFormat format_;
    std::uint64_t textStart_ = 0;
    std::unique_ptr<FileLineIndex> index_;
};

}  // namespace quorvane
