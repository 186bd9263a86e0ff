#pragma once
// The shared thumbnail cache of this desktop (freedesktop Thumbnail Managing
// Standard): $XDG_CACHE_HOME/thumbnails/<size>/<md5 of the file URI>.png, each
// a PNG whose Thumb::URI and Thumb::MTime text say which file, as it was when,
// the picture shows. Other programs fill it and read it; so do we.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

class QImage;

namespace quorvane {

struct ThumbnailSize {
    const char* folder;
    int pixels;  // the largest side of a thumbnail in this folder
};

class ThumbnailCache {
public:
    // The cache below root ($XDG_CACHE_HOME/thumbnails by default).
    explicit ThumbnailCache(std::string root);
    ThumbnailCache();

    // The file's URI as GLib writes it, so that our names and theirs agree.
    static std::string FileUri(const std::string& absolutePath);
    // The smallest size whose thumbnails cover wanted pixels (the largest when none does).
    static const ThumbnailSize& SizeFor(int wanted);
    // The cache file of uri in the size folder.
    std::string PathOf(const ThumbnailSize& size, const std::string& uri) const;
    const std::string& Root() const { return root_; }
    // Whether path lies in the cache itself (thumbnails of thumbnails are not kept).
    bool Holds(const std::string& absolutePath) const;

    // A fresh thumbnail of the file of wanted size or larger: one whose URI and
    // modification time match; a corrupt or foreign one is ignored.
    std::optional<QImage> LookUp(const std::string& absolutePath, std::int64_t mtimeSeconds, int wanted) const;
    // Stores image as the file's thumbnail in the size folder: a PNG of mode
    // 0600 with its text chunks, written to a temporary file and renamed over,
    // so that a reader never sees half a picture. 0 or the errno that stopped it.
    int Store(const QImage& image, const ThumbnailSize& size, const std::string& absolutePath,
              std::int64_t mtimeSeconds, std::uint64_t fileSize) const;

private:
    std::optional<QImage> ReadFresh(const std::string& cacheFile, const std::string& uri, std::int64_t mtimeSeconds) const;

    std::string root_;
};

}  // namespace quorvane
