// The one open for file contents: regular files open (through a final link
// only when asked), everything else is refused at once without blocking,
// and whole reads stop at their limit.
#include "shell/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FifoUnblocker.h"
#include "TemporaryHome.h"
#include "TestFiles.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

std::string Path(const std::string& name) { return CurrentTestRoot() + "/" + name; }

// A listening unix socket at path; closed with the object.
class UnixSocket {
public:
    // SOCK_CLOEXEC keeps the descriptor out of child processes. bind creates the socket file at
    // path, which the open cases below expect to be refused.
    explicit UnixSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than sun_path leaves the zero-filled last byte as the terminator,
        // and a longer path is cut short.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    }
    // Closing the descriptor does not remove the socket file at path.
    ~UnixSocket() { ::close(fd_); }

private:
    int fd_;
};

}  // namespace

TEST(RegularFile, OpensRegularFilesAndRefusesEverythingElse) {
    testing_support::WriteFileBytes(Path("text.txt"), "twelve bytes");
    testing_support::WriteFileBytes(Path("empty"), "");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    UnixSocket socket(Path("socket"));
    ASSERT_EQ(::symlink("text.txt", Path("link").c_str()), 0);
    ASSERT_EQ(::symlink("fifo", Path("link-to-fifo").c_str()), 0);
    ASSERT_EQ(::symlink("missing", Path("dangling").c_str()), 0);
    // Unblocked, checked after the loop, reports whether any open of the fifo blocked.
    testing_support::FifoUnblocker guard(Path("fifo"));

    struct Case {
        std::string path;
        FinalLink finalLink;
        int error;
        std::uint64_t size;
    };
    // Each case gives the expected errno, or kNotRegularFile for anything that exists but is not a
    // regular file. Only the folder reports EISDIR, and a dangling link under Follow reports
    // ENOENT, just like a missing file. Under Refuse a final symbolic link counts as not regular,
    // even when it points to a regular file.
    const Case cases[] = {
        {Path("text.txt"), FinalLink::Refuse, 0, 12},
        {Path("empty"), FinalLink::Refuse, 0, 0},
        {Path("link"), FinalLink::Follow, 0, 12},
        {Path("link"), FinalLink::Refuse, kNotRegularFile, 0},
        {Path("folder"), FinalLink::Follow, EISDIR, 0},
        {Path("fifo"), FinalLink::Follow, kNotRegularFile, 0},
        {Path("link-to-fifo"), FinalLink::Follow, kNotRegularFile, 0},
        {Path("socket"), FinalLink::Follow, kNotRegularFile, 0},
        {"/dev/null", FinalLink::Follow, kNotRegularFile, 0},
        {"/dev/zero", FinalLink::Follow, kNotRegularFile, 0},
        {Path("missing"), FinalLink::Follow, ENOENT, 0},
        {Path("dangling"), FinalLink::Follow, ENOENT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.finalLink == FinalLink::Follow ? " following" : " not following"));
        RegularFile file = OpenRegularFile(c.path, c.finalLink);
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_EQ(file.IsOpen(), c.error == 0);
        if (!file.IsOpen()) continue;
        EXPECT_EQ(file.Size(), c.size);
        // Reads block as usual once the file is known, and the descriptor stays out of children.
        EXPECT_EQ(::fcntl(file.Fd(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(file.Fd(), F_GETFD) & FD_CLOEXEC, 0);
    }
    EXPECT_FALSE(guard.Unblocked()) << "an open of the fifo blocked";
    EXPECT_NE(ReadErrorText(kNotRegularFile).find("not a regular file"), std::string::npos);
    // Other error numbers fall back to the strerror text.
    EXPECT_EQ(ReadErrorText(ENOENT), std::strerror(ENOENT));
}

TEST(RegularFile, DescriptorIsClosedWithItsOwnerAndMovesWithIt) {
    testing_support::WriteFileBytes(Path("text.txt"), "x");
    int fd = -1;
    {
        RegularFile first = OpenRegularFile(Path("text.txt"), FinalLink::Follow);
        RegularFile second = std::move(first);
        // A moved-from RegularFile is closed, so only second closes the descriptor when the scope
        // ends.
        EXPECT_FALSE(first.IsOpen());
        fd = second.Fd();
        EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    }
    // fcntl failing shows that the descriptor was closed when second went out of scope.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

TEST(RegularFile, ReadStopsAtItsLimit) {
    testing_support::WriteFileBytes(Path("ten"), "0123456789");
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(Path("ten"), FinalLink::Follow, 10, bytes), 0);
    EXPECT_EQ(bytes, "0123456789");
    // The limit is inclusive: ten bytes fit a limit of 10. A limit of 9 fails with EFBIG and
    // leaves bytes empty rather than holding a partial read.
    EXPECT_EQ(ReadRegularFile(Path("ten"), FinalLink::Follow, 9, bytes), EFBIG);
    EXPECT_TRUE(bytes.empty());
    // /dev/zero is refused at open, so the megabyte limit is never reached.
    EXPECT_EQ(ReadRegularFile("/dev/zero", FinalLink::Follow, 1 << 20, bytes), kNotRegularFile);
    // Kernel tables show a size of 0 and are read to their end all the same.
    EXPECT_EQ(ReadRegularFile("/proc/self/status", FinalLink::Follow, 1 << 16, bytes), 0);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

// Opening for writing keeps the same refusals, neither creates nor truncates,
// and leaves alone a file that no one may write, even for root.
TEST(RegularFile, WritingOpensOnlyExistingWritableRegularFilesWithoutTruncating) {
    testing_support::WriteFileBytes(Path("text.txt"), "twelve bytes");
    testing_support::WriteFileBytes(Path("locked.txt"), "locked");
    ASSERT_EQ(::chmod(Path("locked.txt").c_str(), 0444), 0);
    testing_support::WriteFileBytes(Path("group-writable.txt"), "g");
    // With 0464 the owner may only read but the group may write. A non-root owner is refused,
    // while root is allowed because some write bit is set, unlike 0444, which is refused for
    // everyone.
    ASSERT_EQ(::chmod(Path("group-writable.txt").c_str(), 0464), 0);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("text.txt", Path("link").c_str()), 0);
    testing_support::FifoUnblocker guard(Path("fifo"));

    struct Case {
        std::string name;
        int error;
    };
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"text.txt", 0},  {"locked.txt", EACCES}, {"group-writable.txt", root ? 0 : EACCES},
        {"fifo", kNotRegularFile}, {"link", kNotRegularFile}, {"missing", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refuse applies to the final link, so link fails with kNotRegularFile even though its
        // target is a writable regular file.
        RegularFile file = OpenRegularFile(Path(c.name), FinalLink::Refuse, FileAccess::Write);
        EXPECT_EQ(file.Error(), c.error);
        if (!file.IsOpen()) continue;
        // The descriptor must be write-only and blocking, with no O_NONBLOCK left over from the
        // open.
        EXPECT_EQ(::fcntl(file.Fd(), F_GETFL) & (O_ACCMODE | O_NONBLOCK), O_WRONLY);
    }
    // The write open of text.txt left its contents untouched, so nothing was truncated.
    EXPECT_EQ(testing_support::ReadFileBytes(Path("text.txt")), "twelve bytes");
    EXPECT_NE(::access(Path("missing").c_str(), F_OK), 0) << "not created";
    EXPECT_FALSE(guard.Unblocked());
}
