/*
 * Builds the hostile-name fixture and compares folder trees byte for byte. MakeHostileFolder
 * creates regular files whose contents, size and modified time come from a hash of each name. It
 * then adds an inner folder, a deep chain, four looping links and a FIFO, recording each top-level
 * entry in order. SnapshotTree walks a tree through directory descriptors without following links,
 * and TreeDifferences compares two such maps. SubTree, Renamed and Without reshape an expected
 * snapshot into what a command should have left, and any failed system call throws runtime_error
 * naming the step.
 */
#include "HostileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "PrintableBytes.h"

namespace testing_support {
namespace {

constexpr std::size_t kDeepPathBytes = 4000;

// Regular files: name and mode. Contents and times follow from the name.
struct FileSpec {
    std::string name;
    mode_t mode;
};

std::vector<FileSpec> HostileFiles() {
    // The two spellings differ in bytes, so a file system that does not normalise keeps both as
    // separate files.
    const std::string nfc = "caf\xC3\xA9";   // é as one code point
    const std::string nfd = "cafe\xCC\x81";  // e and a combining acute accent
    std::string longUtf8;
    while (longUtf8.size() + 2 <= 254) longUtf8 += "\xC3\xA9";
    // Each é adds two bytes and the loop stops at 254, so the x brings the name to exactly 255
    // bytes.
    longUtf8 += "x";  // 255 bytes
    return {
        {"new\nline", 0644},
        {"tab\there", 0600},
        {"carriage\rreturn", 0755},
        {"invalid\xFF\xFE utf8\xC3", 0640},
        {"-rf", 0644},
        {"--help", 0644},
        {"~tilde", 0644},
        {"~", 0600},
        {"star*quest?[br]ack]", 0644},
        {"[a-z]", 0644},
        {"quote'double\"back\\slash", 0644},
        {"%s%n%x%%", 0644},
        {std::string(251, 'L') + ".txt", 0644},
        {longUtf8, 0644},
        {"Case", 0644},
        {"case", 0644},
        {"CASE", 0644},
        {nfc, 0644},
        {nfd, 0644},
        {"   ", 0644},
        {" leading and trailing ", 0644},
        {".hidden", 0644},
        {"$HOME;rm -rf x`id`", 0644},
        {"plain.txt", 0644},
    };
}

// Every failed step throws, so a broken fixture stops the test instead of leaving a half-made
// tree.
void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("hostile fixture: " + what);
}

std::uint64_t Fnv(const std::string& bytes) {
    // Each byte is folded in by xor and then multiply, so the same bytes always give the same
    // value; it seeds sizes, times and fill bytes, and labels data in Describe.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode, std::int64_t seconds) {
    // O_EXCL makes an existing name fail rather than be overwritten, e.g. on a case-folding file
    // system where Case and case collide.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Check(fd >= 0, "create " + PrintableBytes(path));
    Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    // fchmod after the write sets the exact mode, untouched by the umask, which only affects the
    // 0600 used at creation.
    Check(::fchmod(fd, mode) == 0, "chmod");
    // Access time gets whole seconds and modified time a nanosecond part, so a copy that keeps
    // only seconds shows up as changed.
    const timespec times[2] = {{seconds, 0}, {seconds, 123456789}};
    Check(::futimens(fd, times) == 0, "times");
    ::close(fd);
}

void MakeFile(const std::string& folder, const std::string& name, mode_t mode) {
    // The time is 1000000000 plus the hash mod 100000000 seconds, so it is fixed per name and lies
    // below 1100000000.
    WriteFile(folder + "/" + name, HostileContents(name), mode, 1000000000 + std::int64_t(Fnv(name) % 100000000));
}

// A chain of folders below folder whose last file's full path is kDeepPathBytes long.
std::string MakeDeepPath(const std::string& folder) {
    // Adds levels of about 202 bytes until the rest fits one name of at most 255 bytes. Example
    // with a 20-byte folder: the first rest is 4000-26=3974. Ten levels of 202 and nine of 203
    // leave relative at 3851 bytes and the rest at 127, so the file name is 127 f and the full
    // path 20+1+3851+1+127=4000.
    std::string relative = "deep";
    Check(::mkdir((folder + "/" + relative).c_str(), 0755) == 0, "deep");
    int level = 0;
    while (kDeepPathBytes - (folder.size() + 1 + relative.size() + 1) > 255) {
        relative += "/" + std::to_string(level++) + std::string(200, 'd');
        Check(::mkdir((folder + "/" + relative).c_str(), 0755) == 0, "deep level");
    }
    relative += "/" + std::string(kDeepPathBytes - (folder.size() + 1 + relative.size() + 1), 'f');
    // MakeFile gets the whole relative path as its name, so contents and time derive from it;
    // being over 200 bytes, it gets the large size.
    MakeFile(folder, relative, 0644);
    return relative;
}

std::string ReadAllFrom(int fd) {
    std::string bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(got));
    return bytes;
}

