/*
 * Splits the table into lines and each line into blank-separated fields. It finds the "-"
 * separator after the six fixed fields, then takes device, root and mount point from before it and
 * type and source from after it, unescaping each text field.
 */
#include "shell/MountTableParser.h"

#include <cstddef>

namespace quorvane {
namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        // Runs of blanks give no empty fields, since a span of zero length is skipped.
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Fields: id, parent id, major:minor, root, mount point, options, optional
// fields..., "-", type, source, super options.
bool ParseLine(std::string_view line, MountTableEntry& entry) {
    std::vector<std::string_view> fields = SplitFields(line);
    constexpr std::size_t kFirstOptional = 6;
    std::size_t separator = kFirstOptional;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    // Example: with the separator at index 6, a line needs at least 9 fields, so that indexes 7
    // and 8 hold type and source. A line without "-" leaves separator at the field count and is
    // dropped too.
    if (separator + 2 >= fields.size()) return false;  // needs type and source after "-"
    entry.deviceNumber = std::string(fields[2]);
    entry.root = MountTableParser::Unescape(fields[3]);
    entry.mountPoint = MountTableParser::Unescape(fields[4]);
    entry.fileSystemType = MountTableParser::Unescape(fields[separator + 1]);
    entry.source = MountTableParser::Unescape(fields[separator + 2]);
    // A line whose mount point unescapes to nothing is dropped as well.
    return !entry.mountPoint.empty();
}

}  // namespace

std::vector<MountTableEntry> MountTableParser::Parse(std::string_view mountInfo) {
    std::vector<MountTableEntry> entries;
    std::size_t start = 0;
    while (start < mountInfo.size()) {
        std::size_t end = mountInfo.find('\n', start);
        if (end == std::string_view::npos) end = mountInfo.size();
        MountTableEntry entry;
        if (ParseLine(mountInfo.substr(start, end - start), entry)) entries.push_back(std::move(entry));
        // Lines end at '\n'; a last line without one is still parsed.
        start = end + 1;
    }
    return entries;
}

std::string MountTableParser::Unescape(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash needs three octal digits after it. Example: "\040" gives 32, a blank. A
        // value above 0xff, such as "\777" (511), leaves the backslash and the digits as ordinary
        // characters.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            if (value <= 0xff) {
                text += char(value);
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

}  // namespace quorvane
