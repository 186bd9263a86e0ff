/*
 * Keeps up to kArchivesKept archive listings in a process-wide list ordered by use, looked up by
 * path. Each Get checks the file's device, inode, size and modification time against the stored
 * identity. A hit moves the entry to the end. A miss or a changed file drops the entry, reads the
 * archive outside the lock, then stores the result, evicting the least recently used entry when
 * the list is full. Listings are shared pointers to const, so a caller keeps a listing alive after
 * it has been evicted.
 */
#include "shell/ArchiveListingCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

namespace quorvane {
namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const {
        return std::tie(device, inode, size, modifiedSeconds, modifiedNanoseconds) ==
               std::tie(other.device, other.inode, other.size, other.modifiedSeconds, other.modifiedNanoseconds);
    }
};

struct KeptListing {
    std::string path;
    FileIdentity identity;
    std::shared_ptr<const ArchiveListing> listing;
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// Most recently used last. Never freed: freeing large listings would only delay the exit.
std::vector<KeptListing>& Kept() {
    static auto* kept = new std::vector<KeptListing>;
    return *kept;
}

}  // namespace

std::shared_ptr<const ArchiveListing> ArchiveListingCache::Get(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    // The identity is taken before the read. A file that changes during the read is stored with
    // its older identity, so the next Get finds a mismatch and reads it again.
    FileIdentity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        std::vector<KeptListing>& kept = Kept();
        auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptListing& each) { return each.path == path; });
        if (found != kept.end() && found->identity == identity) {
            // Moves the hit to the back, shifting the later entries down by one: a hit at index 2
            // of 5 ends at index 4.
            std::rotate(found, found + 1, kept.end());
            return kept.back().listing;
        }
        if (found != kept.end()) kept.erase(found);
    }
    // Read outside the lock: a large archive must not hold up the other panes' look-ups.
    auto listing = std::make_shared<const ArchiveListing>(ListArchiveFile(path));
    std::lock_guard<std::mutex> lock(CacheMutex());
    std::vector<KeptListing>& kept = Kept();
    // Another thread may have stored the same path while this one was reading; removing it first
    // keeps one entry per path.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const KeptListing& each) { return each.path == path; }),
               kept.end());
    // The front entry is the least recently used one.
    if (kept.size() >= kArchivesKept) kept.erase(kept.begin());
    kept.push_back({path, identity, listing});
    return listing;
}

}  // namespace quorvane
