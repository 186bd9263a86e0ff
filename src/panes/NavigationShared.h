#pragma once
// What the navigation of both panes shares for the run: the bookmarks, the
// drives with their last folders, mirror browsing, the two panes (so that a
// mirrored move can reach the other one) and how items are launched.
#include <array>
#include <functional>
#include <string>

#include "panes/Bookmarks.h"
#include "panes/DriveFolders.h"
#include "panes/MirrorBrowsing.h"
#include "shell/ItemLauncher.h"

namespace quorvane {

class Pane;

struct NavigationShared {
    Bookmarks bookmarks;
    DriveFolders drives;
    MirrorBrowsing mirror;
    std::array<Pane*, 2> panes{};  // registered by each pane's navigator
    // Opens a file that is not a folder; tests put a recorder here.
    std::function<void(const std::string& path)> launch = &ItemLauncher::LaunchInBackground;
    // Ctrl+Shift+letter opens the drive's root (true) or its last folder (bDriveBar2Root).
    bool driveBarToRoot = true;
};

}  // namespace quorvane
