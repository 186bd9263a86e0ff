// Split on real files: chunk names and sizes, the overwrite question and its
// answers, Esc, a file that shrinks while read, a chunk name that is the
// source under another name, a fifo, and a full file system.
#include "fileops/FileSplitter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FifoUnblocker.h"
#include "FileOperationTestSupport.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// Bytes that differ from chunk to chunk, so a chunk out of place shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

TEST(ChunkNamesTest, CountAndPaddingFollowTheChunkCount) {
    struct Case {
        std::uint64_t size, chunk, count;
        std::uint64_t index;
        const char* name;
    } cases[] = {
        {3000 * 1024, 1420 * 1024, 3, 2, "/f/a.iso.2"},
        {4096, 1024, 4, 3, "/f/a.iso.3"},  // exact multiple: no empty chunk
        {9, 1, 9, 8, "/f/a.iso.8"},
        {10, 1, 10, 0, "/f/a.iso.00"},
        {10, 1, 10, 9, "/f/a.iso.09"},
        {100, 1, 100, 99, "/f/a.iso.099"},
        {1, 1024, 1, 0, "/f/a.iso.0"},
    };
    for (const Case& c : cases) {
        const std::uint64_t count = FileSplitter::ChunkCount(c.size, c.chunk);
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(FileSplitter::ChunkName("/f/a.iso", c.index, FileSplitter::DigitCount(count)), c.name);
    }
}

class FileSplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::CurrentTestRoot() + "/split";
        MakeFolder(folder);
        source = folder + "/data.bin";
    }
    bool Split(std::uint64_t kBytes) { return FileSplitter(port).Split(source, kBytes * 1024); }

    std::string folder;
    std::string source;
    testing_support::ScriptedUserPort port;
};

TEST_F(FileSplitterTest, ThreeThousandKBytesAt1420GiveThreeChunksThatJoinToTheFile) {
    const std::string bytes = Pattern(3000 * 1024);
    WriteBytes(source, bytes);
    ASSERT_TRUE(Split(1420));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"data.bin", "data.bin.0", "data.bin.1", "data.bin.2"}));
    EXPECT_EQ(ReadBytes(source + ".0"), bytes.substr(0, 1420 * 1024));
    EXPECT_EQ(ReadBytes(source + ".1"), bytes.substr(1420 * 1024, 1420 * 1024));
    EXPECT_EQ(ReadBytes(source + ".2"), bytes.substr(2840 * 1024));
    EXPECT_EQ(port.progressTexts, std::vector<std::string>{FileSplitter::kProgressText});
    EXPECT_EQ(port.progressEnds, 1);
    EXPECT_GE(port.steps, 9) << "a step for every 10 %";
    EXPECT_LE(port.steps, 10);
    EXPECT_GE(port.polls, 3000 / 64) << "Esc is polled before every read of 64 KiB";
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(FileSplitterTest, TenChunksArePaddedAndAnExactMultipleMakesNoEmptyChunk) {
    WriteBytes(source, Pattern(10 * 1024 + 1));
    ASSERT_TRUE(Split(1));
    std::vector<std::string> names = NamesIn(folder);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[1], "data.bin.00");
    EXPECT_EQ(names[11], "data.bin.10");
    EXPECT_EQ(ReadBytes(source + ".10").size(), 1u);

    const std::string other = folder + "/even";
    WriteBytes(other, Pattern(4 * 1024));
    ASSERT_TRUE(FileSplitter(port).Split(other, 1024));
    EXPECT_TRUE(Exists(other + ".3"));
    EXPECT_FALSE(Exists(other + ".4"));
    EXPECT_EQ(ReadBytes(other + ".3").size(), 1024u);
}

TEST_F(FileSplitterTest, ChunksOfANameThatIsNotUtf8KeepItsBytes) {
    source = folder + "/caf\xe9\nline.bin";
    WriteBytes(source, Pattern(1500));
    ASSERT_TRUE(Split(1));
    EXPECT_EQ(NamesIn(folder),
              (std::vector<std::string>{"caf\xe9\nline.bin", "caf\xe9\nline.bin.0", "caf\xe9\nline.bin.1"}));
}

