/*
 * Makes on-disk copies of virtual items. OfVirtualItem picks the source: a location starting with
 * "/" is read through an archive member stream, anything else as a trash data file read whole into
 * memory. It then hands a reader over that source to Make, which creates a fresh file in the
 * temporary folder and fills it through Fill. Make then stores the path in the item's extras and
 * registers it with TemporaryFiles. A later call returns that stored path instead of copying
 * again, and a failed copy removes its partial file.
 */
#include "panes/TemporaryCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/TemporaryFiles.h"
#include "panes/PaneItem.h"
#include "shell/ArchiveFolderProvider.h"
#include "shell/ArchiveMemberStream.h"
#include "shell/CopyNames.h"
#include "shell/FileContents.h"
#include "shell/RegularFile.h"
#include "shell/TrashFolderProvider.h"

namespace quorvane {
namespace {

// The length counts the dot. An extension longer than this is kept as part of the stem.
constexpr std::size_t kLongestKeptExtension = 32;

// Writes up to size bytes from read into fd in kBlockSize pieces; size 70000 reads 32768, 32768,
// then 4464. A reader that ends early still counts as success, so the file can be shorter than the
// item. A negative read or a failed write fails the whole copy.
bool Fill(int fd, std::uint64_t size, const TemporaryCopy::ContentsReader& read) {
    std::vector<char> block(TemporaryCopy::kBlockSize);
    std::uint64_t done = 0;
    while (done < size) {
        std::size_t want = std::size_t(std::min<std::uint64_t>(block.size(), size - done));
        long long got = read(block.data(), want);
        if (got < 0) return false;
        if (got == 0) break;  // the stream ended early: keep what came
        if (WriteAll(fd, std::string_view(block.data(), std::size_t(got))) != 0) return false;
        done += std::uint64_t(got);
    }
    return true;
}

}  // namespace

// One counter for all calls in the run. It starts at 0 and each call takes the next value.
std::uint32_t TemporaryCopy::NextCounter() {
    static std::uint32_t counter = 0;
    return counter++;
}

// Keeps only the last path element and prefixes it with the counter as eight hex digits. CopyNames
// then fits stem and extension to the name length. Counter 10 and "docs/report.txt" give stem
// "QuorvaneTMP_0000000a_report" and extension ".txt".
std::string TemporaryCopy::NameFor(std::uint32_t counter, const std::string& itemName) {
    std::size_t slash = itemName.rfind('/');
    std::string base = slash == std::string::npos ? itemName : itemName.substr(slash + 1);
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "QuorvaneTMP_%08x_", counter);
    // A long name loses the end of its stem, never its extension: the copy
    // must fit in a name and still open with the program for its type.
    std::size_t dot = base.rfind('.');
    // A base with no dot, a leading dot such as ".profile", or an over-long extension gets an
    // empty extension, so the whole base is stem.
    if (dot == std::string::npos || dot == 0 || base.size() - dot > kLongestKeptExtension) dot = base.size();
    return CopyNames::FitToNameLength(prefix + base.substr(0, dot), base.substr(dot));
}

std::optional<std::string> TemporaryCopy::Make(PaneItem& item, std::uint64_t maxExtractSize, const ContentsReader& read) {
    // An existing copy is returned as it is, without checking the size limit again.
    if (item.extras && !item.extras->tempFile.empty()) return item.extras->tempFile;
    if (item.size > maxExtractSize) return std::nullopt;
    std::string base = item.DisplayName();
    // An empty, "." or ".." name cannot serve as a file name, so "item" is used instead.
    if (base.empty() || base == "." || base == "..") base = "item";
    std::string path = TemporaryFiles::Folder() + "/" + NameFor(NextCounter(), base);
    // O_EXCL with O_NOFOLLOW makes open fail when the name already exists or is a symbolic link,
    // so no existing file is reused. Mode 0600 restricts the file to its owner.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    bool filled = Fill(fd, item.size, read);
    // A failing close also fails the copy, since write errors can first be reported there.
    if (::close(fd) != 0) filled = false;
    // The partial file is removed before returning, so it is never recorded on the item or
    // registered.
    if (!filled) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    // The path is stored on the item before registration, so the checks at the top of Make and
    // OfVirtualItem return it on the next call.
    item.Extras().tempFile = path;
    TemporaryFiles::Instance().Register(path);
    return path;
}

std::optional<std::string> TemporaryCopy::OfArchiveMember(PaneItem& item, std::uint64_t maxExtractSize) {
    std::optional<ArchiveLocation> member = SplitArchiveLocation(item.location);
    // No copy for a location that does not split into an archive and a non-empty member path, for
    // a folder, or for an item over the limit.
    if (!member || member->memberPath.empty() || item.IsFolder() || item.size > maxExtractSize) return std::nullopt;
    ArchiveMemberStream stream;
    if (!stream.Open(member->archivePath, member->memberPath)) return std::nullopt;
    // The reader captures stream by reference. Make uses it only during this call, while stream is
    // alive.
    return Make(item, maxExtractSize, [&](char* buffer, std::size_t size) { return stream.Read(buffer, size); });
}

std::optional<std::string> TemporaryCopy::OfVirtualItem(PaneItem& item, const GeneralSettings& general) {
    // A negative setting clamps to 0, so only items of size 0 can be copied.
    const std::uint64_t maxExtractSize = std::uint64_t(std::max(general.nMaxExtractSize, 0));
    if (item.extras && !item.extras->tempFile.empty()) return item.extras->tempFile;
    if (!item.location.empty() && item.location[0] == '/') return OfArchiveMember(item, maxExtractSize);
    std::optional<std::string> dataFile = TrashFolderProvider::FilePathOf(item.location);
    if (!dataFile || item.IsFolder() || item.size > maxExtractSize) return std::nullopt;
    // Read through the regular-file check: nothing planted in the trash can block the reader.
    std::optional<std::string> contents = ReadFileContents(*dataFile, std::size_t(maxExtractSize));
    // The contents are read whole, limited to maxExtractSize bytes.
    if (!contents) return std::nullopt;
    std::size_t offset = 0;
    // Serves the in-memory contents in slices, advancing offset. At the end it returns 0, which
    // Fill takes as the stream's end.
    return Make(item, maxExtractSize, [&](char* buffer, std::size_t size) -> long long {
        // offset grows only by count, which never exceeds the bytes left, so the subtraction
        // cannot wrap.
        std::size_t count = std::min(size, contents->size() - offset);
        std::memcpy(buffer, contents->data() + offset, count);
        offset += count;
        return static_cast<long long>(count);
    });
}

}  // namespace quorvane
