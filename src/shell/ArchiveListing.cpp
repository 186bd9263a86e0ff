/*
 * Turns the headers of an archive, read through libarchive from a file or from memory, into an
 * ArchiveListing. ListWith creates a reader, runs the given open step and hands the reader to
 * ReadHeaders. ReadHeaders cleans each stored name with SafeMemberPath, converts the entry with
 * MemberOf and passes it to ListingBuilder. The builder fills members, byPath and children
 * together, so each index kept in children and byPath points into members. It also adds the
 * implied folders before any member below them. Find, IsFolder and Below then answer from those
 * three structures alone, without reading the archive again.
 */
#include "shell/ArchiveListing.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include "core/PathComponents.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

// Member paths are relative and plain: the parent of a top-level one is "".
std::string ParentOf(const std::string& path) {
    // rfind is enough here because every path reaching this helper has already been through
    // SafeMemberPath: "a/b/c" gives "a/b", and "c" gives "" (the top).
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Fills the modified, created and accessed slots in that order. A slot whose time the header lacks
// keeps the zero from value-initialisation.
ItemTimes TimesOf(archive_entry* entry) {
    ItemTimes times{};
    if (archive_entry_mtime_is_set(entry))
        times[0] = FileTimeFromUnix(archive_entry_mtime(entry), std::uint32_t(archive_entry_mtime_nsec(entry)));
    if (archive_entry_birthtime_is_set(entry))
        times[1] = FileTimeFromUnix(archive_entry_birthtime(entry), std::uint32_t(archive_entry_birthtime_nsec(entry)));
    if (archive_entry_atime_is_set(entry))
        times[2] = FileTimeFromUnix(archive_entry_atime(entry), std::uint32_t(archive_entry_atime_nsec(entry)));
    return times;
}

}  // namespace

// The hard-link test runs before the switch, so an empty link entry is a HardLink whatever file
// type it reports. A link entry of size 10 falls through to the switch like any other entry.
ArchiveMember::Type MemberTypeOf(archive_entry* entry) {
    // A hard link with data of its own (cpio keeps it on the last link) is a file.
    if (archive_entry_hardlink(entry) && archive_entry_size(entry) == 0) return ArchiveMember::Type::HardLink;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ArchiveMember::Type::File;
    case AE_IFDIR: return ArchiveMember::Type::Folder;
    case AE_IFLNK: return ArchiveMember::Type::SymbolicLink;
    // Devices, FIFOs, sockets and any unknown type end up here.
    default: return ArchiveMember::Type::Other;
    }
}

namespace {

// Only the two link types carry a target; every other type gets an empty one.
std::string LinkTargetOf(archive_entry* entry, ArchiveMember::Type type) {
    if (type == ArchiveMember::Type::SymbolicLink) {
        const char* target = archive_entry_symlink(entry);
        return target ? target : "";
    }
    if (type == ArchiveMember::Type::HardLink) {
        const char* target = archive_entry_hardlink(entry);
        // A hard link's target names another member, so it goes through the same cleaning as
        // member names. A target with a ".." component, or with nothing left, becomes "" rather
        // than a path outside the listing.
        return target ? SafeMemberPath(target).value_or(std::string()) : std::string();
    }
    return {};
}

// Puts members into the listing's tree, adding the folders their names imply.
class ListingBuilder {
public:
    // Holds a reference only, so the listing must outlive the builder; ReadHeaders keeps both in
    // the same scope.
    explicit ListingBuilder(ArchiveListing& listing) : listing_(listing) {}