void SnapshotFolder(int folderFd, const std::string& prefix, TreeSnapshot& snapshot) {
    // fdopendir takes over folderFd, and the closedir at the end closes it, including the
    // descriptors opened for subfolders.
    DIR* dir = ::fdopendir(folderFd);
    Check(dir != nullptr, "opendir " + PrintableBytes(prefix));
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Names are gathered first, so the per-entry work, recursion included, runs after readdir is
    // done with this stream.
    for (const std::string& name : names) {
        struct stat status;
        Check(::fstatat(::dirfd(dir), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0, "stat");
        NodeState node;
        // Only permission, setuid, setgid and sticky bits are kept; the file type goes into type.
        node.mode = status.st_mode & 07777;
        const std::string path = prefix.empty() ? name : prefix + "/" + name;
        if (S_ISREG(status.st_mode)) {
            node.type = 'f';
            node.size = std::uint64_t(status.st_size);
            // Nanoseconds, so the 123456789 part set by WriteFile survives into the comparison.
            node.modifiedNs = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
            // O_NOFOLLOW fails if the entry was swapped for a link since fstatat saw a regular
            // file.
            const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            Check(fd >= 0, "open " + PrintableBytes(path));
            node.data = ReadAllFrom(fd);
            ::close(fd);
        } else if (S_ISLNK(status.st_mode)) {
            node.type = 'l';
            node.mode = 0;  // link modes mean nothing here
            node.modifiedNs = 0;  // nor do their times: copies make links anew
            char target[4096];
            // readlinkat adds no terminator, so length bounds the copy.
            const ssize_t length = ::readlinkat(::dirfd(dir), name.c_str(), target, sizeof target);
            Check(length >= 0, "readlink");
            node.data.assign(target, std::size_t(length));
        } else if (S_ISDIR(status.st_mode)) {
            node.type = 'd';
            const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            Check(fd >= 0, "open folder " + PrintableBytes(path));
            // Recursing with the path so far as prefix keys entries like "a/b/c"; the folder's own
            // node keeps size and time at zero.
            SnapshotFolder(fd, path, snapshot);
        } else if (S_ISFIFO(status.st_mode)) {
            node.type = 'p';
        }
        // Sockets, devices and other types are still recorded, with type '?'.
        snapshot[path] = node;
    }
    ::closedir(dir);
}

// True for name itself and anything under it; "ab" is not below "a" because the next byte must be
// '/'.
bool Below(const std::string& path, const std::string& name) {
    return path == name || (path.size() > name.size() && path.compare(0, name.size(), name) == 0 &&
                            path[name.size()] == '/');
}

std::string Describe(const NodeState& node) {
    // Contents appear only as their hash, so even a file of 150 KB stays one short line.
    return std::string(1, node.type) + " mode " + std::to_string(node.mode) + " size " + std::to_string(node.size) +
           " time " + std::to_string(node.modifiedNs) + " data#" + std::to_string(Fnv(node.data));
}

}  // namespace

std::string HostileContents(const std::string& name) {
    std::string bytes = "contents of " + name + "\n";
    // Mixed sizes: a few bytes to a few blocks, the long names past 64 KB.
    const std::uint64_t hash = Fnv(name);
    // Names over 200 bytes get 150000 to 154999 bytes, others fewer than 3000; when that size is
    // below the header line's length, the file is just the header.
    const std::size_t size = name.size() > 200 ? 150000 + hash % 5000 : hash % 3000;
    // Fill bytes cycle through 0 to 250 from a start set by the name, so two files of equal size
    // still differ.
    for (std::size_t index = 0; bytes.size() < size; ++index) bytes += static_cast<char>((hash + index * 7) % 251);
    return bytes;
}

std::vector<std::string> HostileFolder::Names() const {
    std::vector<std::string> names;
    for (const HostileEntry& entry : entries) names.push_back(entry.name);
    return names;
}

