// Paste hard link's engine on real files: links share the source's inode,
// folder trees are rebuilt with linked files, existing files are replaced only
// when the user agrees (and never leave the name empty), refusals are decided
// by device and inode, and Esc ends a tree walk quietly.
#include "fileops/HardLinker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileOperationTestSupport.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// lstat reports a symbolic link as itself rather than its target. A failed call is recorded as a
// test failure naming the path, and the zeroed struct is returned.
struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Two paths are the same file only if both device and inode match, because inode numbers repeat
// across file systems.
bool SameInode(const std::string& one, const std::string& other) {
    struct stat a = StatusOf(one), b = StatusOf(other);
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

class HardLinkerTest : public ::testing::Test {
protected:
    // Each test gets its own root with empty source and target folders.
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        source = root + "/source";
        target = root + "/target";
        MakeFolder(source);
        MakeFolder(target);
    }
    // A new HardLinker is built on each call, but the port is the fixture's own, so scripted
    // answers, questions and polls carry across calls within a test.
    HardLinkCode Link(const std::vector<std::string>& sources, const std::string& into) {
        return HardLinker(port).LinkAll(sources, into);
    }
    HardLinkCode Link(const std::vector<std::string>& sources) { return Link(sources, target); }

    std::string root, source, target;
    testing_support::ScriptedUserPort port;
};

// The trailing slash on "tree/" still produces target/tree. The relative link "../outside" would
// reach source/outside if it were followed. An empty folder yields nothing, so the target tree
// lists only sub and x. Nothing was in the way, so no question was asked.
TEST_F(HardLinkerTest, FilesAndFolderTreesAreLinkedToTheSameInodes) {
    WriteBytes(source + "/a.txt", "a");
    MakeFolder(source + "/tree/sub/deep");
    MakeFolder(source + "/tree/empty");
    WriteBytes(source + "/tree/x", "x");
    WriteBytes(source + "/tree/sub/y", "y");
    WriteBytes(source + "/tree/sub/deep/z", "z");
    MakeFolder(source + "/outside");
    WriteBytes(source + "/outside/secret", "s");
    ASSERT_EQ(::symlink("../outside", (source + "/tree/sub/link").c_str()), 0);
    ASSERT_EQ(Link({source + "/a.txt", source + "/tree/"}), HardLinkCode::None);

    for (const char* file : {"/a.txt", "/tree/x", "/tree/sub/y", "/tree/sub/deep/z"})
        EXPECT_TRUE(SameInode(source + file, target + file)) << file;
    EXPECT_EQ(NamesIn(target + "/tree"), (std::vector<std::string>{"sub", "x"})) << "an empty folder makes none";
    // A symbolic link is linked as itself, never followed.
    EXPECT_TRUE(S_ISLNK(StatusOf(target + "/tree/sub/link").st_mode));
    EXPECT_TRUE(SameInode(source + "/tree/sub/link", target + "/tree/sub/link"));
    EXPECT_TRUE(port.questions.empty());
}

// An empty path and a missing path are skipped without failing the run. The empty folder creates
// nothing, leaving only b.
TEST_F(HardLinkerTest, AnEmptySourceFolderMakesNothingAndMissingSourcesArePassedOver) {
    MakeFolder(source + "/empty");
    WriteBytes(source + "/b", "b");
    EXPECT_EQ(Link({"", source + "/missing", source + "/empty", source + "/b"}), HardLinkCode::None);
    EXPECT_EQ(NamesIn(target), std::vector<std::string>{"b"});
}

// The target's existing tree folder is reused and its own file "mine" stays. Where the source has
// a file "kept" but the target has a folder of that name, the entry is left as a folder and no
// question is asked.
TEST_F(HardLinkerTest, ExistingFoldersAreUsedAndFoldersAtAFileNameArePassedOverWithoutAQuestion) {
    MakeFolder(source + "/tree");
    WriteBytes(source + "/tree/kept", "new");
    WriteBytes(source + "/tree/in", "in");
    MakeFolder(target + "/tree/kept");
    WriteBytes(target + "/tree/mine", "mine");
    EXPECT_EQ(Link({source + "/tree"}), HardLinkCode::None);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(NamesIn(target + "/tree"), (std::vector<std::string>{"in", "kept", "mine"}));
    EXPECT_TRUE(S_ISDIR(StatusOf(target + "/tree/kept").st_mode));
    EXPECT_TRUE(SameInode(source + "/tree/in", target + "/tree/in"));
}

// The loop runs twice: first with a plain file at target/tree, then with a symbolic link to
// elsewhere. RemoveTree clears whatever the previous round left there. Both rounds fail, and
// elsewhere stays empty, which shows the link was never followed.
TEST_F(HardLinkerTest, AFileOrALinkWhereATreeGoesFailsTheRun) {
    MakeFolder(source + "/tree");
    WriteBytes(source + "/tree/f", "f");
    MakeFolder(root + "/elsewhere");
    for (bool link : {false, true}) {
        RemoveTree(target + "/tree");
        if (link)
            ASSERT_EQ(::symlink((root + "/elsewhere").c_str(), (target + "/tree").c_str()), 0);
        else
            WriteBytes(target + "/tree", "file");
        EXPECT_EQ(Link({source + "/tree"}), HardLinkCode::LinkFailed) << link;
        EXPECT_TRUE(NamesIn(root + "/elsewhere").empty()) << "a link in the way is never followed";
    }
}

