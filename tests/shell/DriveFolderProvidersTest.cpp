/*
 * Tests the computer and network folder providers against a fixed list of mounts. A provider is
 * built from a function that returns the mounts; the computer provider can also take a function
 * that returns removable volumes. Bind turns a location such as "computer:" into a folder, and
 * Enumerate passes each child item to a callback under the given flags. The List helper chains
 * those two calls, so every listing here goes through Bind first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/ComputerFolderProvider.h"
#include "shell/NetworkFolderProvider.h"

namespace quorvane {
namespace {

// Builds a local mount with a placeholder device unless told otherwise, so a test passes only the
// fields it checks.
Mount MakeDrive(const char* mountPoint, const char* label, const char* device = "/dev/x", bool network = false) {
    Mount drive;
    drive.mountPoint = mountPoint;
    drive.label = label;
    drive.device = device;
    drive.network = network;
    return drive;
}

// Two of the mounts share the label "Untitled". The local root keeps it in its display name, while
// the network share shows its device "//server/share" instead, as the expectations below check.
std::vector<Mount> SomeDrives() {
    return {MakeDrive("/", "Untitled"), MakeDrive("/media/u/STICK", "My Stick"),
            MakeDrive("/mnt/share", "Untitled", "//server/share", true)};
}

// Gives an empty list when Bind refuses the location, so Enumerate is only reached with a bound
// folder.
std::vector<ShellItem> List(NamespaceProvider& provider, const std::string& location, std::uint32_t flags) {
    std::optional<ShellFolder> folder = provider.Bind(location);
    std::vector<ShellItem> items;
    if (folder) provider.Enumerate(*folder, flags, [&](ShellItem&& item) { items.push_back(item); });
    return items;
}

TEST(ComputerFolderProvider, OneFolderItemPerDriveInDriveOrder) {
    ComputerFolderProvider provider(SomeDrives);
    std::optional<ShellFolder> folder = provider.Bind("computer:");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->displayName, "Computer");
    EXPECT_EQ(folder->path, "computer:");
    EXPECT_EQ(folder->Kind(), FolderKind::SpecialFolder);

    std::vector<ShellItem> items = List(provider, "computer:", enumflags::Pane);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].displayName, "Untitled (/)");
    EXPECT_EQ(items[1].displayName, "My Stick (/media/u/STICK)");
    EXPECT_EQ(items[2].displayName, "//server/share (/mnt/share)");
    EXPECT_EQ(items[1].location, "/media/u/STICK");
    for (const ShellItem& item : items) {
        EXPECT_EQ(item.name, item.displayName);
        EXPECT_TRUE(item.attributes & attr::Folder);
        EXPECT_TRUE(item.attributes & attr::Browsable);
        EXPECT_EQ(item.size, 0u);
        // Drive items carry no size or times: both stay at their zero defaults.
        EXPECT_EQ(item.times, ItemTimes{});
    }
    // Every drive is listed as a folder, so asking only for non-folders yields nothing.
    EXPECT_TRUE(List(provider, "computer:", enumflags::NonFolders).empty());
    EXPECT_FALSE(provider.Bind("network:"));
}

TEST(ComputerFolderProvider, ThisMachineListsTheRoot) {
    // With no function given, the provider reads this machine's own mounts, so only the presence
    // of the root is checked.
    ComputerFolderProvider provider;
    std::vector<ShellItem> items = List(provider, "computer:", enumflags::Pane);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ShellItem& item) { return item.location == "/"; }));
}

TEST(NetworkFolderProvider, ListsOnlyNetworkDrives) {
    NetworkFolderProvider provider(SomeDrives);
    std::optional<ShellFolder> folder = provider.Bind("network:");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->displayName, "Network");
    EXPECT_EQ(folder->Kind(), FolderKind::SpecialFolder);
    std::vector<ShellItem> items = List(provider, "network:", enumflags::Pane);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].location, "/mnt/share");
}

}  // namespace

TEST(ComputerFolderProvider, RemovableVolumesNotMountedComeAfterTheDrives) {
    // The second function supplies volumes that are not mounted. Each one is listed after the
    // drives, shown as "label (device)", and reached through a "volume:" location built from its
    // object path.
    ComputerFolderProvider provider(SomeDrives, [] {
        return std::vector<RemovableVolume>{{"/org/freedesktop/UDisks2/block_devices/sdc1", "/dev/sdc1", "CARD"}};
    });
    std::vector<ShellItem> items = List(provider, "computer:", enumflags::Folders);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].displayName, "CARD (/dev/sdc1)");
    EXPECT_EQ(items[3].location, "volume:/org/freedesktop/UDisks2/block_devices/sdc1");
    EXPECT_TRUE(items[3].attributes & attr::Folder);
}

}  // namespace quorvane
