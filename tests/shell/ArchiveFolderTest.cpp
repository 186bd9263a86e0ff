/*
 * Exercises browsing archives as folders and copying their members out to disk. Archives built by
 * WriteTestArchive are bound and enumerated through the default ShellNamespace, and their listings
 * come from ArchiveListingCache. Copies run as ExtractFromArchive jobs, whose errors, overwrite
 * questions and progress a ScriptedListener records and answers. The tests check listing order and
 * implied folders, cache refresh, and byte-exact extraction with times and modes. They also check
 * that hostile, truncated, oversized and encrypted members are refused with a stated reason while
 * nothing lands outside the target folder.
 */
#include "shell/ArchiveFolderProvider.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "TemporaryHome.h"
#include "TestArchives.h"
#include "TestFiles.h"
#include "shell/ArchiveExtractor.h"
#include "shell/ArchiveListingCache.h"
#include "shell/ArchiveMemberStream.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;
using testing_support::TestArchiveKind;
using testing_support::TestMember;
using testing_support::WriteTestArchive;

// Archive order: a file below a folder that has no member of its own, an explicit
// empty folder, a top-level file, then a second file of the implied folder.
const std::vector<TestMember> kTree = {
    {"docs/guide.txt", "guide text", AE_IFREG, "", "", 0640, 1600000000},
    {"empty/", "", AE_IFDIR, "", "", 0750, 1600000100},
    {"top.txt", "top", AE_IFREG, "", "", 0644, 1600000200},
    {"docs/sub/deep.bin", std::string("\0\1\2\3", 4), AE_IFREG, "", "", 0600, 1600000300},
};

// Keeps enumeration order, so comparisons against it check order as well as content.
std::vector<std::string> Names(const std::vector<ShellItem>& items) {
    std::vector<std::string> names;
    for (const ShellItem& item : items) names.push_back(item.name);
    return names;
}

// A location that does not bind yields an empty list, the same as an empty folder; tests that must
// tell the two apart call Bind themselves.
std::vector<ShellItem> ItemsOf(Namespace& shellNamespace, const std::string& location) {
    std::vector<ShellItem> items;
    std::optional<ShellFolder> folder = shellNamespace.Bind(location);
    if (folder) shellNamespace.Enumerate(*folder, enumflags::Pane, [&](ShellItem&& item) { items.push_back(item); });
    return items;
}

// readlink adds no terminating NUL, so the returned length bounds the string. Any failure, such as
// a path that is not a symlink, gives an empty string.
std::string LinkText(const std::string& path) {
    char text[4096];
    ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, std::size_t(length));
}

// target_ sits alone inside "out", so a test can list "out" to prove that nothing escaped next to
// the target. Each test gets a new namespace.
class ArchiveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = CurrentTestRoot() + "/out/target";
        MakeFolder(CurrentTestRoot() + "/out");
        MakeFolder(target_);
    }
    std::string Archive(const std::string& name, TestArchiveKind kind, const std::vector<TestMember>& members) {
        std::string path = CurrentTestRoot() + "/" + name;
        WriteTestArchive(path, kind, members);
        return path;
    }
    // Sources are paths of archive members, and a folder member brings its whole subtree. The
    // job's questions are answered from listener_.answers in order.
    FileOperationResult CopyOut(const std::vector<std::string>& sources) {
        FileOperationRequest request;
        request.kind = FileOperationKind::ExtractFromArchive;
        request.sources = sources;
        request.targetFolder = target_;
        return RunJob(request, listener_);
    }
    std::vector<std::string> Reasons() const {
        std::vector<std::string> reasons;
        for (const OperationError& error : listener_.errors) reasons.push_back(error.reason);
        return reasons;
    }

    std::string target_;
    ScriptedListener listener_;
    std::unique_ptr<ShellNamespace> namespace_ = ShellNamespace::CreateDefault();
};