// Each case starts from fresh folders. one, two and three have "old" namesakes and four has none.
// YesToAll replaces the current file and the rest with one question. NoToAll and Cancel end the
// run, so four is not linked. For example, "No, NoToAll" asks about one (no), then about two
// (end), which gives 2 questions and nothing replaced. Every case still returns None.
TEST_F(HardLinkerTest, OverwriteAnswersDecideAndYesReplacesByRename) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        std::vector<bool> replaced;  // of one, two, three
        bool linkedFour;             // the file after them, with no namesake
        std::size_t questions;
    } cases[] = {
        {"yes, no, yes", {Answer::Yes, Answer::No, Answer::Yes}, {true, false, true}, true, 3},
        {"yes to all", {Answer::YesToAll}, {true, true, true}, true, 1},
        {"no, then no to all ends the run", {Answer::No, Answer::NoToAll}, {false, false, false}, false, 2},
        {"closed without an answer ends it", {Answer::Cancel}, {false, false, false}, false, 1},
    };
    for (const Case& c : cases) {
        RemoveTree(source);
        RemoveTree(target);
        MakeFolder(source);
        MakeFolder(target);
        std::vector<std::string> sources;
        for (const char* name : {"one", "two", "three", "four"}) {
            WriteBytes(source + "/" + name, std::string("new ") + name);
            sources.push_back(source + "/" + name);
            if (std::string(name) != "four") WriteBytes(target + "/" + name, "old");
        }
        // A second link of an old file keeps its contents: it is replaced, never written into.
        ASSERT_EQ(::link((target + "/one").c_str(), (root + "/old-one").c_str()), 0);
        // The port is reset so that question counts and answers are per case.
        port = {};
        port.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(Link(sources), HardLinkCode::None) << c.what;
        ASSERT_EQ(port.questions.size(), c.questions) << c.what;
        const char* names[] = {"one", "two", "three"};
        for (int index = 0; index < 3; ++index) {
            std::string at = target + "/" + names[index];
            EXPECT_EQ(SameInode(source + "/" + names[index], at), c.replaced[std::size_t(index)]) << c.what << " " << at;
            EXPECT_EQ(ReadBytes(at), c.replaced[std::size_t(index)] ? std::string("new ") + names[index] : "old");
        }
        EXPECT_EQ(Exists(target + "/four"), c.linkedFour) << c.what;
        EXPECT_EQ(ReadBytes(root + "/old-one"), "old");
        std::vector<std::string> left = NamesIn(target);
        // Exactly 3 or 4 names remain, so no temporary name from a replacement is left behind.
        EXPECT_EQ(left.size(), c.linkedFour ? 4u : 3u) << c.what << ": no temporary name stays behind";
        ::unlink((root + "/old-one").c_str());
    }
    // The port still holds the last case (Cancel), whose single question concerns "one". The text
    // is the path, a blank line, then the question. Cancel is not among the buttons; it is the
    // answer when the dialog is closed.
    const Question& question = port.questions.front();
    EXPECT_EQ(question.title, "Hard Link");
    EXPECT_EQ(question.text, target + "/one\n\nA file with this name already exists; overwrite it with a hard link anyway?");
    EXPECT_EQ(question.buttons, (std::vector<Answer>{Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll}));
    EXPECT_EQ(question.icon, QuestionIcon::Question);
}

// Inside a tree, both f and "same" (already a link of its source) are asked about and replaced
// after Yes. The folder then lists just those two names, so no temporary name remains.
TEST_F(HardLinkerTest, ReplacingInsideATreeAndOntoALinkOfTheSourceLeavesNoTemporary) {
    MakeFolder(source + "/tree");
    WriteBytes(source + "/tree/f", "new");
    WriteBytes(source + "/tree/same", "same");
    MakeFolder(target + "/tree");
    WriteBytes(target + "/tree/f", "old");
    ASSERT_EQ(::link((source + "/tree/same").c_str(), (target + "/tree/same").c_str()), 0);
    port.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(Link({source + "/tree"}), HardLinkCode::None);
    EXPECT_EQ(port.questions.size(), 2u);
    // The first question names the file on its first line, before the first '\n'.
    EXPECT_EQ(port.questions[0].text.substr(0, port.questions[0].text.find('\n')), target + "/tree/f");
    EXPECT_TRUE(SameInode(source + "/tree/f", target + "/tree/f"));
    EXPECT_EQ(NamesIn(target + "/tree"), (std::vector<std::string>{"f", "same"}));
}

