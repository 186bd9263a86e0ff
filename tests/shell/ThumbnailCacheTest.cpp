// The shared thumbnail cache: URIs and names as the rest of the desktop makes
// them, which cached pictures count as fresh, and how ours are written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "shell/DesktopPreviewSource.h"
#include "shell/ThumbnailCache.h"

using namespace quorvane;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void SavePng(const QImage& image, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
}

class ThumbnailCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        file = root + "/pictures/photo one.png";
        SavePng(Filled(600, 300, qRgb(200, 0, 0)), file);
        struct stat status;
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        mtime = status.st_mtim.tv_sec;
    }
    // A picture in the size folder under the file's cache name, made by the writer for
    // the file at path as it was at seconds.
    void PutCached(const ThumbnailSize& size, const std::string& path, std::int64_t seconds, QRgb colour) {
        ASSERT_EQ(cache.Store(Filled(256, 128, colour), size, path, seconds, 1), 0);
        std::string written = cache.PathOf(size, ThumbnailCache::FileUri(path));
        std::string wanted = cache.PathOf(size, ThumbnailCache::FileUri(file));
        if (written != wanted) std::filesystem::rename(written, wanted);
    }
    static const ThumbnailSize& Size(const char* folder) {
        for (int pixels : {128, 256, 512, 1024})
            if (std::string(ThumbnailCache::SizeFor(pixels).folder) == folder) return ThumbnailCache::SizeFor(pixels);
        throw std::logic_error(folder);
    }

    std::string root, file;
    std::int64_t mtime = 0;
    ThumbnailCache cache;
};

}  // namespace

TEST(ThumbnailCacheNames, UrisEscapeAsGLibDoesAndNamesAreTheirMd5) {
    EXPECT_EQ(ThumbnailCache::FileUri("/home/u/a b/\xc3\xbc#%?;.png"), "file:///home/u/a%20b/%C3%BC%23%25%3F%3B.png");
    EXPECT_EQ(ThumbnailCache::FileUri("/x/!$&'()*+,-.:=@_~"), "file:///x/!$&'()*+,-.:=@_~");
    EXPECT_EQ(ThumbnailCache::FileUri(std::string("/bad\xff name")), "file:///bad%FF%20name");
    ThumbnailCache cache("/c/thumbnails");
    // The standard's own example: file:///home/jens/photos/me.png.
    EXPECT_EQ(cache.PathOf(ThumbnailCache::SizeFor(128), "file:///home/jens/photos/me.png"),
              "/c/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_STREQ(ThumbnailCache::SizeFor(200).folder, "large");
    EXPECT_STREQ(ThumbnailCache::SizeFor(257).folder, "x-large");
    EXPECT_STREQ(ThumbnailCache::SizeFor(5000).folder, "xx-large");
    EXPECT_TRUE(cache.Holds("/c/thumbnails/large/x.png"));
    EXPECT_FALSE(cache.Holds("/c/thumbnailsother/x.png"));
}

TEST_F(ThumbnailCacheTest, OnlyAFreshMatchingReadablePictureIsUsed) {
    std::string uri = ThumbnailCache::FileUri(file);
    EXPECT_EQ(cache.Root(), root + "/cache/thumbnails");
    EXPECT_FALSE(cache.LookUp(file, mtime, 200));

    PutCached(Size("large"), file, mtime - 1, qRgb(0, 0, 255));  // the file changed since
    EXPECT_FALSE(cache.LookUp(file, mtime, 200));
    PutCached(Size("large"), file + "x", mtime, qRgb(0, 0, 255));  // another file's picture under this name
    EXPECT_FALSE(cache.LookUp(file, mtime, 200));
    WriteFileBytes(cache.PathOf(Size("large"), uri), "\x89PNG\r\n\x1a\n broken");
    EXPECT_FALSE(cache.LookUp(file, mtime, 200));
    // Too small for the area: a normal (128) picture is not used for 200 pixels.
    PutCached(Size("normal"), file, mtime, qRgb(0, 255, 0));
    EXPECT_FALSE(cache.LookUp(file, mtime, 200));

    PutCached(Size("x-large"), file, mtime, qRgb(0, 0, 255));  // a larger one does
    std::optional<QImage> found = cache.LookUp(file, mtime, 200);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pixel(0, 0), qRgb(0, 0, 255));
    PutCached(Size("large"), file, mtime, qRgb(0, 255, 0));  // and the fitting size comes first
    EXPECT_EQ(cache.LookUp(file, mtime, 200)->pixel(0, 0), qRgb(0, 255, 0));
}

TEST_F(ThumbnailCacheTest, StoredPicturesArePrivatePngsWithTheirTextsReplacedWhole) {
    const ThumbnailSize& large = ThumbnailCache::SizeFor(256);
    std::string target = cache.PathOf(large, ThumbnailCache::FileUri(file));
    ASSERT_EQ(cache.Store(Filled(256, 128, qRgb(1, 2, 3)), large, file, mtime, 1234), 0);
    struct stat status;
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The standard's text chunks, as any PNG reader sees them.
    std::string bytes = ReadFileBytes(target);
    EXPECT_NE(bytes.find("tEXtThumb::URI" + std::string(1, '\0') + ThumbnailCache::FileUri(file)), std::string::npos);
    EXPECT_NE(bytes.find("tEXtThumb::MTime" + std::string(1, '\0') + std::to_string(mtime)), std::string::npos);
    QImage decoded(QString::fromStdString(target));
    EXPECT_EQ(decoded.size(), QSize(256, 128));
    EXPECT_EQ(decoded.text(QStringLiteral("Thumb::URI")).toStdString(), ThumbnailCache::FileUri(file));
    EXPECT_EQ(decoded.text(QStringLiteral("Thumb::Size")), QStringLiteral("1234"));

    // A reader holding the old picture keeps it whole: the new one is renamed over, never written in place.
    std::ifstream held(target, std::ios::binary);
    std::string before = ReadFileBytes(target);
    ASSERT_EQ(cache.Store(Filled(256, 128, qRgb(9, 9, 9)), large, file, mtime, 1234), 0);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), before);
    EXPECT_EQ(cache.LookUp(file, mtime, 256)->pixel(0, 0), qRgb(9, 9, 9));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/cache/thumbnails/large")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left beside it
}

TEST_F(ThumbnailCacheTest, APreviewMadeOnceIsStoredForOthersAndFoundAgain) {
    DesktopPreviewSource source(ThumbnailCache(), nullptr);
    std::optional<PreviewPixels> made = source.Preview(file, 200, 200);
    ASSERT_TRUE(made);
    EXPECT_EQ(std::pair(made->width, made->height), std::pair(200, 100));
    std::string stored = cache.PathOf(ThumbnailCache::SizeFor(200), ThumbnailCache::FileUri(file));
    QImage cached(QString::fromStdString(stored));
    EXPECT_EQ(std::pair(cached.width(), cached.height()), std::pair(256, 128));  // the large size, not the area's

    // The next preview comes from the cache: a picture put there by another program is shown.
    PutCached(Size("large"), file, mtime, qRgb(0, 0, 255));
    EXPECT_EQ(source.Preview(file, 200, 200)->argb[0], qRgb(0, 0, 255));

    // Pictures in the cache itself are previewed but not stored again.
    std::string inCache = root + "/cache/thumbnails/other.png";
    SavePng(Filled(10, 10, qRgb(1, 1, 1)), inCache);
    EXPECT_TRUE(source.Preview(inCache, 200, 200));
    EXPECT_FALSE(std::filesystem::exists(cache.PathOf(ThumbnailCache::SizeFor(200), ThumbnailCache::FileUri(inCache))));
}
