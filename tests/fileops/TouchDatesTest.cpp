// Touch dates and Sync touch on real files: only the modified time moves,
// what cannot be opened for writing is passed over silently, and namesakes
// are matched by exact name between two real panes.
#include "fileops/SyncTouch.h"
#include "fileops/TouchDates.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "FifoUnblocker.h"
#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "panes/Pane.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;

// Fixed past times with zero nanoseconds, so any touch shows plainly and whole-second comparisons
// are exact.
constexpr time_t kOldAccess = 1000000000;   // 2001
constexpr time_t kOldModified = 1100000000;  // 2004

struct Times {
    timespec accessed;
    timespec modified;
};

Times TimesOf(const std::string& path) {
    struct stat status {};
    // lstat reports a link's own times rather than its target's. EXPECT is used because an ASSERT
    // cannot return from a function that returns a value.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return {status.st_atim, status.st_mtim};
}

void SetTimes(const std::string& path, time_t accessed, time_t modified) {
    const timespec times[2] = {{accessed, 0}, {modified, 0}};
    // AT_SYMLINK_NOFOLLOW sets the times of a link itself rather than of the file it points to.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Both fields are compared, so two clock readings within the same second still differ.
bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Panes on real folders that share the bench's message port. Settings are loaded from the store
// before any pane is made.
class PanesOnFolders : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override { general.Load(store); }
    std::unique_ptr<Pane> Open(int index, const std::string& folder) {
        std::unique_ptr<Pane> pane = MakePane(index);
        EXPECT_NE(pane->ReadFolder(folder), ReadResult::Failed);
        // Messages left by reading the folder are dropped, so a test sees only its command's own
        // messages.
        port.messages.clear();
        return pane;
    }
    // Adds to the current selection without clearing it. A name that is not listed fails the
    // ASSERT, which returns only from this helper.
    static void Select(Pane& pane, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const int row = pane.FindItemIndex(pane.Folder()->FindByName(name));
            ASSERT_GE(row, 0) << name;
            pane.List().SetSelected(row, true);
        }
    }
};

using TouchDatesTest = PanesOnFolders;

TEST_F(TouchDatesTest, SelectedFilesGetOnePresentModifiedTimeAndKeepTheirAccessTime) {
    const std::string folder = CurrentTestRoot() + "/f";
    for (const char* name : {"a.txt", "b.txt", "unselected.txt"}) {
        testing_support::WriteFileBytes(folder + "/" + name, name);
        SetTimes(folder + "/" + name, kOldAccess, kOldModified);
    }
    std::unique_ptr<Pane> pane = Open(0, folder);
    Select(*pane, {"a.txt", "b.txt"});
    // The present is read before the touch, so the new time must fall between this reading and the
    // one taken after.
    const time_t before = ::time(nullptr);

    TouchSelectedItems(*pane);

    const Times a = TimesOf(folder + "/a.txt");
    const Times b = TimesOf(folder + "/b.txt");
    EXPECT_GE(a.modified.tv_sec, before);
    EXPECT_LE(a.modified.tv_sec, ::time(nullptr));
    EXPECT_TRUE(Same(a.modified, b.modified)) << "one clock reading for the command";
    EXPECT_EQ(a.accessed.tv_sec, kOldAccess);
    EXPECT_EQ(b.accessed.tv_sec, kOldAccess);
    EXPECT_EQ(TimesOf(folder + "/unselected.txt").modified.tv_sec, kOldModified);
    EXPECT_EQ(ReadBytes(folder + "/a.txt"), "a.txt") << "contents untouched";
    EXPECT_EQ(port.LastMessage(), kTouchedMessage);
    // The done message is not an alert.
    EXPECT_FALSE(port.messages.back().alert);
    const PaneItem* listed = pane->Folder()->FindByName("a.txt");
    EXPECT_EQ(listed->Time(DateKind::Modified), FileTimeFromUnix(a.modified.tv_sec, a.modified.tv_nsec))
        << "the pane was refreshed";
}

// Folders, read-only files (root too), fifos and links cannot be opened for writing
// as regular files: they are passed over without a word, and the message still says done.
TEST_F(TouchDatesTest, WhatCannotBeOpenedForWritingIsPassedOverSilently) {
    const std::string folder = CurrentTestRoot() + "/f";
    testing_support::WriteFileBytes(folder + "/locked.txt", "locked");
    testing_support::WriteFileBytes(folder + "/target.txt", "target");
    MakeFolder(folder + "/sub");
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("target.txt", (folder + "/link").c_str()), 0);
    // The link gets no times of its own, but its target does. An unchanged target below therefore
    // shows that the touch did not follow the link.
    for (const char* name : {"locked.txt", "target.txt", "sub", "fifo"}) SetTimes(folder + "/" + name, kOldAccess, kOldModified);
    ASSERT_EQ(::chmod((folder + "/locked.txt").c_str(), 0444), 0);
    // The guard watches the fifo; its Unblocked() staying false at the end means it never had to
    // act.
    testing_support::FifoUnblocker guard(folder + "/fifo");
    std::unique_ptr<Pane> pane = Open(0, folder);
    Select(*pane, {"locked.txt", "sub", "fifo", "link"});

    TouchSelectedItems(*pane);

    for (const char* name : {"locked.txt", "target.txt", "sub", "fifo"})
        EXPECT_EQ(TimesOf(folder + "/" + name).modified.tv_sec, kOldModified) << name;
    EXPECT_FALSE(guard.Unblocked());
    // Exactly one message is expected, so the items passed over add none.
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.LastMessage(), kTouchedMessage);
}

