#pragma once
// What the Properties dialog shows of file-system items: name, type,
// location, size (a folder's contents counted without following symbolic
// links or crossing into other file systems), the three times, permissions
// and owner.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/ShellItem.h"

namespace quorvane {

struct ItemProperties {
    std::string name;
    std::string type;      // the MIME type's description, "Folder", "Link to ..."
    std::string location;  // the folder holding the items
    std::uint64_t size = 0;
    std::uint64_t files = 0, folders = 0;  // counted inside folders
    bool sizeComplete = true;             // false when some part could not be read
    ItemTimes times{};
    std::string permissions;  // "rwxr-xr-x (755)"
    std::string owner;        // "user:group"
    int itemCount = 1;

    // One item, by its full path; name is empty when it cannot be examined.
    static ItemProperties Of(const std::string& path);
    // Several items of one folder: totals, and the other fields only where all agree.
    static ItemProperties OfSelection(const std::vector<std::string>& paths);
    // The mode bits as "rwxr-xr-x (755)".
    static std::string PermissionText(unsigned mode);
};

}  // namespace quorvane
