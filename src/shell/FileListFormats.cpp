/*
 * Encodes and decodes lists of files as file URIs, as the GNOME clipboard form and as plain text.
 * PathToUri percent-encodes every byte outside a small unreserved set. UriToPath reverses that
 * with PercentDecode and accepts only local, absolute paths with no NUL byte. Lines splits the
 * decoders' input on LF and drops a trailing CR, so CR LF and LF lists read alike.
 */
#include "shell/FileListFormats.h"

namespace quorvane {
namespace {

constexpr std::string_view kFileScheme = "file://";

// '/' counts as unreserved so separators stay literal. Every other byte outside letters, digits
// and -._~ is escaped, and so is every byte of 128 and up.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A '%' needs two characters after it, so "ab%4" fails the whole decode rather than
        // keeping the '%' literally.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "%20" gives 2*16+0 = 32, a space.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// A final newline ends the loop without adding an empty last line, but empty lines in between stay
// as empty views: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::string FileListFormats::PathToUri(std::string_view path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri(kFileScheme);
    for (unsigned char c : path) {
        if (IsUnreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // For example, byte 0xE9 gives 0xE9>>4 = 14 and 0xE9&15 = 9, so "%E9".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::optional<std::string> FileListFormats::UriToPath(std::string_view uri) {
    std::string_view rest;
    if (uri.substr(0, kFileScheme.size()) == kFileScheme) {
        rest = uri.substr(kFileScheme.size());
        std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;  // another machine's file
        rest.remove_prefix(slash);
    } else if (uri.substr(0, 6) == "file:/") {
        rest = uri.substr(5);
    } else {
        return std::nullopt;
    }
    std::optional<std::string> path = PercentDecode(rest);
    // An escaped NUL would end the path early in the C file calls, so such a URI is refused, as is
    // a result that is empty or relative.
    if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos) return std::nullopt;
    return path;
}

std::string FileListFormats::EncodeUriList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths) list += PathToUri(path) + "\r\n";
    return list;
}

std::vector<std::string> FileListFormats::DecodeUriList(std::string_view bytes) {
    std::vector<std::string> paths;
    for (std::string_view line : Lines(bytes)) {
        // '#' lines are comments in text/uri-list. A URI that is not a local file is dropped
        // without an error.
        if (line.empty() || line.front() == '#') continue;
        if (std::optional<std::string> path = UriToPath(line)) paths.push_back(std::move(*path));
    }
    return paths;
}

std::string FileListFormats::EncodeGnomeCopiedFiles(const std::vector<std::string>& paths, bool cut) {
    std::string text = cut ? "cut" : "copy";
    for (const std::string& path : paths) text += "\n" + PathToUri(path);
    return text;
}

std::optional<std::pair<int, std::vector<std::string>>> FileListFormats::DecodeGnomeCopiedFiles(std::string_view bytes) {
    std::vector<std::string_view> lines = Lines(bytes);
    // Empty input has no header line. A header other than exactly "cut" or "copy" also makes the
    // whole entry malformed.
    if (lines.empty()) return std::nullopt;
    int effect = 0;
    if (lines[0] == "cut")
        effect = kEffectMove;
    else if (lines[0] == "copy")
        effect = kEffectCopy;
    else
        return std::nullopt;
    std::vector<std::string> paths;
    // Paths start on the second line, and bad URIs there are skipped. A valid header with no good
    // paths still returns its effect with an empty list.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (std::optional<std::string> path = UriToPath(lines[i])) paths.push_back(std::move(*path));
    return std::make_pair(effect, std::move(paths));
}

std::string FileListFormats::EncodePlainText(const std::vector<std::string>& paths) {
    std::string text;
    // Newlines go only between paths, with none after the last.
    for (std::size_t i = 0; i < paths.size(); ++i) text += (i ? "\n" : "") + paths[i];
    return text;
}

// 0 gives copy and 4 gives link. kCutEffect 6 drops the link bit to 2 (move), and kCopyEffect 5
// drops it to 1 (copy). 3 or 7 leave copy|move, which gives copy.
int FileListFormats::OperationFromPreferredEffect(int preferredEffect) {
    if (preferredEffect == 0) return kEffectCopy;
    int operation = preferredEffect == kEffectLink ? kEffectLink : preferredEffect & ~kEffectLink;
    if (operation == (kEffectCopy | kEffectMove)) return kEffectCopy;
    return operation;
}

}  // namespace quorvane