    // Members mostly come folder by folder: the folder of the last one is looked up once.
    void Add(ArchiveMember member) {
        std::string parent = ParentOf(member.path);
        // On the first call lastChildren_ is null, which forces a look-up. Afterwards, a member
        // with the same parent as the previous one reuses the pointer, since that folder's
        // ancestors were already ensured. For example, "a/x", "a/y", "b/z" look up "a" once and
        // "b" once.
        if (!lastChildren_ || parent != lastParent_) {
            EnsureFolders(parent);
            // operator[] creates an empty child list for a folder that has none yet, such as ""
            // before the first top-level member.
            lastChildren_ = &listing_.children[parent];
            lastParent_ = std::move(parent);
        }
        auto index = static_cast<std::uint32_t>(listing_.members.size());
        // try_emplace inserts only when the path is new, so index is used just in that case.
        auto [found, added] = listing_.byPath.try_emplace(member.path, index);
        if (!added) {
            // A later member of the same name replaces the earlier one, as extracting would.
            listing_.members[found->second] = std::move(member);
            return;
        }
        // index was taken before the push, so it equals the member's position in members.
        lastChildren_->push_back(index);
        listing_.members.push_back(std::move(member));
    }

private:
    // Walks up from folder, collecting paths, until it reaches one already in byPath or reaches
    // "". It then inserts them top-down so that each parent exists before its child. With nothing
    // known yet, "a/b/c" collects "a/b/c", "a/b", "a" and inserts "a", "a/b", "a/b/c".
    void EnsureFolders(const std::string& folder) {
        std::vector<std::string> missing;
        for (std::string path = folder; !path.empty() && !listing_.byPath.count(path); path = ParentOf(path))
            missing.push_back(path);
        for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
            ArchiveMember implied;
            implied.path = *path;
            implied.type = ArchiveMember::Type::Folder;
            implied.implicit = true;
            // An implied folder has no header, so it gets this fixed mode and keeps a zero size
            // and zero times.
            implied.mode = 0755;
            Insert(std::move(implied), ParentOf(*path));
        }
    }

    // Unlike Add, this does no duplicate check: EnsureFolders passes only paths it found missing
    // from byPath.
    void Insert(ArchiveMember member, const std::string& parent) {
        auto index = static_cast<std::uint32_t>(listing_.members.size());
        listing_.byPath.emplace(member.path, index);
        listing_.children[parent].push_back(index);
        listing_.members.push_back(std::move(member));
    }

    ArchiveListing& listing_;
    std::string lastParent_;
    std::vector<std::uint32_t>* lastChildren_ = nullptr;  // map values stay where they are
};

ArchiveMember MemberOf(archive_entry* entry, std::string path) {
    ArchiveMember member;
    member.path = std::move(path);
    member.type = MemberTypeOf(entry);
    member.linkTarget = LinkTargetOf(entry, member.type);
    member.encrypted = archive_entry_is_encrypted(entry);
    // Only files with a recorded size get one; a negative size is clamped to 0. A folder whose
    // header says 4096 is listed with 0.
    member.size = member.type == ArchiveMember::Type::File && archive_entry_size_is_set(entry)
                      ? std::uint64_t(std::max<la_int64_t>(archive_entry_size(entry), 0))
                      : 0;
    // archive_entry_perm gives the permission bits without the file-type bits.
    member.mode = archive_entry_perm(entry);
    member.times = TimesOf(entry);
    return member;
}

std::string ErrorTextOf(archive* reader) {
    const char* text = archive_error_string(reader);
    // An empty message counts as no message, so a failed read always leaves a non-empty error.
    return text && *text ? text : "The archive could not be read";
}

// Separates a name that was dropped because it climbs out with ".." from one dropped only because
// nothing was left (such as "./"). Only the first kind is counted as unsafe.
bool HasParentComponent(std::string_view stored) {
    const std::vector<std::string> parts = PathComponents(stored);
    return std::find(parts.begin(), parts.end(), "..") != parts.end();
}

// Reads every header of an opened archive into the listing.
void ReadHeaders(archive* reader, ArchiveListing& listing) {
    ListingBuilder builder(listing);
    archive_entry* entry = nullptr;
    for (bool first = true;; first = false) {
        int status = archive_read_next_header(reader, &entry);
        // The format is known only after the first header has been read, so the check sits here.
        // For data not taken as a folder format, the listing keeps isArchive false, no members and
        // no error.
        if (first) {
            listing.isArchive = IsFolderFormat(reader);
            if (!listing.isArchive) return;
        }
        if (status == ARCHIVE_EOF) return;
        // Entries that come with ARCHIVE_WARN are still listed. Only a failed or fatal status
        // stops the loop, which keeps the members read so far and records the error text.
        if (status < ARCHIVE_WARN) {
            listing.error = ErrorTextOf(reader);
            return;
        }
        // The stored form is kept so HasParentComponent can still inspect it when cleaning rejects
        // it.
        const std::string stored = StoredPathOf(entry);
        std::optional<std::string> path = SafeMemberPath(stored);
        if (!path) {
            // "./" (as `tar -cf x.tar .` stores it) names the archive's own top, which is what is shown.
            if (HasParentComponent(stored)) ++listing.unsafeMembers;
            continue;
        }
        builder.Add(MemberOf(entry, std::move(*path)));
    }
}

