#pragma once
// The listings of the archives opened lately, each kept while its file is the
// same (device, inode, size and modification time), so that browsing inside a
// large archive reads it once rather than once per folder. Shared by every
// pane and worker thread.
#include <memory>
#include <string>

#include "shell/ArchiveListing.h"

namespace quorvane {

class ArchiveListingCache {
public:
    static constexpr std::size_t kArchivesKept = 8;

    // The listing of the archive file at path (read now when not kept or changed);
    // nullptr when path names no regular file.
    static std::shared_ptr<const ArchiveListing> Get(const std::string& path);
};

}  // namespace quorvane