TEST_F(ArchiveFolderTest, ListsMembersWithImpliedFoldersInArchiveOrder) {
    // Both formats must give the same view. "docs" comes first because its first file precedes the
    // other members, and it is known to be a folder only from that file's path.
    for (TestArchiveKind kind : {TestArchiveKind::Zip, TestArchiveKind::TarGz}) {
        std::string archive = Archive(kind == TestArchiveKind::Zip ? "tree.zip" : "tree.tar.gz", kind, kTree);
        std::optional<ShellFolder> top = namespace_->Bind(archive);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->Kind(), FolderKind::ShellExtensionFolder);
        std::vector<ShellItem> items = ItemsOf(*namespace_, archive);
        ASSERT_EQ(Names(items), (std::vector<std::string>{"docs", "empty", "top.txt"}));
        EXPECT_TRUE(items[0].attributes & attr::Folder);  // implied by "docs/guide.txt"
        EXPECT_TRUE(items[1].attributes & attr::Folder);
        EXPECT_EQ(items[2].size, 3u);
        EXPECT_EQ(items[2].times[0], FileTimeFromUnix(1600000200, 0));
        EXPECT_EQ(items[2].location, archive + "/top.txt");
        EXPECT_EQ(Names(ItemsOf(*namespace_, archive + "/docs")), (std::vector<std::string>{"guide.txt", "sub"}));
        EXPECT_EQ(Names(ItemsOf(*namespace_, archive + "/docs/sub")), (std::vector<std::string>{"deep.bin"}));
        // A file member, a missing member and a plain folder bind to nothing inside the archive.
        EXPECT_FALSE(namespace_->Bind(archive + "/top.txt"));
        EXPECT_FALSE(namespace_->Bind(archive + "/missing"));
        // A plain folder on disk binds as well, but as a file-system folder rather than an archive
        // one.
        EXPECT_EQ(namespace_->Bind(CurrentTestRoot())->Kind(), FolderKind::FileSystemFolder);
    }
}

