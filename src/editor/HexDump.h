#pragma once
// The hexadecimal dump of a file as the viewer shows it: one line per 16
// bytes, "XX " per byte slot with an extra space after every fourth slot
// (52 characters in all, kept for a short last line), then the bytes
// 0x20..0x7F as themselves and others as ".", then CR LF.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane {

class ByteFileReader;
class UserPort;

inline constexpr std::size_t kHexDumpBytesPerLine = 16;
inline constexpr std::size_t kHexDumpHexPartLength = 52;
inline constexpr std::size_t kHexDumpFullLineLength = 70;
inline constexpr std::size_t kHexDumpBlockSize = 16384;

// The dump's line end: CR LF as the format has it; the text control takes
// "\n" as its line break, so the viewer asks for that.
enum class HexDumpLineEnd { CrLf, Lf };

// Appends the line for count (1..16) bytes.
void AppendHexDumpLine(std::string& out, const std::uint8_t* bytes, std::size_t count,
                       HexDumpLineEnd lineEnd = HexDumpLineEnd::CrLf);

// The status text for the line that holds a position: "Off=0x%06X" of line × 16.
std::string HexDumpOffsetText(std::uint64_t zeroBasedLine);

// The characters the dump of length bytes takes.
std::uint64_t HexDumpTextLength(std::uint64_t length, HexDumpLineEnd lineEnd = HexDumpLineEnd::CrLf);

enum class HexDumpStatus { Converted, NothingToConvert, Aborted };

struct HexDumpResult {
    HexDumpStatus status = HexDumpStatus::NothingToConvert;
    std::string text;  // the dump when Converted, else empty
};

// Reads the whole file in blocks and builds its dump in memory, with
// "Converting... (ESC to abort)" progress and an Esc poll per line. An empty
// file gives NothingToConvert; Esc, a read error or no memory give Aborted.
// A file that shrinks while read ends the dump with the bytes read so far.
HexDumpResult ConvertToHexDump(ByteFileReader& file, UserPort& port,
                               HexDumpLineEnd lineEnd = HexDumpLineEnd::CrLf);

// As above for a path; a path that cannot be opened gives NothingToConvert.
HexDumpResult ConvertFileToHexDump(const std::string& path, UserPort& port,
                                   HexDumpLineEnd lineEnd = HexDumpLineEnd::CrLf);

}  // namespace quorvane