std::vector<std::string> HostileFolder::FileNames() const {
    std::vector<std::string> names;
    for (const HostileEntry& entry : entries)
        if (entry.kind == HostileKind::File) names.push_back(entry.name);
    return names;
}

HostileFolder MakeHostileFolder(const std::string& path) {
    HostileFolder folder{path, {}, {}};
    // Check on mkdir throws if path already exists.
    Check(::mkdir(path.c_str(), 0755) == 0, "mkdir " + path);
    for (const FileSpec& file : HostileFiles()) {
        MakeFile(path, file.name, file.mode);
        folder.entries.push_back({file.name, HostileKind::File});
    }
    // A folder of a hostile name with hostile names inside.
    const std::string inner = "folder\nwith -newline";
    Check(::mkdir((path + "/" + inner).c_str(), 0750) == 0, "inner folder");
    MakeFile(path + "/" + inner, "inner\ttab", 0644);
    MakeFile(path + "/" + inner, "-inner dash", 0600);
    folder.entries.push_back({inner, HostileKind::Folder});
    // Only the chain's top folder "deep" is listed as an entry; deepFile keeps the full relative
    // path.
    folder.deepFile = MakeDeepPath(path);
    folder.entries.push_back({"deep", HostileKind::Folder});
    // Link loops: one onto itself, a pair, and one back to its own folder.
    for (const auto& [name, target] : std::vector<std::pair<std::string, std::string>>{
             {"loop", "loop"}, {"ping", "pong"}, {"pong", "ping"}, {"cycle", "."}}) {
        // Targets are relative: "cycle" points back at the hostile folder, "loop" at itself,
        // "ping" and "pong" at each other, so none reaches a file.
        Check(::symlink(target.c_str(), (path + "/" + name).c_str()) == 0, "symlink");
        folder.entries.push_back({name, HostileKind::Link});
    }
    // The FIFO has no writer, so code that opens it for reading can block.
    Check(::mkfifo((path + "/fifo").c_str(), 0644) == 0, "fifo");
    folder.entries.push_back({"fifo", HostileKind::Fifo});
    return folder;
}

TreeSnapshot SnapshotTree(const std::string& root) {
    TreeSnapshot snapshot;
    // The root descriptor goes to SnapshotFolder, which closes it.
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(fd >= 0, "open root " + root);
    SnapshotFolder(fd, "", snapshot);
    return snapshot;
}

std::vector<std::string> TreeDifferences(const TreeSnapshot& expected, const TreeSnapshot& actual,
                                         CompareOptions options) {
    std::vector<std::string> differences;
    // Each expected path ends as lost, changed or matched; actual paths missing from expected then
    // count as unexpected, so a rename shows as one lost and one unexpected line.
    for (const auto& [path, node] : expected) {
        auto found = actual.find(path);
        if (found == actual.end()) {
            differences.push_back("lost: " + PrintableBytes(path));
            continue;
        }
        NodeState want = node, got = found->second;
        // Times and modes are zeroed on both copies rather than skipped, so the == still covers
        // every other field.
        if (!options.times) want.modifiedNs = got.modifiedNs = 0;
        if (!options.modes) want.mode = got.mode = 0;
        if (!(want == got))
            differences.push_back("changed: " + PrintableBytes(path) + ": " + Describe(want) + " became " + Describe(got));
    }
    for (const auto& [path, node] : actual)
        if (!expected.count(path)) differences.push_back("unexpected: " + PrintableBytes(path));
    return differences;
}

TreeSnapshot SubTree(const TreeSnapshot& snapshot, const std::string& name) {
    TreeSnapshot below;
    for (const auto& [path, node] : snapshot)
        if (Below(path, name) && path != name) below[path.substr(name.size() + 1)] = node;
    return below;
}

TreeSnapshot Renamed(const TreeSnapshot& snapshot, const std::string& from, const std::string& to) {
    TreeSnapshot renamed;
    // Only the leading name is swapped, e.g. from "a" to "b": "a/x" becomes "b/x" while "ab"
    // stays.
    for (const auto& [path, node] : snapshot) renamed[Below(path, from) ? to + path.substr(from.size()) : path] = node;
    return renamed;
}

TreeSnapshot Without(const TreeSnapshot& snapshot, const std::string& name) {
    TreeSnapshot rest;
    for (const auto& [path, node] : snapshot)
        if (!Below(path, name)) rest[path] = node;
    return rest;
}

}  // namespace testing_support