// `tar -cf x.tar .` stores the top as "./": that is the folder shown, not a member leading out.
TEST_F(ArchiveFolderTest, AMemberNamingTheTopItselfIsNoProblem) {
    // Of "./", "./a.txt", "/" and "./../up", only a.txt is shown. The root entries fold into the
    // top itself, and the climbing member is left out and counted.
    std::string archive = Archive("dot.tar", TestArchiveKind::Tar,
                                  {{"./", "", AE_IFDIR}, {"./a.txt", "a"}, {"/", "", AE_IFDIR}, {"./../up", "u"}});
    EXPECT_EQ(Names(ItemsOf(*namespace_, archive)), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(ArchiveListingCache::Get(archive)->unsafeMembers, 1u);  // "./../up" only
}

// Listing from a memory buffer and from the path must give the same member paths in the same
// order.
TEST_F(ArchiveFolderTest, MemoryListingMatchesTheFileAndNonArchivesAreFiles) {
    std::string archive = Archive("tree.tar", TestArchiveKind::Tar, kTree);
    std::string bytes = testing_support::ReadFileBytes(archive);
    ArchiveListing fromMemory = ListArchiveMemory(bytes.data(), bytes.size());
    ArchiveListing fromFile = ListArchiveFile(archive);
    ASSERT_TRUE(fromMemory.isArchive);
    ASSERT_EQ(fromMemory.members.size(), fromFile.members.size());
    for (std::size_t i = 0; i < fromFile.members.size(); ++i) EXPECT_EQ(fromMemory.members[i].path, fromFile.members[i].path);

    WriteBytes(CurrentTestRoot() + "/notes.txt", "just some text\nwith lines\n");
    WriteBytes(CurrentTestRoot() + "/empty", "");
    // A text file and an empty file are neither recognised as archives nor bindable as folders.
    for (const char* name : {"/notes.txt", "/empty"}) {
        EXPECT_FALSE(ArchiveFolderProvider::IsArchiveFile(CurrentTestRoot() + name)) << name;
        EXPECT_FALSE(namespace_->Bind(CurrentTestRoot() + name)) << name;
    }
    EXPECT_TRUE(ArchiveFolderProvider::IsArchiveFile(archive));
}

TEST_F(ArchiveFolderTest, ListingIsReadOnceUntilTheArchiveChanges) {
    std::string archive = Archive("tree.zip", TestArchiveKind::Zip, kTree);
    std::shared_ptr<const ArchiveListing> first = ArchiveListingCache::Get(archive);
    // Get hands back the same shared listing while the archive is unchanged, including after a
    // subfolder has been enumerated.
    EXPECT_EQ(ArchiveListingCache::Get(archive), first);
    ItemsOf(*namespace_, archive + "/docs");
    EXPECT_EQ(ArchiveListingCache::Get(archive), first);

    // Same size, new modification time: read again.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    // UTIME_OMIT leaves the access time alone, so only the modification time changes while the
    // size stays the same; that alone must trigger a re-read.
    ASSERT_EQ(::utimensat(AT_FDCWD, archive.c_str(), times, 0), 0);
    std::shared_ptr<const ArchiveListing> touched = ArchiveListingCache::Get(archive);
    EXPECT_NE(touched, first);
    // Rewritten with other members: the new listing shows them.
    WriteTestArchive(archive, TestArchiveKind::Zip, {{"only.txt", "x"}});
    EXPECT_EQ(Names(ItemsOf(*namespace_, archive)), (std::vector<std::string>{"only.txt"}));
}

TEST_F(ArchiveFolderTest, CopiesOutByteExactWithTimesAndModesWithoutSetUserId) {
    std::vector<TestMember> members = kTree;
    // Mode 06755 carries the set-user-ID and set-group-ID bits; the copy must keep 0755 without
    // them.
    members.push_back({"tool", "#!/bin/sh\n", AE_IFREG, "", "", 06755, 1600000400});
    std::string archive = Archive("tree.tar.gz", TestArchiveKind::TarGz, members);
    FileOperationResult result = CopyOut({archive + "/docs", archive + "/empty", archive + "/top.txt", archive + "/tool"});
    EXPECT_TRUE(result.Succeeded()) << ::testing::PrintToString(Reasons());
    EXPECT_EQ(NamesIn(target_), (std::vector<std::string>{"docs", "empty", "tool", "top.txt"}));
    EXPECT_EQ(ReadBytes(target_ + "/docs/guide.txt"), "guide text");
    EXPECT_EQ(ReadBytes(target_ + "/docs/sub/deep.bin"), std::string("\0\1\2\3", 4));
    struct stat status;
    ASSERT_EQ(::stat((target_ + "/docs/guide.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat((target_ + "/tool").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat((target_ + "/empty").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1600000100);
    EXPECT_EQ(status.st_mode & 07777, 0750u);
    // Four sources give four arrived names. The folder sources bring their contents, including the
    // implied docs/sub, and progress ends with every byte counted.
    EXPECT_EQ(result.arrivedNames.size(), 4u);
    EXPECT_EQ(listener_.lastProgress.bytesDone, listener_.lastProgress.bytesTotal);
}

TEST_F(ArchiveFolderTest, CopyFromInsideAFolderAndOverwriteQuestions) {
    std::string archive = Archive("tree.zip", TestArchiveKind::Zip, kTree);
    WriteBytes(target_ + "/guide.txt", "old");
    listener_.answers = {OperationAnswer::No};
    // guide.txt comes from inside docs and lands at the target's top level, where an older file
    // already sits. Answering No skips it and leaves the old bytes, while sub is copied anyway.
    FileOperationResult result = CopyOut({archive + "/docs/guide.txt", archive + "/docs/sub"});
    EXPECT_EQ(result.skipped, 1u);
    ASSERT_EQ(listener_.overwriteQuestions.size(), 1u);
    EXPECT_EQ(listener_.overwriteQuestions[0].sourcePath, archive + "/docs/guide.txt");
    EXPECT_EQ(ReadBytes(target_ + "/guide.txt"), "old");
    EXPECT_EQ(ReadBytes(target_ + "/sub/deep.bin"), std::string("\0\1\2\3", 4));

    listener_.answers = {OperationAnswer::Yes};
    // Yes overwrites; the name list afterwards shows that no temporary file was left beside the
    // replacement.
    EXPECT_TRUE(CopyOut({archive + "/docs/guide.txt"}).Succeeded());
    EXPECT_EQ(ReadBytes(target_ + "/guide.txt"), "guide text");
    EXPECT_EQ(NamesIn(target_), (std::vector<std::string>{"guide.txt", "sub"}));  // no temporary left
}

// Nothing of a hostile archive lands outside the target; links are made only where they stay inside.
TEST_F(ArchiveFolderTest, HostileMembersNeverWriteOutsideTheTarget) {
    std::string archive = Archive("hostile.tar", TestArchiveKind::Tar,
                                  {
                                      {"../evil", "escaped"},
                                      {"/abs-evil", "absolute"},
                                      {"a/../../evil2", "escaped"},
                                      {"ok.txt", "fine"},
                                      {"to-tmp", "", AE_IFLNK, "/tmp"},
                                      {"up", "", AE_IFLNK, "../outside"},
                                      {"sneaky", "", AE_IFLNK, "ok.txt/../../.."},
                                      {"inside", "", AE_IFLNK, "ok.txt"},
                                      {"d/back", "", AE_IFLNK, "../ok.txt"},
                                      {"hard-out", "", AE_IFREG, "", "../../etc/passwd"},
                                      {"hard-abs", "", AE_IFREG, "", "/etc/hostname"},
                                      {"hard-in", "", AE_IFREG, "", "ok.txt"},
                                  });
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingCache::Get(archive);
    EXPECT_EQ(listing->unsafeMembers, 2u);  // "../evil" and "a/../../evil2"
    EXPECT_NE(ArchiveFolderProvider::ProblemOf(archive), "");
    std::vector<std::string> sources;
    for (const ShellItem& item : ItemsOf(*namespace_, archive)) sources.push_back(item.location);
    // Every error is answered with Skip, so the job reports each refusal and carries on with the
    // remaining members.
    listener_.answers.assign(20, OperationAnswer::Skip);
    FileOperationResult result = CopyOut(sources);

    // Only target_ exists under out, and nothing named evil appears at the test root.
    EXPECT_EQ(NamesIn(CurrentTestRoot() + "/out"), (std::vector<std::string>{"target"}));
    EXPECT_FALSE(Exists(CurrentTestRoot() + "/evil"));
    EXPECT_EQ(NamesIn(target_),
              (std::vector<std::string>{"abs-evil", "d", "hard-in", "inside", "ok.txt"}));  // absolute made relative
    EXPECT_EQ(LinkText(target_ + "/inside"), "ok.txt");
    EXPECT_EQ(LinkText(target_ + "/d/back"), "../ok.txt");
    struct stat first, second;
    ASSERT_EQ(::stat((target_ + "/ok.txt").c_str(), &first), 0);
    ASSERT_EQ(::stat((target_ + "/hard-in").c_str(), &second), 0);
    // The same inode shows that hard-in was made a real hard link to the extracted ok.txt, not a
    // separate file.
    EXPECT_EQ(first.st_ino, second.st_ino);
    // Five failures: to-tmp, up and sneaky as links leading out, and hard-out and hard-abs as hard
    // links outside. sneaky leads out through ok.txt/../../.. even though it begins with a name
    // inside.
    EXPECT_EQ(result.failed, 5u);
    std::vector<std::string> reasons = Reasons();
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), ArchiveExtractor::kLinkLeadsOut), 3);
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), ArchiveExtractor::kHardLinkOutside), 2);
}

