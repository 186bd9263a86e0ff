/*
 * Turns a file's bytes into hex dump text. Each line shows up to kHexDumpBytesPerLine bytes as hex
 * pairs, followed by the same bytes as characters, and ends in LF or CRLF. ConvertFileToHexDump
 * opens the file under a wait cursor, ConvertToHexDump wraps the work in status progress, and
 * Convert reads block by block into one reused buffer. Each block is formatted line by line
 * through AppendBlock and AppendHexDumpLine. The whole output is reserved up front from
 * HexDumpTextLength, so a dump too large to allocate aborts before reading. Read errors and Esc
 * abort with no text.
 */
#include "editor/HexDump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <vector>

#include "editor/ByteFileReader.h"
#include "core/UserPort.h"

namespace quorvane {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Bytes 0x20 through 0x7F show as themselves and all others as a dot, so 0x41 gives 'A' and 0x0A
// gives '.'.
char PrintableOrDot(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.';
}

// Fills the block as far as the file gives bytes; -1 on a read error.
std::ptrdiff_t ReadBlock(ByteFileReader& file, std::uint8_t* buffer, std::size_t size) {
    // Read may return less than asked, so the loop continues until the block is full or a zero
    // read ends the file.
    std::size_t filled = 0;
    while (filled < size) {
        const std::ptrdiff_t got = file.Read(buffer + filled, size - filled);
        if (got < 0) return -1;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(filled);
}

// Formats one block; false when Esc was pressed.
bool AppendBlock(std::string& out, const std::uint8_t* block, std::size_t size, UserPort& port,
                 ProgressAccumulator& progress, HexDumpLineEnd lineEnd) {
    // Each line counts as one progress item, and a block whose size is not a multiple of the line
    // width ends in a short line.
    for (std::size_t at = 0; at < size; at += kHexDumpBytesPerLine) {
        progress.ItemDone();
        AppendHexDumpLine(out, block + at, std::min(kHexDumpBytesPerLine, size - at), lineEnd);
        if (port.PollEscape()) return false;
    }
    return true;
}

HexDumpResult Convert(ByteFileReader& file, UserPort& port, HexDumpLineEnd lineEnd) {
    const std::uint64_t length = file.Length();
    // The buffer is never larger than the file, so small files do not allocate a full block.
    const std::size_t blockSize = static_cast<std::size_t>(std::min<std::uint64_t>(length, kHexDumpBlockSize));
    std::string out;
    std::vector<std::uint8_t> block;
    try {
        out.reserve(static_cast<std::size_t>(HexDumpTextLength(length, lineEnd)));
        block.resize(blockSize);
    } catch (const std::bad_alloc&) {
        return {HexDumpStatus::Aborted, {}};
    } catch (const std::length_error&) {
        return {HexDumpStatus::Aborted, {}};
    }
    // The progress total is the line count, with a fractional part for a partial last line.
    ProgressAccumulator progress(port, static_cast<double>(length) / kHexDumpBytesPerLine);
    std::uint64_t done = 0;
    while (done < length) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, length - done));
        const std::ptrdiff_t got = ReadBlock(file, block.data(), want);
        if (got < 0) return {HexDumpStatus::Aborted, {}};
        if (got == 0) break;  // the file became shorter: dump what was there
        if (!AppendBlock(out, block.data(), static_cast<std::size_t>(got), port, progress, lineEnd))
            return {HexDumpStatus::Aborted, {}};
        done += static_cast<std::uint64_t>(got);
        // A short read means the file ended early, so no further read is attempted.
        if (static_cast<std::size_t>(got) < want) break;
    }
    // A file that yielded no bytes reports NothingToConvert rather than an empty conversion.
    if (out.empty()) return {HexDumpStatus::NothingToConvert, {}};
    return {HexDumpStatus::Converted, std::move(out)};
}

}  // namespace

void AppendHexDumpLine(std::string& out, const std::uint8_t* bytes, std::size_t count, HexDumpLineEnd lineEnd) {
    count = std::min(count, kHexDumpBytesPerLine);
    std::array<char, kHexDumpFullLineLength> line;
    char* hex = line.data();
    // Every slot is written, blank when past count, so the character column always starts at
    // kHexDumpHexPartLength; an extra space after each fourth byte separates groups.
    for (std::size_t slot = 0; slot < kHexDumpBytesPerLine; ++slot) {
        if (slot < count) {
            *hex++ = kHexDigits[bytes[slot] >> 4];
            *hex++ = kHexDigits[bytes[slot] & 0x0F];
        } else {
            *hex++ = ' ';
            *hex++ = ' ';
        }
        *hex++ = ' ';
        if (slot % 4 == 3) *hex++ = ' ';
    }
    char* chars = line.data() + kHexDumpHexPartLength;
    for (std::size_t i = 0; i < count; ++i) *chars++ = PrintableOrDot(bytes[i]);
    if (lineEnd == HexDumpLineEnd::CrLf) *chars++ = '\r';
    *chars++ = '\n';
    // Only the written characters are appended, so a short last line is padded in the hex part but
    // not after its characters.
    out.append(line.data(), static_cast<std::size_t>(chars - line.data()));
}

std::string HexDumpOffsetText(std::uint64_t zeroBasedLine) {
    char text[32];
    // The offset is the line number times the bytes per line, printed with at least six uppercase
    // hex digits.
    std::snprintf(text, sizeof text, "Off=0x%06llX",
                  static_cast<unsigned long long>(zeroBasedLine * kHexDumpBytesPerLine));
    return text;
}

std::uint64_t HexDumpTextLength(std::uint64_t length, HexDumpLineEnd lineEnd) {
    const std::uint64_t lineEndLength = lineEnd == HexDumpLineEnd::CrLf ? 2 : 1;
    const std::uint64_t fullLines = length / kHexDumpBytesPerLine;
    const std::uint64_t rest = length % kHexDumpBytesPerLine;
    // Each full line costs the hex part, one character per byte and the line end. A partial line
    // costs the padded hex part plus only its remaining bytes, matching AppendHexDumpLine.
    std::uint64_t total = fullLines * (kHexDumpHexPartLength + kHexDumpBytesPerLine + lineEndLength);
    if (rest > 0) total += kHexDumpHexPartLength + rest + lineEndLength;
    return total;
}

HexDumpResult ConvertToHexDump(ByteFileReader& file, UserPort& port, HexDumpLineEnd lineEnd) {
    // An empty file returns before any progress is shown.
    if (file.Length() == 0) return {HexDumpStatus::NothingToConvert, {}};
    port.BeginStatusProgress("Converting... (ESC to abort)");
    HexDumpResult result = Convert(file, port, lineEnd);
    port.EndStatusProgress();
    return result;
}

HexDumpResult ConvertFileToHexDump(const std::string& path, UserPort& port, HexDumpLineEnd lineEnd) {
    std::unique_ptr<ByteFileReader> file = ByteFileReader::Open(path);
    // A file that cannot be opened is reported the same way as an empty one.
    if (!file) return {HexDumpStatus::NothingToConvert, {}};
    WaitCursor wait(port);
    return ConvertToHexDump(*file, port, lineEnd);
}

}  // namespace quorvane
