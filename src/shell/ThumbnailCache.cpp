/*
 * Keeps PNG thumbnails in per-size folders under a root, by default the user's cache home plus
 * "/thumbnails". Each file is named by the MD5 of the item's file URI. LookUp starts at the
 * smallest size that covers the wanted pixels and accepts a file only when its embedded URI and
 * modification time match. Store adds those texts as PNG chunks, writes a temporary file beside
 * the target and renames it into place.
 */
#include "shell/ThumbnailCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <iterator>
#include <zlib.h>

#include "shell/RegularFile.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

// Ordered by pixels; SizeFor and LookUp's walk toward larger sizes rely on that order.
constexpr ThumbnailSize kSizes[] = {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};
// A 1024 × 1024 PNG is a few megabytes; anything far beyond is not a thumbnail.
constexpr std::size_t kCacheFileLimit = 32u << 20;

// GLib's set of characters left as they are in a path of a URI.
bool KeptInUri(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view kKept = "!$&'()*+,-./:=@_~";
    return kKept.find(char(c)) != std::string_view::npos;
}

// Makes folder and the missing ones above it, private to the user as the standard asks.
int MakeFolders(const std::string& folder) {
    // Creates each prefix in turn, starting after the leading slash: "/a/b" makes "/a", then
    // "/a/b". Folders that already exist are accepted.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string step = folder.substr(0, slash);
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

// A tEXt chunk: length, type, "key\0value", and the CRC of type and data.
std::string TextChunk(const std::string& key, const std::string& value) {
    std::string body = "tEXt" + key + '\0' + value;
    auto bigEndian = [](std::uint32_t number) {
        return std::string{char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
    };
    uLong crc = ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    // The length field counts only key, NUL and value, hence the four type bytes are subtracted:
    // key "Thumb::Size" with value "4096" gives 11 + 1 + 4 = 16.
    return bigEndian(std::uint32_t(body.size() - 4)) + body + bigEndian(std::uint32_t(crc));
}

// The PNG of image with the standard's texts right after its header. Qt's own
// text writing cannot take keys with colons ("Thumb::URI"), so the chunks are
// put in here.
std::string PngWithTexts(const QImage& image, const std::string& uri, std::int64_t mtimeSeconds, std::uint64_t fileSize) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    // The 8 signature bytes, then IHDR's length, type, 13 data bytes and CRC, so the insertion
    // point is byte 33.
    constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;  // signature and the IHDR chunk
    std::string png = encoded.toStdString();
    // A result that is too short, or has no IHDR at offset 12, gives an empty string, which Store
    // turns into EINVAL.
    if (png.size() <= kAfterHeader || png.compare(12, 4, "IHDR") != 0) return {};
    png.insert(kAfterHeader, TextChunk("Thumb::URI", uri) + TextChunk("Thumb::MTime", std::to_string(mtimeSeconds)) +
                                 TextChunk("Thumb::Size", std::to_string(fileSize)) + TextChunk("Software", "Quorvane"));
    return png;
}

}  // namespace

ThumbnailCache::ThumbnailCache(std::string root) : root_(std::move(root)) {}

ThumbnailCache::ThumbnailCache() : root_(UserDirectories::CacheHome() + "/thumbnails") {}

std::string ThumbnailCache::FileUri(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolutePath) {
        if (KeptInUri(c)) {
            uri += char(c);
        } else {
            uri += '%';
            // Every other byte becomes %XX in upper-case hex: a space gives "%20".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

const ThumbnailSize& ThumbnailCache::SizeFor(int wanted) {
    for (const ThumbnailSize& size : kSizes)
        if (size.pixels >= wanted) return size;
    return kSizes[std::size(kSizes) - 1];
}

std::string ThumbnailCache::PathOf(const ThumbnailSize& size, const std::string& uri) const {
    QByteArray md5 = QCryptographicHash::hash(QByteArray::fromRawData(uri.data(), qsizetype(uri.size())),
                                              QCryptographicHash::Md5).toHex();
    // The file name is the lower-case hex MD5 of the URI.
    return root_ + "/" + size.folder + "/" + md5.toStdString() + ".png";
}

bool ThumbnailCache::Holds(const std::string& absolutePath) const {
    return absolutePath.size() > root_.size() && absolutePath.compare(0, root_.size(), root_) == 0 &&
           absolutePath[root_.size()] == '/';
}

std::optional<QImage> ThumbnailCache::LookUp(const std::string& absolutePath, std::int64_t mtimeSeconds, int wanted) const {
    std::string uri = FileUri(absolutePath);
    // Only the chosen size and larger ones are tried, never a smaller one.
    for (const ThumbnailSize* size = &SizeFor(wanted); size != std::end(kSizes); ++size)
        if (std::optional<QImage> image = ReadFresh(PathOf(*size, uri), uri, mtimeSeconds)) return image;
    return std::nullopt;
}

std::optional<QImage> ThumbnailCache::ReadFresh(const std::string& cacheFile, const std::string& uri,
                                                std::int64_t mtimeSeconds) const {
    std::string bytes;
    // Refusing a final symbolic link, and any file over 32 MiB, stops a cache entry from pointing
    // elsewhere or being read at any size.
    if (ReadRegularFile(cacheFile, FinalLink::Refuse, kCacheFileLimit, bytes) != 0) return std::nullopt;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Qt's reader mixes up keys with colons before decoding; the decoded image has them right.
    QImage image = QImageReader(&buffer, "png").read();
    if (image.isNull() || image.text(QStringLiteral("Thumb::URI")).toStdString() != uri) return std::nullopt;
    bool isNumber = false;
    qlonglong stored = image.text(QStringLiteral("Thumb::MTime")).toLongLong(&isNumber);
    // A missing or non-numeric MTime counts as stale, just like a differing one; Thumb::Size is
    // not compared.
    if (!isNumber || stored != mtimeSeconds) return std::nullopt;
    return image;
}

int ThumbnailCache::Store(const QImage& image, const ThumbnailSize& size, const std::string& absolutePath,
                          std::int64_t mtimeSeconds, std::uint64_t fileSize) const {
    std::string uri = FileUri(absolutePath);
    std::string png = PngWithTexts(image, uri, mtimeSeconds, fileSize);
    if (png.empty()) return EINVAL;
    if (int error = MakeFolders(root_ + "/" + size.folder); error != 0) return error;
    std::string target = PathOf(size, uri);
    // The temporary file sits beside the target, so the final rename stays within one folder and
    // replaces any old thumbnail in one step.
    std::string temporary = target + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    if (error == 0) error = WriteAll(fd, png);
    // The first error is kept; a close failure counts only when nothing failed before it.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    // On any failure the temporary file is removed, so no partial PNG is left under its random
    // name.
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace quorvane
