/*
 * Implements the read-only file model. Construction decodes a sample from the start of the file to
 * detect the format, puts the text start past a 3-byte mark, and creates the line index over the
 * same descriptor. A row is found by reading back from an offset to the last break within its
 * chunk, then forward to the next break or chunk boundary; characters are decoded only for the row
 * asked for. Refresh rebuilds the index with the new length, TextOf decodes a range with the
 * detected format, and HexRow formats one dump line of bytes.
 */
#include "editor/FileTextModel.h"

#include <algorithm>
#include <utility>

#include "editor/HexDump.h"

namespace quorvane {

namespace {

// A UTF-8 continuation byte has the form 10xxxxxx; ByteAt gives -1 past the end, which never
// counts.
bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

// The start of the file cut where no UTF-8 sequence or CR LF is split, so
// that the sample decides the encoding as the whole text would.
std::string_view CompleteSample(std::string_view sample, bool wholeFile) {
    if (wholeFile) return sample;
    std::size_t cut = sample.size();
    // Looks at up to three trailing bytes: continuation bytes are passed over and a lead byte,
    // 0xC0 or above, moves the cut before it, dropping its sequence, while an ASCII byte ends the
    // look. A sample ending E2 82 is cut before the E2.
    for (std::size_t back = 1; back <= 3 && back <= sample.size(); ++back) {
        const auto byte = static_cast<unsigned char>(sample[sample.size() - back]);
        if (byte >= 0xC0) cut = sample.size() - back;
        if (byte < 0x80 || byte >= 0xC0) break;
    }
    sample = sample.substr(0, cut);
    // A final CR may be the first half of a CR LF whose LF lies past the sample, so it is dropped.
    if (!sample.empty() && sample.back() == '\r') sample.remove_suffix(1);
    return sample;
}

}  // namespace

std::unique_ptr<FileTextModel> FileTextModel::Open(const std::string& path, int& error) {
    RegularFile file = OpenRegularFile(path, FinalLink::Follow);
    error = file.Error();
    if (!file.IsOpen()) return nullptr;
    return std::make_unique<FileTextModel>(std::move(file));
}

FileTextModel::FileTextModel(RegularFile file) : bytes_(std::move(file)) {
    const std::string sample = bytes_.ReadString(0, kDetectionSample);
    // When the sample holds the whole file it is decoded uncut.
    format_ = TextFileCodec::Decode(CompleteSample(sample, sample.size() >= Length())).format;
    textStart_ = format_.byteOrderMark ? 3 : 0;
    index_ = std::make_unique<FileLineIndex>(bytes_.Fd(), textStart_, Length(), BreakByte());
}

void FileTextModel::Refresh() {
    // The old index is destroyed first, which stops and joins its scanning thread before the cache
    // takes the new length.
    index_.reset();
    bytes_.Refresh();
    // The min keeps the text start inside a file cut shorter than its byte-order mark.
    index_ = std::make_unique<FileLineIndex>(bytes_.Fd(), std::min(textStart_, Length()), Length(), BreakByte());
}

std::uint64_t FileTextModel::ChunkBoundary(std::uint64_t k) {
    std::uint64_t at = textStart_ + k * kRowChunk;
    // Boundary k lies at textStart_ + k * kRowChunk; in UTF-8 it moves past up to three
    // continuation bytes so that no row starts inside a character. Boundary 0 is the text start
    // itself.
    if (k == 0 || format_.encoding != TextEncoding::Utf8) return at;
    for (int step = 0; step < 3 && IsContinuation(bytes_.ByteAt(at)); ++step) ++at;
    return at;
}

std::uint64_t FileTextModel::ChunkStartAtOrBefore(std::uint64_t offset) {
    std::uint64_t k = (offset - textStart_) / kRowChunk;
    std::uint64_t boundary = ChunkBoundary(k);
    // A boundary moved forward can pass offset, which then belongs to the chunk before: if the
    // byte at textStart_ + 16384 is a continuation, boundary 1 moves to 16385, and that offset
    // gets chunk 0's start.
    return boundary > offset ? ChunkBoundary(k - 1) : boundary;
}

FileRow FileTextModel::RowAt(std::uint64_t offset) {
    const std::uint64_t length = Length();
    offset = std::clamp(offset, std::min(textStart_, length), length);
    const std::uint64_t chunkStart = ChunkStartAtOrBefore(offset);
    const char breakByte = BreakByte();
    const std::string before = bytes_.ReadString(chunkStart, static_cast<std::size_t>(offset - chunkStart));
    // The row starts after the last break between the chunk start and offset, or at the chunk
    // start, so the backward read never exceeds one chunk.
    const std::size_t lastBreak = before.rfind(breakByte);
    FileRow row;
    row.start = lastBreak == std::string::npos ? chunkStart : chunkStart + lastBreak + 1;
    // The forward read stops at the next chunk boundary, so a row ends at a break or at that
    // boundary, whichever comes first.
    const std::uint64_t limit = std::min(length, ChunkBoundary((row.start - textStart_) / kRowChunk + 1));
    const std::string bytes = bytes_.ReadString(row.start, static_cast<std::size_t>(limit - row.start));
    const std::size_t at = bytes.find(breakByte);
    if (at == std::string::npos) {
        row.end = row.next = row.start + bytes.size();
        return row;
    }
    row.next = row.start + at + 1;
    // In CR LF text the CR before the LF is left out of the shown bytes, while next still skips
    // both.
    const bool crBeforeLf = format_.lineEnd == LineEndStyle::Crlf && at > 0 && bytes[at - 1] == '\r';
    row.end = row.start + at - (crBeforeLf ? 1 : 0);
    return row;
}

ShownRow FileTextModel::DecodeRow(const FileRow& row) {
    const std::string bytes = bytes_.ReadString(row.start, static_cast<std::size_t>(row.end - row.start));
    ShownRow shown;
    shown.chars.reserve(bytes.size());
    shown.byteOffsets.reserve(bytes.size() + 1);
    const bool utf8 = format_.encoding == TextEncoding::Utf8;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::size_t length = utf8 ? Utf8SequenceLength(bytes, i) : 1;
        char32_t code = byte;
        // Invalid bytes, and in a text that keeps them the file's own escape
        // characters, show byte by byte as escape characters, as when loaded.
        const bool ownEscape = format_.keepsInvalidBytes && length == 3 && byte == 0xEE &&
                               (static_cast<unsigned char>(bytes[i + 1]) & 0xFE) == 0xBE;
        if (utf8 && (length == 0 || ownEscape)) {
            // An invalid byte, length 0, shows as 0xEF00 plus the byte: 0x80 becomes U+EF80.
            code = 0xEF00 + byte;
            length = 1;
        } else if (length > 1) {
            // The lead byte keeps its low 7 - length bits and each continuation adds 6: for E2 82
            // AC, E2 & 0x0F is 2, then 0x82, then 0x20AC.
            code = byte & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        shown.chars.push_back(code);
        shown.byteOffsets.push_back(static_cast<std::uint32_t>(i));
        i += length;
    }
    // The extra entry holds the row's byte length, so character i spans byteOffsets[i] to
    // byteOffsets[i + 1].
    shown.byteOffsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    return shown;
}

std::string FileTextModel::TextOf(std::uint64_t start, std::uint64_t end) {
    // The range is clamped to the text, so bytes of the mark and bytes past the end are never
    // decoded.
    start = std::max(start, std::min(textStart_, Length()));
    end = std::min(end, Length());
    if (end <= start) return {};
    return TextFileCodec::DecodeAs(bytes_.ReadString(start, static_cast<std::size_t>(end - start)), format_);
}

std::uint64_t FileTextModel::HexRowCount() const {
    // Rounds up, so a partial last line of bytes still gets a row.
    return (Length() + kHexDumpBytesPerLine - 1) / kHexDumpBytesPerLine;
}

std::string FileTextModel::HexRow(std::uint64_t row) {
    const std::string bytes = bytes_.ReadString(row * kHexDumpBytesPerLine, kHexDumpBytesPerLine);
    if (bytes.empty()) return {};
    std::string line;
    AppendHexDumpLine(line, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), HexDumpLineEnd::Lf);
    // Removes the LF line end the dump appends.
    line.pop_back();
    return line;
}

}  // namespace quorvane
