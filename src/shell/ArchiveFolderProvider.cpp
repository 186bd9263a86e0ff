/*
 * Presents the inside of an archive as read-only folders. A location is split into an archive file
 * and a member path by finding its longest existing prefix. Listings come from ArchiveListingCache
 * and are used only when they mark the file as an archive. Bind and Enumerate build folders and
 * items from the listing. ProblemOf turns the listing's error or its count of unsafe members into
 * a message for the user.
 */
#include "shell/ArchiveFolderProvider.h"

#include <sys/stat.h>

#include <cerrno>

#include "shell/ArchiveListingCache.h"
#include "shell/CopyNames.h"
#include "shell/FileSystemFolderProvider.h"

namespace quorvane {
namespace {

// Items inside an archive can be copied out; the archive is never changed.
constexpr std::uint32_t kMemberAttributes = attr::CanCopy;

ShellItem ItemOf(const ArchiveMember& member, const std::string& folderLocation) {
    ShellItem item;
    item.name = CopyNames::BaseName(member.path);
    // Each item's location is the folder's location joined with the member's last name.
    item.location = JoinPath(folderLocation, item.name);
    item.attributes = kMemberAttributes;
    if (member.IsFolder()) item.attributes |= attr::Folder | attr::Browsable;
    if (member.type == ArchiveMember::Type::SymbolicLink) item.attributes |= attr::Link;
    item.size = member.size;
    item.times = member.times;
    return item;
}

std::shared_ptr<const ArchiveListing> ArchiveListingOf(const std::string& archivePath) {
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingCache::Get(archivePath);
    // A listing for a file that is not an archive is treated as no listing.
    return listing && listing->isArchive ? listing : nullptr;
}

}  // namespace

std::optional<ArchiveLocation> SplitArchiveLocation(const std::string& location) {
    if (location.empty() || location[0] != '/') return std::nullopt;
    std::string path = NormalizePath(location);
    // The walk climbs from the whole path toward "/". ENOENT and ENOTDIR mean this prefix does not
    // exist, so the walk moves one level up. For "/home/u/src.zip/docs", the full path fails with
    // ENOTDIR, and "/home/u/src.zip" is a regular file, so it splits into that file and "docs".
    for (std::string prefix = path; !prefix.empty() && prefix != "/"; prefix = ParentPath(prefix)) {
        struct stat status;
        if (::stat(prefix.c_str(), &status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            // Any other stat failure gives no location.
            return std::nullopt;
        }
        // The first existing prefix must be a regular file, so a path into a plain folder is not
        // an archive location.
        if (!S_ISREG(status.st_mode)) return std::nullopt;
        std::string member = prefix.size() < path.size() ? path.substr(prefix.size() + 1) : std::string();
        return ArchiveLocation{prefix, member};
    }
    return std::nullopt;
}

std::string JoinArchiveLocation(const std::string& archivePath, const std::string& memberPath) {
    // An empty member path gives the archive path unchanged.
    return memberPath.empty() ? archivePath : JoinPath(archivePath, memberPath);
}

bool ArchiveFolderProvider::Handles(const std::string& location) const {
    return SplitArchiveLocation(location).has_value();
}

bool ArchiveFolderProvider::IsArchiveFile(const std::string& path) {
    std::optional<ArchiveLocation> split = SplitArchiveLocation(path);
    // Only the file's own path counts, and only when its listing says it is an archive.
    return split && split->memberPath.empty() && ArchiveListingOf(split->archivePath);
}

std::optional<bool> ArchiveFolderProvider::MemberIsFolder(const std::string& location) {
    std::optional<ArchiveLocation> split = SplitArchiveLocation(location);
    if (!split || split->memberPath.empty()) return std::nullopt;
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingOf(split->archivePath);
    const ArchiveMember* member = listing ? listing->Find(split->memberPath) : nullptr;
    if (!member) return std::nullopt;
    return member->IsFolder();
}

std::optional<ShellFolder> ArchiveFolderProvider::Bind(const std::string& location) {
    std::optional<ArchiveLocation> split = SplitArchiveLocation(location);
    if (!split) return std::nullopt;
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingOf(split->archivePath);
    // The member path must name a folder in the listing, which includes "" for the top.
    if (!listing || !listing->IsFolder(split->memberPath)) return std::nullopt;
    ShellFolder folder;
    folder.location = JoinArchiveLocation(split->archivePath, split->memberPath);
    folder.path = folder.location;
    folder.displayName = folder.location;
    folder.attributes = attr::Folder | attr::Browsable | attr::HasSubfolder;
    return folder;
}

EnumerateResult ArchiveFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                                 const std::function<void(ShellItem&&)>& sink) {
    std::optional<ArchiveLocation> split = SplitArchiveLocation(folder.location);
    if (!split) return EnumerateResult::Failed;
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingOf(split->archivePath);
    if (!listing || !listing->IsFolder(split->memberPath)) return EnumerateResult::Failed;
    // A folder with no children entry lists nothing, and the result is judged as usual.
    auto children = listing->children.find(split->memberPath);
    if (children != listing->children.end())
        for (std::uint32_t index : children->second) {
            const ArchiveMember& member = listing->members[index];
            // Folders and non-folders each pass only when their flag is set.
            if (!(enumFlags & (member.IsFolder() ? enumflags::Folders : enumflags::NonFolders))) continue;
            ShellItem item = ItemOf(member, folder.location);
            // Names starting with '.' are left out unless IncludeHidden is set.
            if (item.name[0] != '.' || (enumFlags & enumflags::IncludeHidden)) sink(std::move(item));
        }
    // Any listing error or any unsafe member makes the result SomeInaccessible.
    bool whole = listing->error.empty() && listing->unsafeMembers == 0;
    return whole ? EnumerateResult::Complete : EnumerateResult::SomeInaccessible;
}

std::string ArchiveFolderProvider::ProblemOf(const std::string& location) {
    std::optional<ArchiveLocation> split = SplitArchiveLocation(location);
    std::shared_ptr<const ArchiveListing> listing = split ? ArchiveListingOf(split->archivePath) : nullptr;
    // Locations with no readable archive listing report no problem.
    if (!listing) return {};
    if (!listing->error.empty())
        return "The archive is damaged or cut short (" + listing->error + "); the items that could be read are shown";
    if (listing->unsafeMembers != 0)
        return std::to_string(listing->unsafeMembers) +
               " member(s) of the archive have names leading out of it and are not shown";
    return {};
}

}  // namespace quorvane
