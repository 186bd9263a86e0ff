/*
 * Builds the properties from a statx of the item that does not follow a final link. The type is
 * filled by kind: a link's target text, "Folder" with counts and size gathered by walking its
 * tree, or the MIME type's description. For a selection, the single-item results are summed, and
 * the text fields are kept only where the items agree.
 */
#include "shell/ItemProperties.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "shell/CopyNames.h"
#include "shell/DesktopApplications.h"
#include "shell/FileTreeWalker.h"
#include "shell/StatxTimes.h"

namespace quorvane {
namespace {

// A user or group without an entry shows as its number, for example "1000:1000".
std::string OwnerText(uid_t uid, gid_t gid) {
    const passwd* user = ::getpwuid(uid);
    const group* grp = ::getgrgid(gid);
    std::string text = user ? user->pw_name : std::to_string(uid);
    return text + ":" + (grp ? grp->gr_name : std::to_string(gid));
}

// Sums the sizes below a folder; links count as themselves, never followed, and file
// systems mounted inside are not entered.
class FolderCounter : public FileTreeSink {
public:
    explicit FolderCounter(ItemProperties& into) : into_(into) {}
    WalkStep Enter(const WalkEntry& entry) override {
        // Depth 0 is the folder itself, so it is not counted among its contents.
        if (entry.depth == 0) return WalkStep::Continue;
        if (entry.IsFolder()) {
            ++into_.folders;
        } else {
            ++into_.files;
            // Only non-folders add to size; the folders' own entry sizes are left out.
            into_.size += entry.status->stx_size;
        }
        return WalkStep::Continue;
    }
    WalkStep Failed(const WalkFailure& /*failure*/) override {
        // A failed entry marks the total incomplete, but the walk goes on.
        into_.sizeComplete = false;
        return WalkStep::Continue;
    }

private:
    ItemProperties& into_;
};

}  // namespace

std::string ItemProperties::PermissionText(unsigned mode) {
    std::string text;
    const char letters[] = "rwx";
    // Bits 8 down to 0 map to r, w, x by (8 - bit) % 3. The octal part keeps the special bits that
    // the letters do not show: mode 04755 gives "rwxr-xr-x (4755)".
    for (int bit = 8; bit >= 0; --bit) text += (mode & (1u << bit)) ? letters[(8 - bit) % 3] : '-';
    char octal[16];
    std::snprintf(octal, sizeof octal, " (%03o)", mode & 07777);
    return text + octal;
}

ItemProperties ItemProperties::Of(const std::string& path) {
    ItemProperties properties;
    constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_BTIME;
    struct statx status;
    // On failure the default is returned with an empty name, which OfSelection treats as an
    // unreadable item.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &status) != 0) return properties;
    properties.name = CopyNames::BaseName(path);
    properties.location = CopyNames::ParentOf(path);
    properties.times = ItemTimesOf(status);
    properties.permissions = PermissionText(status.stx_mode);
    properties.owner = OwnerText(status.stx_uid, status.stx_gid);
    if (S_ISLNK(status.stx_mode)) {
        char target[4096];
        // readlink does not terminate the text, so its length is used; a failure or an empty
        // result shows "?".
        ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        properties.type = "Link to " + (length > 0 ? std::string(target, std::size_t(length)) : std::string("?"));
        properties.size = status.stx_size;
    } else if (S_ISDIR(status.stx_mode)) {
        properties.type = "Folder";
        FolderCounter counter(properties);
        // A folder's size is the walk's total of its contents, starting from 0.
        FileTreeWalker(counter).Walk(path);
    } else {
        properties.type = DesktopApplications::TypeDescription(DesktopApplications::MimeTypeOf(path));
        properties.size = status.stx_size;
    }
    return properties;
}

ItemProperties ItemProperties::OfSelection(const std::vector<std::string>& paths) {
    // A single path gives the full view of one item, with itemCount 1.
    if (paths.size() == 1) return Of(paths.front());
    ItemProperties total;
    total.itemCount = int(paths.size());
    total.name = std::to_string(paths.size()) + " items";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ItemProperties one = Of(paths[i]);
        if (one.name.empty()) {
            total.sizeComplete = false;
            continue;
        }
        total.size += one.size;
        // A folder adds its inner counts plus itself to folders; any other item adds one file.
        // Example: a folder holding 3 files, selected with a plain file, gives 4 files and 1
        // folder.
        total.files += one.files + (one.type == "Folder" ? 0 : 1);
        total.folders += one.folders + (one.type == "Folder" ? 1 : 0);
        total.sizeComplete = total.sizeComplete && one.sizeComplete;
        bool first = i == 0;
        // Where items disagree, location, owner and permissions go blank, and type becomes
        // "Several types".
        total.location = first ? one.location : (total.location == one.location ? total.location : std::string());
        total.type = first ? one.type : (total.type == one.type ? total.type : std::string("Several types"));
        total.owner = first ? one.owner : (total.owner == one.owner ? total.owner : std::string());
        total.permissions = first ? one.permissions : (total.permissions == one.permissions ? total.permissions : std::string());
    }
    return total;
}

}  // namespace quorvane
