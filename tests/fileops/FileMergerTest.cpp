// Merge on real files: the chunks of a split joined back byte for byte, the
// proposed name, the creation-order check, the overwrite question, a target
// that is one of the sources, a fifo among the sources, a file growing while
// read, Esc and a full file system.
#include "fileops/FileMerger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FifoUnblocker.h"
#include "FileOperationTestSupport.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "fileops/FileSplitter.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

TEST(MergeRulesTest, TheProposedNameDropsTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"film.avi.2", "film.avi"}, {"archive.tar.gz", "archive.tar"}, {"noext", "noext"},
        {"trailing.", "trailing"},  {".hidden", ""},                   {"caf\xe9.0", "caf\xe9"},
    };
    for (const auto& [name, proposed] : cases) EXPECT_EQ(FileMerger::ProposedTargetName(name), proposed) << name;
}

TEST(MergeRulesTest, AnEarlierFileCreatedAfterALaterOneIsOutOfOrder) {
    EXPECT_FALSE(FileMerger::CreationOutOfOrder({{"a", 1}, {"b", 2}, {"c", 2}}));
    EXPECT_TRUE(FileMerger::CreationOutOfOrder({{"a", 1}, {"b", 3}, {"c", 2}}));
    EXPECT_FALSE(FileMerger::CreationOutOfOrder({{"a", 5}}));
}

class FileMergerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::CurrentTestRoot() + "/merge";
        MakeFolder(folder);
        a = folder + "/a";
        b = folder + "/b";
        WriteBytes(a, std::string(100 * 1024, 'a'));
        WriteBytes(b, std::string(70 * 1024, 'b'));
    }
    FileMerger::Outcome Merge(const std::vector<std::string>& sources, const std::string& target) {
        return FileMerger(port).Merge(sources, target);
    }

    std::string folder, a, b;
    testing_support::ScriptedUserPort port;
};

TEST_F(FileMergerTest, TheChunksOfASplitJoinBackIntoTheFileUnderTheProposedName) {
    std::string bytes(3000 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919) >> 5);
    const std::string original = folder + "/image.iso";
    WriteBytes(original, bytes);
    ASSERT_TRUE(FileSplitter(port).Split(original, 1420 * 1024));
    ASSERT_EQ(::rename(original.c_str(), (folder + "/kept").c_str()), 0);

    const std::string name = FileMerger::ProposedTargetName("image.iso.2");
    ASSERT_EQ(name, "image.iso");
    port.steps = 0;
    EXPECT_EQ(Merge({original + ".0", original + ".1", original + ".2"}, folder + "/" + name),
              FileMerger::Outcome::Merged);
    EXPECT_EQ(ReadBytes(original), bytes);
    EXPECT_EQ(port.progressTexts.back(), FileMerger::kProgressText);
    EXPECT_GE(port.steps, 9);
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(FileMergerTest, AnExistingTargetIsOverwrittenOnlyWithYes) {
    const std::string target = folder + "/ab";
    WriteBytes(target, "before");
    port.answers = {Answer::No};
    EXPECT_EQ(Merge({a, b}, target), FileMerger::Outcome::Declined);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, target + "\n\nMerge target file exists, overwrite anyway?");
    EXPECT_EQ(port.questions[0].icon, QuestionIcon::Warning);
    EXPECT_EQ(port.questions[0].buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    EXPECT_EQ(ReadBytes(target), "before");

    port.answers = {Answer::Yes};
    EXPECT_EQ(Merge({a, b}, target), FileMerger::Outcome::Merged);
    EXPECT_EQ(ReadBytes(target), ReadBytes(a) + ReadBytes(b));

    MakeFolder(folder + "/dir");
    EXPECT_EQ(Merge({a, b}, folder + "/dir"), FileMerger::Outcome::Failed) << "a folder of the target's name";
}

TEST_F(FileMergerTest, ATargetThatIsOneOfTheSourcesIsRefusedBeforeAnythingIsWritten) {
    const std::string aBytes = ReadBytes(a), bBytes = ReadBytes(b);
    ASSERT_EQ(::link(b.c_str(), (folder + "/b-link").c_str()), 0);
    ASSERT_EQ(::symlink("a", (folder + "/a-symlink").c_str()), 0);
    for (const std::string& target : {a, b, folder + "/b-link", folder + "/a-symlink"}) {
        port.answers = {Answer::Yes};
        EXPECT_EQ(Merge({a, b}, target), FileMerger::Outcome::Failed) << target;
        EXPECT_TRUE(port.questions.empty()) << "refused before the overwrite question";
        EXPECT_EQ(ReadBytes(a), aBytes);
        EXPECT_EQ(ReadBytes(b), bBytes);
    }
}

TEST_F(FileMergerTest, AFifoAmongTheSourcesFailsWithoutBlocking) {
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing_support::FifoUnblocker unblocker(fifo);
    EXPECT_EQ(Merge({a, fifo, b}, folder + "/out"), FileMerger::Outcome::Failed);
    EXPECT_FALSE(unblocker.Unblocked());
    EXPECT_EQ(ReadBytes(folder + "/out"), ReadBytes(a)) << "the partial target stays";
}

TEST_F(FileMergerTest, AFileGrowingWhileReadIsWrittenAsFarAsItWasRead) {
    // Polls 1 to 3 read a (64 KiB, 36 KiB, its end); poll 5 comes after b's first 64 KiB.
    port.onPoll = [this](int poll) {
        if (poll == 5) WriteBytes(b, std::string(90 * 1024, 'B'));
    };
    EXPECT_EQ(Merge({a, b}, folder + "/out"), FileMerger::Outcome::Merged);
    EXPECT_EQ(ReadBytes(folder + "/out"),
              std::string(100 * 1024, 'a') + std::string(64 * 1024, 'b') + std::string(26 * 1024, 'B'));
}

TEST_F(FileMergerTest, EscStopsTheMergeAndLeavesThePartialTarget) {
    port.escapeAfterPolls = 2;
    EXPECT_EQ(Merge({a, b}, folder + "/out"), FileMerger::Outcome::Failed);
    EXPECT_EQ(ReadBytes(folder + "/out").size(), 65536u);
    EXPECT_EQ(port.progressEnds, 1);
}

TEST_F(FileMergerTest, AFullFileSystemFailsTheMergeAndTouchesNothingElse) {
    const std::string small = folder + "/small";
    TestMount mount = TestMount::Tmpfs(small);
    if (!mount.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    WriteBytes(a, std::string(700 * 1024, 'a'));
    WriteBytes(b, std::string(700 * 1024, 'b'));
    WriteBytes(small + "/neighbour", "n");
    EXPECT_EQ(Merge({a, b}, small + "/out"), FileMerger::Outcome::Failed);
    const std::string out = ReadBytes(small + "/out");
    EXPECT_GE(out.size(), 700u * 1024) << "the partial target stays";
    EXPECT_EQ(out.substr(0, 700 * 1024), std::string(700 * 1024, 'a'));
    EXPECT_EQ(ReadBytes(a), std::string(700 * 1024, 'a'));
    EXPECT_EQ(ReadBytes(b), std::string(700 * 1024, 'b'));
    EXPECT_EQ(NamesIn(small), (std::vector<std::string>{"neighbour", "out"}));
}

}  // namespace
}  // namespace quorvane