TEST_F(HardLinkerTest, TheOriginalFolderAndAFolderWithinItselfAreRefusedByInode) {
    WriteBytes(source + "/a", "a");
    MakeFolder(source + "/sub/deeper");
    MakeFolder(root + "/sourceX");
    ASSERT_EQ(::symlink(source.c_str(), (root + "/alias").c_str()), 0);
    struct Case {
        std::string what, item, into;
        HardLinkCode code;
    } cases[] = {
        {"a file into its own folder", source + "/a", source, HardLinkCode::InOriginalFolder},
        {"the same folder under another path", root + "/alias/a", source, HardLinkCode::InOriginalFolder},
        {"into the folder through a link", source + "/a", root + "/alias", HardLinkCode::InOriginalFolder},
        {"a folder into its own folder", source + "/sub", source, HardLinkCode::InOriginalFolder},
        {"a folder into itself", source + "/sub", source + "/sub", HardLinkCode::WithinItself},
        {"a folder below itself", source + "/sub", source + "/sub/deeper", HardLinkCode::WithinItself},
        {"below itself through a link", source, root + "/alias/sub", HardLinkCode::WithinItself},
        {"a name that only starts alike", source, root + "/sourceX", HardLinkCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Link({c.item}, c.into), c.code) << c.what;
    EXPECT_TRUE(SameInode(source + "/a", root + "/sourceX/source/a"));
    // The first refusal ends the run: what comes after it is not linked.
    WriteBytes(root + "/later", "later");
    // The first item is refused, and the item after it is never linked.
    EXPECT_EQ(Link({source + "/a", root + "/later"}, source), HardLinkCode::InOriginalFolder);
    EXPECT_FALSE(Exists(source + "/later"));
}

// The port reports Esc at its third poll. Exactly 3 polls happen and two tree entries are linked,
// which fits one poll before each entry. Esc ends the whole run, so "after" is skipped, and the
// run still returns None. Only the count is checked, since the order of entries in the tree is not
// fixed.
TEST_F(HardLinkerTest, EscBeforeAnEntryOfATreeEndsTheRunWithoutAMessage) {
    MakeFolder(source + "/tree");
    for (const char* name : {"1", "2", "3", "4"}) WriteBytes(source + "/tree/" + name, name);
    WriteBytes(source + "/after", "after");
    port.escapeAfterPolls = 3;
    EXPECT_EQ(Link({source + "/tree", source + "/after"}), HardLinkCode::None);
    EXPECT_EQ(port.polls, 3);
    EXPECT_EQ(NamesIn(target + "/tree").size(), 2u) << "links made before Esc stay";
    EXPECT_FALSE(Exists(target + "/after"));
}

// A tmpfs mount is tried first, then another file system's folder. With neither available, the
// test is skipped. A single file and a tree both fail with LinkFailed, and that code's message
// text is checked exactly. Only the fallback folder is removed here.
TEST_F(HardLinkerTest, AnotherFileSystemFailsWithItsMessage) {
    WriteBytes(source + "/f", "f");
    MakeFolder(source + "/tree");
    WriteBytes(source + "/tree/f", "f");
    TestMount mount = TestMount::Tmpfs(root + "/mounted");
    std::string other = mount.Mounted() ? root + "/mounted" : OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no other file system to link into";
    EXPECT_EQ(Link({source + "/f"}, other), HardLinkCode::LinkFailed);
    EXPECT_EQ(Link({source + "/tree"}, other), HardLinkCode::LinkFailed);
    EXPECT_EQ(std::string(HardLinkMessage(HardLinkCode::LinkFailed)),
              "Error creating hard link(s); are source & target on the same file system?");
    if (!mount.Mounted()) RemoveTree(other);
}

// A file system mounted below the tree makes the run fail, and nothing inside the mount is linked.
TEST_F(HardLinkerTest, AFileSystemMountedInsideATreeIsNotEntered) {
    MakeFolder(source + "/tree");
    WriteBytes(source + "/tree/a", "a");
    TestMount mount = TestMount::Tmpfs(source + "/tree/m");
    if (!mount.Mounted()) GTEST_SKIP() << "mounting needs root";
    WriteBytes(source + "/tree/m/inside", "inside");
    EXPECT_EQ(Link({source + "/tree"}), HardLinkCode::LinkFailed);
    EXPECT_FALSE(Exists(target + "/tree/m/inside"));
}

// Names with bytes that are not valid UTF-8 are linked under the same bytes. The one question
// asked starts with the raw target path, so its prefix of length target + 1 + file is compared
// byte for byte.
TEST_F(HardLinkerTest, NamesThatAreNotUtf8StayByteExact) {
    const std::string file = "caf\xe9.txt", folder = "\xff\xfe dir";
    WriteBytes(source + "/" + file, "bytes");
    MakeFolder(source + "/" + folder);
    WriteBytes(source + "/" + folder + "/" + file, "inner");
    WriteBytes(target + "/" + file, "old");
    port.answers = {Answer::Yes};
    EXPECT_EQ(Link({source + "/" + file, source + "/" + folder}), HardLinkCode::None);
    EXPECT_TRUE(SameInode(source + "/" + file, target + "/" + file));
    EXPECT_TRUE(SameInode(source + "/" + folder + "/" + file, target + "/" + folder + "/" + file));
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text.substr(0, target.size() + 1 + file.size()), target + "/" + file);
    EXPECT_EQ(NamesIn(target), (std::vector<std::string>{file, folder}));
}

}  // namespace
}  // namespace quorvane