TEST_F(ArchiveFolderTest, NameWithNulIsCutThereAndStaysInside) {
    std::string archive = Archive("nul.zip", TestArchiveKind::Zip, {{"safeX/../../nul-evil", "x"}, {"plain", "p"}});
    std::string bytes = testing_support::ReadFileBytes(archive);
    // Zip keeps each name in more than one header, so every "safeX" is patched to turn its X into
    // a NUL. The search restarts at the same spot, which no longer matches after the change.
    for (std::size_t at = bytes.find("safeX"); at != std::string::npos; at = bytes.find("safeX", at)) bytes[at + 4] = '\0';
    testing_support::WriteFileBytes(archive, bytes);
    std::vector<std::string> sources;
    for (const ShellItem& item : ItemsOf(*namespace_, archive)) sources.push_back(item.location);
    listener_.answers.assign(5, OperationAnswer::Skip);
    CopyOut(sources);
    // Whatever the cut name resolves to, nothing reaches past out/target, and the ordinary member
    // still copies.
    EXPECT_EQ(NamesIn(CurrentTestRoot() + "/out"), (std::vector<std::string>{"target"}));
    EXPECT_FALSE(Exists(CurrentTestRoot() + "/nul-evil"));
    EXPECT_TRUE(Exists(target_ + "/plain"));
}

