// Saving never loses the old contents: a failing write leaves the file as
// it was; hard links and symbolic links survive a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/SafeFileWriter.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Makes writes beyond limit bytes fail (EFBIG) for the lifetime of the object:
// the disc "fills up" after limit bytes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        now.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = CurrentTestRoot() + "/save";
        std::filesystem::create_directories(folder);
        path = folder + "/notes.txt";
    }
    std::string folder;
    std::string path;
};

}  // namespace

TEST_F(SafeFileWriterTest, ReplacesTheFileAndKeepsItsPermissions) {
    testing_support::WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    FileSaveResult result = SafeFileWriter::Write(path, "new contents");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.method, SaveMethod::ReplaceByRename);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "new contents");
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(folder), 1) << "no temporary file is left behind";
}

TEST_F(SafeFileWriterTest, AFullDiscLeavesTheOldContentsAndNoTemporaryFile) {
    testing_support::WriteFileBytes(path, "the old text that must survive");
    FileSaveResult result;
    {
        FileSizeLimit full(8);
        result = SafeFileWriter::Write(path, std::string(4096, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "the old text that must survive");
    EXPECT_EQ(FilesIn(folder), 1);
}

TEST_F(SafeFileWriterTest, HardLinkedFilesAreRewrittenInPlaceSoTheLinksStay) {
    testing_support::WriteFileBytes(path, "shared");
    std::string other = folder + "/other-name.txt";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    FileSaveResult result = SafeFileWriter::Write(path, "changed through one name");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.method, SaveMethod::InPlace);
    EXPECT_EQ(testing_support::ReadFileBytes(other), "changed through one name");
    // Shrinking in place cuts the old tail off.
    ASSERT_TRUE(SafeFileWriter::Write(path, "short").ok);
    EXPECT_EQ(testing_support::ReadFileBytes(other), "short");
}

TEST_F(SafeFileWriterTest, InPlaceWriteThatCannotGrowLeavesTheOldContents) {
    testing_support::WriteFileBytes(path, "keep me");
    std::string other = folder + "/link";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    FileSaveResult result;
    {
        FileSizeLimit full(16);
        result = SafeFileWriter::Write(path, std::string(100000, 'y'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.method, SaveMethod::InPlace);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "keep me");
}

TEST_F(SafeFileWriterTest, ASymbolicLinkStaysALinkAndItsTargetChanges) {
    testing_support::WriteFileBytes(path, "target");
    std::string link = folder + "/link.txt";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SafeFileWriter::Write(link, "through the link").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testing_support::ReadFileBytes(path), "through the link");
}

TEST_F(SafeFileWriterTest, MissingFolderFailsAndANewFileIsCreated) {
    EXPECT_FALSE(SafeFileWriter::Write(folder + "/no/such/file", "x").ok);
    ASSERT_TRUE(SafeFileWriter::Write(folder + "/fresh.txt", "fresh").ok);
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/fresh.txt"), "fresh");
}

TEST(SafeFileWriterMethod, RenameUnlessLinksOrAFolderThatTakesNoNewFile) {
    EXPECT_EQ(SafeFileWriter::ChooseMethod(1, true), SaveMethod::ReplaceByRename);
    EXPECT_EQ(SafeFileWriter::ChooseMethod(2, true), SaveMethod::InPlace);
    EXPECT_EQ(SafeFileWriter::ChooseMethod(1, false), SaveMethod::InPlace);
}