// open is any callable that returns a libarchive status. The reader is freed on every path once it
// exists. A failed reader creation or a failed open both return an empty listing with isArchive
// false and no error.
template <typename Open>
ArchiveListing ListWith(Open open) {
    ArchiveListing listing;
    archive* reader = NewArchiveReader();
    if (!reader) return listing;
    if (open(reader) == ARCHIVE_OK) ReadHeaders(reader, listing);
    archive_read_free(reader);
    return listing;
}

}  // namespace

std::optional<std::string> SafeMemberPath(std::string_view stored) {
    const std::vector<std::string> parts = PathComponents(stored);
    // A ".." rejects the whole name, even when it would resolve inside: "a/../b" gives nullopt,
    // and "a/./b" gives "a/b".
    if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return std::nullopt;
    std::string path;
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (!path.empty()) path += '/';
        path += part;
    }
    if (path.empty()) return std::nullopt;
    return path;
}

std::string StoredPathOf(archive_entry* entry) {
    if (const char* stored = archive_entry_pathname(entry)) return stored;
    // A UTF-8 name (zip) the locale cannot express.
    const char* utf8 = archive_entry_pathname_utf8(entry);
    // When neither form exists the name is "". SafeMemberPath then returns nullopt, and
    // ReadHeaders skips the entry without counting it.
    return utf8 ? utf8 : "";
}

archive* NewArchiveReader() {
    archive* reader = archive_read_new();
    if (!reader) return nullptr;
    archive_read_support_filter_all(reader);
    // Every format is enabled here. The ones not taken as folders are turned away by
    // IsFolderFormat once the first header has been read.
    archive_read_support_format_all(reader);
    return reader;
}

bool IsFolderFormat(archive* reader) {
    // The mask keeps the format family and drops its variant, so every variant of a family
    // compares alike; 0 means no format was detected.
    int format = archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK;
    return format != 0 && format != ARCHIVE_FORMAT_MTREE && format != ARCHIVE_FORMAT_EMPTY &&
           format != ARCHIVE_FORMAT_RAW;
}

// The pointer points into members and stays valid only while the listing is unchanged. "" is no
// member, so Find("") is null, which IsFolder handles separately.
const ArchiveMember* ArchiveListing::Find(const std::string& path) const {
    auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : &members[found->second];
}

bool ArchiveListing::IsFolder(const std::string& path) const {
    if (path.empty()) return true;
    const ArchiveMember* member = Find(path);
    return member && member->IsFolder();
}

// Uses a stack, so the member itself comes first, then its children, then folders' contents in
// last-pushed-first order. Each folder's own children stay in archive order. With top members "a"
// (holding "a/x") and "b", Below("") gives a, b, a/x. An unknown path gives an empty result, and a
// file gives just that member.
std::vector<const ArchiveMember*> ArchiveListing::Below(const std::string& path) const {
    std::vector<const ArchiveMember*> found;
    std::vector<std::string> folders;
    if (path.empty()) {
        folders.push_back(path);
    } else if (const ArchiveMember* member = Find(path)) {
        found.push_back(member);
        if (member->IsFolder()) folders.push_back(path);
    }
    while (!folders.empty()) {
        std::string folder = std::move(folders.back());
        folders.pop_back();
        auto children = this->children.find(folder);
        if (children == this->children.end()) continue;
        for (std::uint32_t index : children->second) {
            found.push_back(&members[index]);
            if (members[index].IsFolder()) folders.push_back(members[index].path);
        }
    }
    return found;
}

// Symbolic links to the archive are followed. A file that cannot be opened gives a default
// listing: isArchive false and no error. file stays open for the whole of ListWith, because the
// lambda runs before this function returns.
ArchiveListing ListArchiveFile(const std::string& path) {
    RegularFile file = OpenRegularFile(path, FinalLink::Follow);
    if (!file.IsOpen()) return {};
    return ListWith([&](archive* reader) { return archive_read_open_fd(reader, file.Fd(), kArchiveReadBlock); });
}

// data need only stay valid during the call, since the listing holds its own strings.
ArchiveListing ListArchiveMemory(const void* data, std::size_t size) {
    return ListWith([&](archive* reader) { return archive_read_open_memory(reader, data, size); });
}

}  // namespace quorvane
