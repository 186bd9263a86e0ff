// Saving never loses the old contents: a failing write leaves the file as
// it was; hard links and symbolic links survive a save; a file the user may
// not write is refused, and a replaced file keeps its owner and attributes.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/SafeFileWriter.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// Counts the entries directly inside folder, not in its subfolders. The tests expect 1 after a
// save to show that no temporary file was left next to the saved one. directory_iterator throws if
// the folder is missing.
int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Makes writes beyond limit bytes fail (EFBIG) for the lifetime of the object:
// the disc "fills up" after limit bytes.
class FileSizeLimit {
public:
    // Saves the old limit and the old SIGXFSZ handler so the destructor can put both back. The
    // signal is ignored before the limit is lowered. The default action for SIGXFSZ ends the
    // process, so ignoring it turns a write past the limit into a write that fails with EFBIG.
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. The copied hard limit stays as it was, so the destructor
        // can raise the soft limit back.
        rlimit now = old_;
        now.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    // Restores the size limit before the signal handler, so there is never a moment with the low
    // limit still set and SIGXFSZ back at its default action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

constexpr uid_t kOtherUser = 65534;  // nobody
// The group given to setgid in the child and to chown in the tests, paired with kOtherUser.
constexpr gid_t kOtherGroup = 65534;

// Saves as a user without root's privileges: root saves from a child process
// that has become kOtherUser. The errno of a failed save, 0 on success.
int SaveAsOrdinaryUser(const std::string& path, const std::string& bytes) {
    // A process that is not root is already an ordinary user, so the save runs in this process and
    // 0 or the errno is returned directly.
    if (::geteuid() != 0) {
        FileSaveResult result = SafeFileWriter::Write(path, bytes);
        return result.ok ? 0 : result.error;
    }
    pid_t child = ::fork();
    if (child == 0) {
        // The supplementary groups and the gid must be dropped before setuid: once the uid is no
        // longer root, the process may not change its groups. Exit status 255 means the drop
        // itself failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0) ::_exit(255);
        struct stat reached {};
        // The check runs as the new user. Exit status 254 tells a path the user cannot reach apart
        // from an errno that came from the save.
        if (::lstat(path.c_str(), &reached) != 0) ::_exit(254);  // the test's folder is out of reach
        FileSaveResult result = SafeFileWriter::Write(path, bytes);
        ::_exit(result.ok ? 0 : (result.error > 0 && result.error < 253 ? result.error : 253));
    }
    int status = 0;
    // Returns -1 when fork fails, when waiting fails, or when the child ended by a signal instead
    // of exiting.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Uses lstat, so a symbolic link reports on itself, not on its target. If the call fails, the
// zero-filled struct is returned as it is.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

std::string AttributeOf(const std::string& path, const char* name) {
    char value[256];
    ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(size));
}

// An access ACL in the kernel's form: owner rw, kOtherUser r, group r, mask r, others none.
std::string AccessAclGrantingOtherUserRead() {
    std::string acl;
    // Appends value in little-endian order, lowest byte first, using exactly bytes bytes.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // Each entry takes 8 bytes: a 2-byte tag, 2-byte permissions and a 4-byte id. With the 4-byte
    // header, the five entries make 44 bytes.
    auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    put(2, 4);  // version
    // The owner, owning group, mask and others entries take UINT32_MAX as their id. Only the
    // named-user entry carries a real id.
    entry(0x01, 6, UINT32_MAX);  // owner
    entry(0x02, 4, kOtherUser);  // named user
    entry(0x04, 4, UINT32_MAX);  // owning group
    entry(0x10, 4, UINT32_MAX);  // mask
    entry(0x20, 0, UINT32_MAX);  // others
    return acl;
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    // Each test saves into a "save" folder under its own test root. The tests expect FilesIn to
    // count only what they created there.
    void SetUp() override {
        folder = CurrentTestRoot() + "/save";
        std::filesystem::create_directories(folder);
        path = folder + "/notes.txt";
    }
    std::string folder;
    std::string path;
};

}  // namespace

// A single-link file in a writable folder is replaced by rename. The 0640 mode must carry over to
// the new file.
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
        // The limit lives only inside this block. The assertions below read and count files after
        // it has been lifted.
        FileSizeLimit full(8);
        // 4096 bytes against an 8-byte limit: writing the new copy fails. The 30-byte old file
        // must be untouched, and the failed copy must be removed.
        result = SafeFileWriter::Write(path, std::string(4096, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "the old text that must survive");
    EXPECT_EQ(FilesIn(folder), 1);
}