TEST_F(FileSplitterTest, ExistingChunksAreOverwrittenOnlyAsAnswered) {
    const std::string bytes = Pattern(3 * 1024);
    WriteBytes(source, bytes);
    WriteBytes(source + ".1", "old one");
    WriteBytes(source + ".2", "old two");

    port.answers = {Answer::No};
    EXPECT_FALSE(Split(1)) << "No fails the split";
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].title, "Split File");
    EXPECT_EQ(port.questions[0].text, source + ".1\n\nA file with this name already exists; overwrite it anyway?");
    EXPECT_EQ(port.questions[0].buttons,
              (std::vector<Answer>{Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll}));
    EXPECT_EQ(ReadBytes(source + ".0"), bytes.substr(0, 1024)) << "chunks before the failure stay";
    EXPECT_EQ(ReadBytes(source + ".1"), "old one");
    EXPECT_EQ(ReadBytes(source + ".2"), "old two");

    port.questions.clear();
    port.answers = {Answer::NoToAll};
    EXPECT_FALSE(Split(1));
    EXPECT_EQ(ReadBytes(source + ".1"), "old one");

    port.questions.clear();
    port.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(Split(1));
    EXPECT_EQ(port.questions.size(), 3u) << "asked for each existing chunk (.0 is left from the first split)";
    EXPECT_TRUE(ReadBytes(source + ".2") == bytes.substr(2048));

    port.questions.clear();
    port.answers = {Answer::YesToAll};
    EXPECT_TRUE(Split(1));
    EXPECT_EQ(port.questions.size(), 1u) << "Yes to all answers the later ones";
}

TEST_F(FileSplitterTest, AFolderOrFifoOfAChunkNameFailsWithoutAQuestion) {
    WriteBytes(source, Pattern(3 * 1024));
    MakeFolder(source + ".1");
    EXPECT_FALSE(Split(1));
    EXPECT_TRUE(port.questions.empty());
    EXPECT_TRUE(Exists(source + ".0"));
    EXPECT_FALSE(Exists(source + ".2"));

    ::rmdir((source + ".1").c_str());
    ASSERT_EQ(::mkfifo((source + ".1").c_str(), 0600), 0);
    testing_support::FifoUnblocker unblocker(source + ".1");
    EXPECT_FALSE(Split(1));
    EXPECT_FALSE(unblocker.Unblocked());
}

TEST_F(FileSplitterTest, EscStopsBeforeTheNextReadAndKeepsWhatWasWritten) {
    const std::string bytes = Pattern(3 * 1024);
    WriteBytes(source, bytes);
    port.escapeAfterPolls = 2;
    EXPECT_FALSE(Split(1));
    EXPECT_EQ(ReadBytes(source + ".0"), bytes.substr(0, 1024));
    EXPECT_FALSE(Exists(source + ".2"));
    EXPECT_EQ(port.progressEnds, 1);
}

TEST_F(FileSplitterTest, AFileThatShrinksWhileReadFailsTheSplit) {
    WriteBytes(source, Pattern(300 * 1024));
    port.onPoll = [this](int poll) {
        if (poll == 2) {
            ASSERT_EQ(::truncate(source.c_str(), 100 * 1024), 0);
        }
    };
    EXPECT_FALSE(Split(200));
    EXPECT_EQ(ReadBytes(source + ".0").size(), 100u * 1024) << "what was read stays";
    EXPECT_FALSE(Exists(source + ".1"));
}

TEST_F(FileSplitterTest, AChunkNameThatIsTheSourceUnderAnotherNameIsNeverTruncated) {
    const std::string bytes = Pattern(3 * 1024);
    WriteBytes(source, bytes);
    ASSERT_EQ(::link(source.c_str(), (source + ".1").c_str()), 0);
    port.answers = {Answer::YesToAll};
    EXPECT_FALSE(Split(1));
    EXPECT_EQ(ReadBytes(source), bytes);
}

TEST_F(FileSplitterTest, ALinkOfAChunkNameIsReplacedAndItsTargetLeftAlone) {
    const std::string bytes = Pattern(2 * 1024);
    WriteBytes(source, bytes);
    WriteBytes(folder + "/elsewhere", "keep me");
    ASSERT_EQ(::symlink("elsewhere", (source + ".0").c_str()), 0);
    port.answers = {Answer::Yes};
    ASSERT_TRUE(Split(1));
    EXPECT_EQ(ReadBytes(folder + "/elsewhere"), "keep me");
    struct stat status {};
    ASSERT_EQ(::lstat((source + ".0").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(ReadBytes(source + ".0"), bytes.substr(0, 1024));
}

TEST_F(FileSplitterTest, AFifoAsTheSourceFailsWithoutBlocking) {
    ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0);
    testing_support::FifoUnblocker unblocker(source);
    EXPECT_FALSE(Split(1));
    EXPECT_FALSE(unblocker.Unblocked());
    EXPECT_EQ(port.progressEnds, 1);
}

TEST_F(FileSplitterTest, AFullFileSystemFailsTheSplitAndKeepsTheChunksWritten) {
    const std::string small = folder + "/small";
    TestMount mount = TestMount::Tmpfs(small);
    if (!mount.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::string bytes = Pattern(700 * 1024);
    source = small + "/data.bin";
    WriteBytes(source, bytes);
    EXPECT_FALSE(Split(100));
    EXPECT_EQ(ReadBytes(source), bytes);
    EXPECT_EQ(ReadBytes(source + ".0"), bytes.substr(0, 100 * 1024));
    EXPECT_FALSE(Exists(source + ".6"));
}

}  // namespace
}  // namespace quorvane