TEST_F(ArchiveFolderTest, NamesThatAreNotUtf8StayByteExact) {
    // Bytes that are not valid UTF-8 must be listed and written unchanged, with no conversion.
    const std::string name = "caf\xe9 \xff.txt";
    std::string archive = Archive("latin1.tar", TestArchiveKind::Tar, {{name, "bytes"}});
    std::vector<ShellItem> items = ItemsOf(*namespace_, archive);
    ASSERT_EQ(Names(items), (std::vector<std::string>{name}));
    EXPECT_TRUE(CopyOut({items[0].location}).Succeeded());
    EXPECT_EQ(ReadBytes(target_ + "/" + name), "bytes");
}

TEST_F(ArchiveFolderTest, TruncatedArchiveShowsWhatCouldBeReadAndLeavesNoPartialFile) {
    std::string big(200000, '\0');
    // Fills big.bin with bytes that vary by position rather than one repeated value.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7919 % 251);
    std::string archive = Archive("cut.tar", TestArchiveKind::Tar, {{"first.txt", "complete"}, {"big.bin", big}});
    // The cut falls inside big.bin's data, after both headers, so both members are still listed
    // while the problem text and SomeInaccessible report the damage.
    ASSERT_EQ(::truncate(archive.c_str(), 100000), 0);
    std::vector<ShellItem> items = ItemsOf(*namespace_, archive);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"first.txt", "big.bin"}));
    EXPECT_NE(ArchiveFolderProvider::ProblemOf(archive).find("damaged or cut short"), std::string::npos);
    std::optional<ShellFolder> folder = namespace_->Bind(archive);
    EXPECT_EQ(namespace_->Enumerate(*folder, enumflags::Pane, [](ShellItem&&) {}), EnumerateResult::SomeInaccessible);

    listener_.answers = {OperationAnswer::Skip};
    FileOperationResult result = CopyOut({archive + "/first.txt", archive + "/big.bin"});
    // first.txt copies, while big.bin fails with the damaged reason and leaves no partial file in
    // the target.
    EXPECT_EQ(result.failed, 1u);
    EXPECT_EQ(NamesIn(target_), (std::vector<std::string>{"first.txt"}));
    ASSERT_FALSE(listener_.errors.empty());
    EXPECT_NE(listener_.errors[0].reason.find(ArchiveExtractor::kDamaged), std::string::npos);

    ArchiveMemberStream stream;
    ASSERT_TRUE(stream.Open(archive, "big.bin"));
    char buffer[65536];
    long long got = 0;
    // Reads until the stream stops giving bytes; the empty body is the whole drain.
    while ((got = stream.Read(buffer, sizeof buffer)) > 0) {
    }
    // The final -1, rather than 0, marks the early end as a read error instead of the normal end
    // of the member.
    EXPECT_EQ(got, -1);
    EXPECT_FALSE(stream.Error().empty());
}