// With two links, a rename would give this name a new inode and leave the other name on the old
// one. So the save must go InPlace, and both names must show the new bytes.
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

// The second name forces InPlace. A 100000-byte write cannot get past 16 bytes, yet the old 7
// bytes must read back exactly, with no part-written head.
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

// The save writes through the link to its target. The link itself is not replaced by a regular
// file.
TEST_F(SafeFileWriterTest, ASymbolicLinkStaysALinkAndItsTargetChanges) {
    testing_support::WriteFileBytes(path, "target");
    std::string link = folder + "/link.txt";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SafeFileWriter::Write(link, "through the link").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testing_support::ReadFileBytes(path), "through the link");
}

// Missing intermediate folders make the save fail; they are not created. A new name in an existing
// folder is created.
TEST_F(SafeFileWriterTest, MissingFolderFailsAndANewFileIsCreated) {
    EXPECT_FALSE(SafeFileWriter::Write(folder + "/no/such/file", "x").ok);
    ASSERT_TRUE(SafeFileWriter::Write(folder + "/fresh.txt", "fresh").ok);
    EXPECT_EQ(testing_support::ReadFileBytes(folder + "/fresh.txt"), "fresh");
}

TEST(SafeFileWriterMethod, RenameUnlessLinksOrAFolderThatTakesNoNewFile) {
    // A link count of 1 in a folder that accepts a new file gives ReplaceByRename. A second link,
    // or a folder that takes no new file, each give InPlace.
    EXPECT_EQ(SafeFileWriter::ChooseMethod(1, true), SaveMethod::ReplaceByRename);
    EXPECT_EQ(SafeFileWriter::ChooseMethod(2, true), SaveMethod::InPlace);
    EXPECT_EQ(SafeFileWriter::ChooseMethod(1, false), SaveMethod::InPlace);
}

// The folder belongs to the saving user, so a rename in it would be allowed. The refusal must
// therefore come from the file's 0444 mode. The uid check and the single file show that nothing
// was swapped in.
TEST_F(SafeFileWriterTest, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    bool root = ::geteuid() == 0;
    if (root) {
        // The saving user owns the file and the folder and must reach them.
        ::chmod(CurrentTestRoot().c_str(), 0711);
        ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    }
    testing_support::WriteFileBytes(path, "protected");
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
    }
    ::chmod(path.c_str(), 0444);
    // The owner is recorded before the save, for the test to show it unchanged after EACCES.
    uid_t owner = StatOf(path).st_uid;
    EXPECT_EQ(SaveAsOrdinaryUser(path, "overwritten"), EACCES);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "protected");
    EXPECT_EQ(StatOf(path).st_uid, owner);
    EXPECT_EQ(FilesIn(folder), 1);
}

// A root-owned 0644 file sits in a folder kOtherUser owns. A rename could put the user's own file
// in its place, but the save must refuse with EACCES and leave uid 0.
TEST_F(SafeFileWriterTest, AnotherUsersFileInTheUsersFolderKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    ::chmod(CurrentTestRoot().c_str(), 0711);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    testing_support::WriteFileBytes(path, "root's");
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(SaveAsOrdinaryUser(path, "taken over"), EACCES);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "root's");
    EXPECT_EQ(StatOf(path).st_uid, 0u);
    // One the user may write but whose owner a replacement could not keep is rewritten in place.
    std::string shared = folder + "/shared.txt";
    testing_support::WriteFileBytes(shared, "root's, open to all");
    ::chmod(shared.c_str(), 0666);
    // The same inode after the save shows the file was rewritten in place, which is how root stays
    // its owner.
    ino_t inode = StatOf(shared).st_ino;
    EXPECT_EQ(SaveAsOrdinaryUser(shared, "edited by another"), 0);
    EXPECT_EQ(testing_support::ReadFileBytes(shared), "edited by another");
    EXPECT_EQ(StatOf(shared).st_uid, 0u);
    EXPECT_EQ(StatOf(shared).st_ino, inode);
    // notes.txt and shared.txt, with no temporary file beside them.
    EXPECT_EQ(FilesIn(folder), 2);
}

