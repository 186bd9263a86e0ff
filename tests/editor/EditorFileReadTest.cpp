// The editor's and the hex view's reads of a file on disc: only regular
// files are read, a fifo or a device is refused at once (no blocking in
// open, no endless read), and a link to a text file still opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "BoundedRun.h"
#include "FifoUnblocker.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/ByteFileReader.h"
#include "editor/SafeFileWriter.h"
#include "shell/RegularFile.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

std::string MakeFifo() {
    std::string path = CurrentTestRoot() + "/pipe";
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

}  // namespace

TEST(EditorFileRead, FifoAndDevicesAreRefusedWithoutBlocking) {
    std::string fifo = MakeFifo();
    testing_support::FifoUnblocker guard(fifo);
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        std::string bytes;
        int error = 0;
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        EXPECT_EQ(error, kNotRegularFile);
        EXPECT_EQ(ByteFileReader::Open(path), nullptr);
    }
    EXPECT_FALSE(guard.Unblocked()) << "an open of the fifo blocked";
}

TEST(EditorFileRead, EndlessDeviceIsRefusedRatherThanReadWithoutEnd) {
    auto result = testing_support::RunBounded(
        [] {
            std::string bytes;
            int error = 0;
            return ReadWholeFile("/dev/zero", bytes, error) ? 1 : error == kNotRegularFile ? 0 : 2;
        },
        256L << 20, std::chrono::seconds(20));
    ASSERT_EQ(result.end, testing_support::BoundedRunEnd::Finished);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(EditorFileRead, LinkToATextFileOpens) {
    std::string text = CurrentTestRoot() + "/notes.txt";
    std::string link = CurrentTestRoot() + "/link.txt";
    testing_support::WriteFileBytes(text, "hello\n");
    ASSERT_EQ(::symlink("notes.txt", link.c_str()), 0);
    std::string bytes;
    int error = 0;
    ASSERT_TRUE(ReadWholeFile(link, bytes, error));
    EXPECT_EQ(bytes, "hello\n");
    std::unique_ptr<ByteFileReader> reader = ByteFileReader::Open(link);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Length(), 6u);
}