TEST_F(ArchiveFolderTest, SizeClaimsBeyondTheFreeSpaceAreRefusedBeforeWriting) {
    std::string archive = Archive("bomb.tar", TestArchiveKind::Tar, {{"small.txt", "s"}, {"huge.bin", "0123456789"}});
    // The second header claims 2^50 bytes (a base-256 size field) under a correct checksum.
    std::string bytes = testing_support::ReadFileBytes(archive);
    std::size_t header = 0;
    // Tar headers start on 512-byte boundaries. Requiring the name at offset 0 and the ustar magic
    // at 257 picks the member's header rather than data that happens to contain the name.
    while (header < bytes.size() && (bytes.compare(header, 8, "huge.bin") != 0 || bytes.compare(header + 257, 5, "ustar") != 0))
        header += 512;
    ASSERT_LT(header, bytes.size());
    std::string size(12, '\0');
    size[0] = char(0x80);
    size[5] = char(0x04);  // 2^50 = 0x0004000000000000 big-endian in the last 8 bytes
    // Offset 124 holds the 12-byte size field; a set high bit in its first byte marks the base-256
    // form.
    bytes.replace(header + 124, 12, size);
    // The checksum sums all 512 header bytes, with its own 8-byte field counted as spaces, so the
    // field is blanked before summing.
    bytes.replace(header + 148, 8, "        ");
    unsigned sum = 0;
    for (std::size_t i = 0; i < 512; ++i) sum += static_cast<unsigned char>(bytes[header + i]);
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06o", sum);
    // Six octal digits and a NUL are written, and the field's eighth byte keeps its space.
    bytes.replace(header + 148, 7, std::string(checksum, 6) + '\0');
    testing_support::WriteFileBytes(archive, bytes);

    std::shared_ptr<const ArchiveListing> listing = ArchiveListingCache::Get(archive);
    ASSERT_NE(listing->Find("huge.bin"), nullptr);
    EXPECT_EQ(listing->Find("huge.bin")->size, std::uint64_t(1) << 50);
    listener_.answers = {OperationAnswer::Skip};
    CopyOut({archive + "/small.txt", archive + "/huge.bin"});
    // The only reason is kNotEnoughSpace and the target stays empty. The claimed size is refused
    // before anything of the job is written, small.txt included.
    EXPECT_EQ(Reasons(), (std::vector<std::string>{ArchiveExtractor::kNotEnoughSpace}));
    EXPECT_TRUE(NamesIn(target_).empty());
}

TEST_F(ArchiveFolderTest, EncryptedMembersSayWhyTheyAreNotCopied) {
    std::string archive = Archive("locked.zip", TestArchiveKind::ZipEncrypted, {{"secret.txt", "hidden words"}});
    // An encrypted archive still lists as an archive. Copying the member and opening it as a
    // stream both fail with the same encryption text.
    std::shared_ptr<const ArchiveListing> listing = ArchiveListingCache::Get(archive);
    ASSERT_TRUE(listing->isArchive);
    listener_.answers = {OperationAnswer::Skip};
    FileOperationResult result = CopyOut({archive + "/secret.txt"});
    EXPECT_EQ(result.failed, 1u);
    EXPECT_EQ(Reasons(), (std::vector<std::string>{ArchiveMemberStream::kEncryptedText}));
    EXPECT_TRUE(NamesIn(target_).empty());
    ArchiveMemberStream stream;
    EXPECT_FALSE(stream.Open(archive, "secret.txt"));
    EXPECT_EQ(stream.Error(), ArchiveMemberStream::kEncryptedText);
}

}  // namespace
}  // namespace quorvane