TEST_F(SafeFileWriterTest, AReplacedFileKeepsItsModeOwnerGroupExtendedAttributesAndAcl) {
    testing_support::WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    // The test is skipped on file systems without user extended attributes.
    if (::setxattr(path.c_str(), "user.origin", "kept", 4, 0) != 0) GTEST_SKIP() << "no extended attributes here";
    std::string acl = AccessAclGrantingOtherUserRead();
    // The ACL is optional: if the file system refuses it, hasAcl is false and only the ACL check
    // is skipped.
    bool hasAcl = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    bool root = ::geteuid() == 0;
    if (root) {
        // As root the file is given to another user and group, so a replacement created by root
        // has to be handed back to keep uid and gid.
        ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
    }
    struct stat before = StatOf(path);
    std::string aclBefore = AttributeOf(path, "system.posix_acl_access");

    FileSaveResult result = SafeFileWriter::Write(path, "new");
    // On failure, prints the step that failed and the errno text.
    ASSERT_TRUE(result.ok) << result.failedStep << ": " << std::strerror(result.error);
    EXPECT_EQ(result.method, SaveMethod::ReplaceByRename);
    EXPECT_EQ(testing_support::ReadFileBytes(path), "new");
    struct stat after = StatOf(path);
    // A new inode proves the rename path was taken. Every other check then shows what the
    // replacement carried over.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not rewritten";
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(AttributeOf(path, "user.origin"), "kept");
    if (hasAcl) {
        EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"), aclBefore);
    }
    EXPECT_EQ(FilesIn(folder), 1);
}

TEST_F(SafeFileWriterTest, ADanglingSymbolicLinkStaysALinkAndItsTargetIsCreated) {
    struct LinkCase {
        const char* name;
        std::string target;  // what the link holds
        std::string created;  // the file the save must create
    };
    // "relative" resolves against the link's folder, not the working directory. The third case
    // goes through "relay", a second link whose own relative target is sub/relayed.txt.
    const std::vector<LinkCase> cases = {
        {"relative", "missing.txt", folder + "/missing.txt"},
        {"absolute", folder + "/sub/absolute.txt", folder + "/sub/absolute.txt"},
        {"through a second link", "relay", folder + "/sub/relayed.txt"},
    };
    // sub and relay must exist before the loop, because the absolute case and the relayed case
    // save into sub.
    std::filesystem::create_directories(folder + "/sub");
    ASSERT_EQ(::symlink("sub/relayed.txt", (folder + "/relay").c_str()), 0);
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string link = folder + "/link-" + c.name;
        ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);
        // The case name is written as the contents, so each created file shows which link made it.
        FileSaveResult result = SafeFileWriter::Write(link, c.name);
        ASSERT_TRUE(result.ok) << result.failedStep << ": " << std::strerror(result.error);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(testing_support::ReadFileBytes(c.created), c.name);
    }
    // A link into a missing folder cannot be saved through, and stays.
    std::string nowhere = folder + "/link-nowhere";
    ASSERT_EQ(::symlink("no/such/folder/file.txt", nowhere.c_str()), 0);
    // The save fails, and the dangling link is left in place rather than turned into a regular
    // file.
    EXPECT_FALSE(SafeFileWriter::Write(nowhere, "lost?").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(nowhere));
    // A loop of links is refused.
    ASSERT_EQ(::symlink("loop-b", (folder + "/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (folder + "/loop-b").c_str()), 0);
    // The two links point at each other. The save must stop with ELOOP, and neither link may be
    // replaced.
    EXPECT_EQ(SafeFileWriter::Write(folder + "/loop-a", "x").error, ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/loop-a"));
}

TEST_F(SafeFileWriterTest, NamesOfTheLongestLengthAreSavedNewAndReplaced) {
    // 255 bytes is the usual per-name limit (NAME_MAX) on Linux file systems. Both creating and
    // replacing must work at that length and leave one file.
    std::string name(255, 'n');
    std::string longPath = folder + "/" + name;
    ASSERT_TRUE(SafeFileWriter::Write(longPath, "created").ok);
    EXPECT_EQ(testing_support::ReadFileBytes(longPath), "created");
    FileSaveResult result = SafeFileWriter::Write(longPath, "replaced");
    ASSERT_TRUE(result.ok) << result.failedStep << ": " << std::strerror(result.error);
    EXPECT_EQ(result.method, SaveMethod::ReplaceByRename);
    EXPECT_EQ(testing_support::ReadFileBytes(longPath), "replaced");
    EXPECT_EQ(FilesIn(folder), 1);
}
