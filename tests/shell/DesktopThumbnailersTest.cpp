// The installed thumbnailers: reading their entries, their command lines, and
// running them under a time limit into a private folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <optional>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "shell/DesktopPreviewSource.h"
#include "shell/DesktopThumbnailers.h"
#include "shell/ThumbnailCache.h"

using namespace quorvane;
using namespace std::chrono_literals;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// The test's own data folder first in XDG_DATA_DIRS (the system's stay behind it for the MIME database).
class DesktopThumbnailersTest : public ::testing::Test {
protected:
    // Prepending root/share puts root/share/thumbnailers ahead of the system folders in the
    // search. When the variable was unset, the usual default /usr/local/share:/usr/share is placed
    // behind the test folder.
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        const char* dirs = ::getenv("XDG_DATA_DIRS");
        saved = dirs ? std::optional<std::string>(dirs) : std::nullopt;
        ::setenv("XDG_DATA_DIRS", (root + "/share:" + saved.value_or("/usr/local/share:/usr/share")).c_str(), 1);
        // The .pdf name and the PDF header let the document be typed as application/pdf, the only
        // type the installed entries claim.
        document = root + "/docs/report.pdf";
        WriteFileBytes(document, "%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n");
    }
    void TearDown() override {
        if (saved) ::setenv("XDG_DATA_DIRS", saved->c_str(), 1);
        else ::unsetenv("XDG_DATA_DIRS");
    }
    // An executable script and a thumbnailer entry for PDF documents that runs it.
    void Install(const std::string& name, const std::string& script) {
        // Through the entry's Exec line, the script sees -s as $1, the size as $2, the URI as $3,
        // the input as $4 and the output path as $5. TryExec names the same program so that the
        // entry is accepted.
        std::string program = root + "/bin/" + name;
        WriteFileBytes(program, "#!/bin/sh\n" + script);
        ::chmod(program.c_str(), 0755);
        WriteFileBytes(root + "/share/thumbnailers/" + name + ".thumbnailer",
                       "[Thumbnailer Entry]\nTryExec=" + program + "\nExec=" + program +
                           " -s %s %u %i %o\nMimeType=application/pdf;\n");
    }

    std::string root, document;
    std::optional<std::string> saved;
};

}  // namespace

TEST(DesktopThumbnailerEntries, EntriesNeedAProgramAndCodesBecomeWholeValues) {
    std::optional<Thumbnailer> parsed =
        DesktopThumbnailers::Parse("[Thumbnailer Entry]\nTryExec=sh\nExec=sh -c \"x\" --size=%s %u %i %o 100%%\n"
                                   "MimeType=image/x-a;image/x-b;\n",
                                   "/t/a.thumbnailer");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->mimeTypes, (std::vector<std::string>{"image/x-a", "image/x-b"}));
    // Each field code becomes one whole word. %s inside --size=%s gives --size=256, %u gives the
    // URI as passed, %i and %o give the paths, and %% gives a percent sign. The quoted "x" loses
    // its quotes.
    EXPECT_EQ(DesktopThumbnailers::Arguments(*parsed, "/in/a b.pdf", "/out/o.png", 256, "file:///in/a%20b.pdf"),
              (std::vector<std::string>{"sh", "-c", "x", "--size=256", "file:///in/a%20b.pdf", "/in/a b.pdf", "/out/o.png",
                                        "100%"}));
    // An entry is refused when the TryExec or Exec program cannot be found, when a field code
    // stands where the program belongs, or when the group is not [Thumbnailer Entry].
    EXPECT_FALSE(DesktopThumbnailers::Parse("[Thumbnailer Entry]\nTryExec=no-such-program-here\nExec=sh %i %o\n", "x"));
    EXPECT_FALSE(DesktopThumbnailers::Parse("[Thumbnailer Entry]\nExec=no-such-program-here %i %o\n", "x"));
    EXPECT_FALSE(DesktopThumbnailers::Parse("[Thumbnailer Entry]\nExec=%i %o\n", "x"));
    EXPECT_FALSE(DesktopThumbnailers::Parse("[Desktop Entry]\nExec=sh %i %o\n", "x"));
}

