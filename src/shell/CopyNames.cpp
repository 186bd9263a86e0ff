/*
 * Byte-level string helpers for copies and moves. They build collision and temporary names that
 * fit in NAME_MAX bytes, and split, join and compare slash-separated paths without touching the
 * file system. CollisionName relies on FitToNameLength for the length limit. The path helpers
 * first drop trailing slashes through WithoutTrailingSlash.
 */
#include "shell/CopyNames.h"

#include <limits.h>
#include <unistd.h>

namespace quorvane {
namespace {

constexpr std::size_t kLongestName = NAME_MAX;

}  // namespace

std::string CopyNames::FitToNameLength(std::string_view stem, std::string_view tail) {
    // When the tail alone reaches the limit, limit is 0 and the whole stem is dropped; the tail
    // itself is never cut.
    std::size_t limit = tail.size() < kLongestName ? kLongestName - tail.size() : 0;
    if (stem.size() > limit) {
        while (limit > 0 && (static_cast<unsigned char>(stem[limit]) & 0xC0) == 0x80) --limit;
        stem = stem.substr(0, limit);
    }
    return std::string(stem) + std::string(tail);
}

std::string CopyNames::CollisionName(std::string_view name, int attempt, bool isFolder) {
    std::size_t dot = isFolder ? std::string_view::npos : name.rfind('.');
    if (dot == 0) dot = std::string_view::npos;  // ".profile" has no extension
    std::string suffix = attempt <= 1 ? " (copy)" : " (copy " + std::to_string(attempt) + ")";
    // In a name too long for the suffix, an extension that leaves the stem no room is no extension.
    if (dot != std::string_view::npos && name.size() + suffix.size() > kLongestName &&
        name.size() - dot + suffix.size() > kLongestName / 2)
        dot = std::string_view::npos;
    std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    // A name near the length limit still gets a copy: its stem gives way to the suffix.
    return FitToNameLength(name.substr(0, dot), suffix + std::string(extension));
}

bool CopyNames::IsWithin(std::string_view path, std::string_view folder) {
    std::string cleanPath = WithoutTrailingSlash(path), cleanFolder = WithoutTrailingSlash(folder);
    // The root contains every absolute path, but no relative one.
    if (cleanFolder == "/") return !cleanPath.empty() && cleanPath[0] == '/';
    // A prefix match alone is not enough: "/a/bc" starts with "/a/b", but the next byte is 'c',
    // not '/'.
    if (cleanPath.compare(0, cleanFolder.size(), cleanFolder) != 0) return false;
    return cleanPath.size() == cleanFolder.size() || cleanPath[cleanFolder.size()] == '/';
}

std::string CopyNames::BaseName(std::string_view path) {
    std::string clean = WithoutTrailingSlash(path);
    std::size_t slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

std::string CopyNames::ParentOf(std::string_view path) {
    std::string clean = WithoutTrailingSlash(path);
    std::size_t slash = clean.rfind('/');
    if (slash == std::string::npos) return std::string();
    // "/x" gives "/", and a bare "x" gives "".
    return slash == 0 ? std::string("/") : clean.substr(0, slash);
}

std::string CopyNames::Join(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    // An empty folder also gets the slash, so Join("", "a") gives "/a".
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

std::string CopyNames::WithoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string CopyNames::TemporaryName(std::string_view name, unsigned serial) {
    // A 200-byte stem plus the dot, ".quorvane-", the process id and the serial stays below a
    // name's 255 bytes.
    constexpr std::size_t kLongestStem = 200;
    return "." + std::string(name.substr(0, kLongestStem)) + ".quorvane-" + std::to_string(::getpid()) + "-" +
           std::to_string(serial);
}

}  // namespace quorvane