class SyncTouchTest : public PanesOnFolders {
protected:
    // Each active file gets a distinct modified time, so the time found in the inactive folder
    // tells which namesake it came from. In the inactive folder, case.txt differs in case from
    // Case.txt, locked.txt is made read-only, folder exists on both sides, and only-active.txt and
    // only-inactive.txt have no namesake.
    void SetUp() override {
        PanesOnFolders::SetUp();
        active_ = CurrentTestRoot() + "/active";
        inactive_ = CurrentTestRoot() + "/inactive";
        for (const char* name : {"same.txt", "Case.txt", "locked.txt", "only-active.txt"})
            testing_support::WriteFileBytes(active_ + "/" + name, "a");
        MakeFolder(active_ + "/folder");
        for (const char* name : {"same.txt", "case.txt", "locked.txt", "only-inactive.txt"})
            testing_support::WriteFileBytes(inactive_ + "/" + name, "i");
        MakeFolder(inactive_ + "/folder");
        SetTimes(active_ + "/same.txt", kOldAccess, 1200000000);
        SetTimes(active_ + "/Case.txt", kOldAccess, 1210000000);
        SetTimes(active_ + "/locked.txt", kOldAccess, 1220000000);
        for (const char* name : {"same.txt", "case.txt", "locked.txt", "only-inactive.txt", "folder"})
            SetTimes(inactive_ + "/" + name, kOldAccess, kOldModified);
        ASSERT_EQ(::chmod((inactive_ + "/locked.txt").c_str(), 0444), 0);
    }
    // Whole seconds of the modified time of a name in the inactive folder.
    time_t ModifiedIn(const std::string& name) { return TimesOf(inactive_ + "/" + name).modified.tv_sec; }

    std::string active_;
    std::string inactive_;
};

// Unselected items count too; names match exactly (case matters); a namesake that cannot be
// written is passed over; the access time stays.
TEST_F(SyncTouchTest, ModifiedTimesGoToExactNamesakesOnly) {
    std::unique_ptr<Pane> active = Open(0, active_);
    std::unique_ptr<Pane> inactive = Open(1, inactive_);
    EXPECT_EQ(SyncTouch(*active, *inactive), SyncTouchEnd::Synced);
    EXPECT_EQ(ModifiedIn("same.txt"), 1200000000);
    EXPECT_EQ(TimesOf(inactive_ + "/same.txt").accessed.tv_sec, kOldAccess);
    EXPECT_EQ(ModifiedIn("case.txt"), kOldModified);
    EXPECT_EQ(ModifiedIn("locked.txt"), kOldModified);
    EXPECT_EQ(ModifiedIn("only-inactive.txt"), kOldModified);
    EXPECT_EQ(ModifiedIn("folder"), kOldModified);
    EXPECT_EQ(port.LastMessage(), kSyncTouchedMessage);
    EXPECT_EQ(inactive->Folder()->FindByName("same.txt")->Time(DateKind::Modified), FileTimeFromUnix(1200000000, 0))
        << "the inactive pane was refreshed";
}

TEST_F(SyncTouchTest, NoCommonNamesIsSaidAndTheSameFolderDoesNothing) {
    const std::string other = CurrentTestRoot() + "/other";
    testing_support::WriteFileBytes(other + "/unrelated.txt", "u");
    std::unique_ptr<Pane> active = Open(0, active_);
    std::unique_ptr<Pane> inactive = Open(1, other);
    // The active folder and other share no names.
    EXPECT_EQ(SyncTouch(*active, *inactive), SyncTouchEnd::NoMatches);
    EXPECT_EQ(port.LastMessage(), kNoNamesakesMessage);
    EXPECT_FALSE(port.messages.back().alert);

    port.messages.clear();
    // A second pane on the same folder as the active one.
    std::unique_ptr<Pane> twin = Open(1, active_);
    // Case.txt changes on disk after the active pane has read it, so the pane still lists
    // 1210000000. A sync that ran would write that value back; the unchanged time shows it did
    // not.
    SetTimes(active_ + "/Case.txt", kOldAccess, kOldModified);
    EXPECT_EQ(SyncTouch(*active, *twin), SyncTouchEnd::NotRun);
    EXPECT_EQ(TimesOf(active_ + "/Case.txt").modified.tv_sec, kOldModified);
    EXPECT_TRUE(port.messages.empty());
}

}  // namespace
}  // namespace quorvane