TEST_F(DesktopThumbnailersTest, AThumbnailerMakesThePreviewOfItsTypesAndItIsCached) {
    std::string picture = root + "/fixture.png";
    // The fake thumbnailer copies out this 400 by 200 solid picture, so the preview's shape and
    // first pixel can be checked against it.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    // Records its arguments and writes the picture where %o says.
    Install("fake-thumbnailer", "printf '%s\\n' \"$@\" > " + root + "/arguments\ncp " + picture + " \"$5\"\n");

    // The preview source gives the thumbnailers a 2 second limit and stores their results in the
    // thumbnail cache.
    DesktopPreviewSource source(ThumbnailCache(), std::make_shared<const DesktopThumbnailers>(2s));
    std::optional<PreviewPixels> preview = source.Preview(document, 200, 200);
    ASSERT_TRUE(preview);
    // The 200 by 200 request keeps the 2:1 shape of the 400 by 200 picture, so the preview comes
    // back 200 by 100.
    EXPECT_EQ(std::pair(preview->width, preview->height), std::pair(200, 100));
    EXPECT_EQ(preview->argb[0], qRgb(0, 128, 0));
    std::string arguments = ReadFileBytes(root + "/arguments");
    // The thumbnailer is asked for 256 pixels, although the request was for 200.
    EXPECT_EQ(arguments.substr(0, 7), "-s\n256\n");
    // The output path handed over as $5 lies in a folder under root/tmp whose name begins with
    // quorvane-thumbnail-.
    EXPECT_NE(arguments.find("file://" + document + "\n" + document + "\n" + root + "/tmp/quorvane-thumbnail-"),
              std::string::npos)
        << arguments;
    // Its private folder is gone, and the picture is in the shared cache for other programs.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/tmp"))
        EXPECT_EQ(entry.path().filename().string().find("quorvane-thumbnail-"), std::string::npos);
    ThumbnailCache cache;
    // A fresh cache finds the picture under the size bucket for 200 and the document's file URI.
    EXPECT_TRUE(std::filesystem::exists(cache.PathOf(ThumbnailCache::SizeFor(200), ThumbnailCache::FileUri(document))));
}

TEST_F(DesktopThumbnailersTest, AHangingThumbnailerIsKilledAtItsLimit) {
    // The shell records its own pid, starts a 30 s sleep in the background and waits for it, so it
    // would run far past the limit.
    Install("hanging-thumbnailer", "echo $$ > " + root + "/pid\nsleep 30 &\nwait\n");
    DesktopThumbnailers thumbnailers(300ms);
    auto started = std::chrono::steady_clock::now();
    DecodedImage made = thumbnailers.Make(document, ThumbnailCache::FileUri(document), 256);
    auto took = std::chrono::steady_clock::now() - started;
    // A run killed at its limit counts as Refused.
    EXPECT_EQ(made.outcome, DecodeOutcome::Refused);
    EXPECT_GE(took, 300ms);
    // The call must last at least the 300 ms limit and end long before the 30 s sleep would.
    EXPECT_LT(took, 5s);
    pid_t pid = std::stoi(ReadFileBytes(root + "/pid"));
    EXPECT_NE(::kill(pid, 0), 0);  // gone, and reaped: not even a zombie is left
    // A file no thumbnailer takes is not an image to them.
    WriteFileBytes(root + "/notes.txt", "words\n");
    // A file whose type no entry claims gives NotAnImage, which differs from the Refused of a
    // killed run.
    EXPECT_EQ(thumbnailers.Make(root + "/notes.txt", "file://x", 256).outcome, DecodeOutcome::NotAnImage);
}
