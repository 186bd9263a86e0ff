// The drives of the drive bar and the drive dialog: order, letters, texts.
#include <gtest/gtest.h>

#include "frame/DriveChoices.h"
#include "frame/FolderComboWidth.h"

using namespace quorvane;

namespace {

// Builds a mount for the tests: network drives get a share as device and the others a block
// device; the device is what a network drive with no label shows in its name.
Mount Drive(const std::string& mountPoint, const std::string& label, bool removable = false, bool network = false) {
    Mount drive;
    drive.mountPoint = mountPoint;
    drive.label = label;
    drive.removable = removable;
    drive.network = network;
    drive.device = network ? "//server/share" : "/dev/sda1";
    return drive;
}

}  // namespace

TEST(DriveChoices, TheBarKeepsMountOrderWithLettersNamesAndIcons) {
    // Drive choices keep mount order and take letters A, B, C and so on; a local drive without a
    // label is called Untitled, a network drive without a label takes its device, and the icon
    // follows the removable and network flags.
    std::vector<DriveChoice> bar = DriveBarChoices(
        {Drive("/", "System"), Drive("/home", ""), Drive("/media/stick", "STICK", true), Drive("/mnt/share", "", false, true)});
    struct Expected {
        char letter;
        const char* root;
        const char* displayName;
        const char* icon;
    } expected[] = {{'A', "/", "System (/)", "drive-harddisk"},
                    {'B', "/home", "Untitled (/home)", "drive-harddisk"},
                    {'C', "/media/stick", "STICK (/media/stick)", "drive-removable-media"},
                    {'D', "/mnt/share", "//server/share (/mnt/share)", "folder-remote"}};
    ASSERT_EQ(bar.size(), std::size(expected));
    for (std::size_t index = 0; index < bar.size(); ++index) {
        EXPECT_EQ(bar[index].letter, expected[index].letter);
        EXPECT_EQ(bar[index].root, expected[index].root);
        EXPECT_EQ(bar[index].displayName, expected[index].displayName);
        EXPECT_EQ(bar[index].iconName, expected[index].icon);
    }
}

TEST(DriveChoices, LettersRunOutAfterZ) {
    std::vector<Mount> many;
    // 28 drives: index 25 gets Z and index 26 gets no letter (0).
    for (int index = 0; index < 28; ++index) many.push_back(Drive("/mnt/d" + std::to_string(index), "L"));
    std::vector<DriveChoice> bar = DriveBarChoices(many);
    EXPECT_EQ(bar[25].letter, 'Z');
    EXPECT_EQ(bar[26].letter, 0);
    // Without a letter the open text is the mount point, and the list text drops the "X:) "
    // prefix.
    EXPECT_EQ(DriveOpenText(bar[26], false), "/mnt/d26") << "no letter: the mount point";
    EXPECT_EQ(DriveListText(bar[26]), "L (/mnt/d26)");
}

TEST(DriveChoices, OpenTextIsTheRootOrTheDrivesCurrentFolder) {
    DriveChoice drive{'D', "/data", "Data (/data)", "drive-harddisk"};
    // The open text is the letter with a slash for the drive's root, the bare letter for the
    // drive's current folder, and the mount point once the choice is not one of the run's drives.
    EXPECT_EQ(DriveOpenText(drive, true), "D:/");
    EXPECT_EQ(DriveOpenText(drive, false), "D:");
    EXPECT_EQ(DriveListText(drive), "D:) Data (/data)");
    drive.ofTheRun = false;
    EXPECT_EQ(DriveOpenText(drive, false), "/data") << "a letter the run's locations do not know";
}

TEST(DriveChoices, TheDialogListsDrivesMountedNowAndKeepsTheRunsLetters) {
    std::vector<Mount> run = {Drive("/", "System"), Drive("/media/old", "OLD", true), Drive("/home", "Home")};
    std::vector<Mount> now = {Drive("/", "System"), Drive("/media/new", "NEW", true), Drive("/home", "Home")};
    // The run's letters are kept: /home keeps C, and B, which belonged to the drive no longer
    // mounted, is left unused.
    std::vector<DriveChoice> dialog = DriveDialogChoices(run, now);
    ASSERT_EQ(dialog.size(), 3u);
    EXPECT_EQ(DriveListText(dialog[0]), "A:) System (/)");
    EXPECT_EQ(DriveListText(dialog[1]), "C:) Home (/home)") << "B was the unmounted drive's letter";
    // /media/new was not in the run, so it takes D, the first letter after the run's three, and
    // opens by its mount point rather than by a letter.
    EXPECT_EQ(DriveListText(dialog[2]), "D:) NEW (/media/new)") << "the next free letter";
    EXPECT_EQ(DriveOpenText(dialog[2], false), "/media/new");
    EXPECT_EQ(DriveOpenText(dialog[1], false), "C:");

    std::vector<DriveChoice> withVolume =
        DriveDialogChoices(run, now, {RemovableVolume{"/org/freedesktop/UDisks2/block_devices/sdc1", "/dev/sdc1", "CARD"}});
    ASSERT_EQ(withVolume.size(), 4u);
    EXPECT_EQ(DriveListText(withVolume[3]), "E:) CARD (/dev/sdc1)") << "not mounted: last, under the letter after those";
    EXPECT_EQ(withVolume[3].volume, "/org/freedesktop/UDisks2/block_devices/sdc1");
    EXPECT_EQ(withVolume[3].iconName, "drive-removable-media");
}

TEST(DriveChoices, PreselectionFollowsThePanesDrive) {
    std::vector<Mount> run = {Drive("/", "System"), Drive("/home", "Home"), Drive("/home/u/mnt", "Inner")};
    // The letter is that of the longest mount point matching the path: /home/u/mnt/y is on C, not
    // B; /etc is only under / and gets A, and "trash:" matches nothing and gives 0.
    EXPECT_EQ(DriveLetterOf("/home/u/x", run), 'B');
    EXPECT_EQ(DriveLetterOf("/home/u/mnt/y", run), 'C') << "the longest matching mount";
    EXPECT_EQ(DriveLetterOf("/etc", run), 'A');
    EXPECT_EQ(DriveLetterOf("trash:", run), 0);
    std::vector<DriveChoice> choices = DriveBarChoices(run);
    // Matching ignores case: 'b' finds B at index 1; letter 0 falls back to the first row, and an
    // empty list gives -1.
    EXPECT_EQ(DrivePreselection(choices, 'b'), 1);
    EXPECT_EQ(DrivePreselection(choices, 0), 0) << "none: the first";
    EXPECT_EQ(DrivePreselection({}, 'A'), -1);
}

TEST(FolderComboWidth, TakesWhatTheRowLeavesButAtLeastFifty) {
    // The width is the row minus own minus each neighbour counted 2 pixels narrower, but never
    // below 50: 1000 - 200 - 298 - 98 = 404, and 400 - 200 - 298 = -98 gives 50.
    struct Case {
        int row;
        std::vector<int> others;
        int own;
        int expected;
    } cases[] = {
        {1000, {}, 200, 800},
        {1000, {300}, 200, 502},       // the neighbour counted 2 pixels narrower
        {1000, {300, 100}, 200, 404},  // every neighbour on the row
        {400, {300}, 200, 50},         // never below 50
        {250, {}, 200, 50},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DockedFolderComboWidth(test.row, test.others, test.own), test.expected) << test.row;
}
