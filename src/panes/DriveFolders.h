#pragma once
// The drives of the run with their letters (A, B, C, ... in drive-bar order,
// fixed at start) and the last folder visited on each, so that a typed "C:"
// returns to where the user was on that drive and "C:/" opens its root.
#include <optional>
#include <string>
#include <vector>

#include "shell/Mounts.h"

namespace quorvane {

class DriveFolders {
public:
    static constexpr int kMostDrives = 26;

    // The drives mounted now (Mounts::Drives).
    DriveFolders();
    explicit DriveFolders(std::vector<Mount> drives);

    const std::vector<Mount>& Drives() const { return drives_; }
    // The drive's mount point for a letter of either case; nullopt when no drive has it.
    std::optional<std::string> Root(char letter) const;
    // The last folder recorded on the drive, else its root.
    std::optional<std::string> LastFolder(char letter) const;
    // path becomes the last folder of the drive that holds it.
    void Record(const std::string& path);

private:
    int IndexOf(char letter) const;

    std::vector<Mount> drives_;
    std::vector<std::string> lastFolders_;  // per drive; empty = none yet
};

}  // namespace quorvane
