/*
 * Keeps the drive list taken at construction and, in a parallel list, the last folder recorded on
 * each drive. A letter's position in the alphabet is the index into both lists.
 */
#include "panes/DriveFolders.h"

namespace quorvane {

DriveFolders::DriveFolders() : DriveFolders(Mounts::Drives()) {}

DriveFolders::DriveFolders(std::vector<Mount> drives) : drives_(std::move(drives)) {
    // There are only 26 letters, so further drives are dropped and every letter index stays in
    // range.
    if (drives_.size() > kMostDrives) drives_.resize(kMostDrives);
    lastFolders_.resize(drives_.size());
}

int DriveFolders::IndexOf(char letter) const {
    // 'c' and 'C' both give 2; a non-letter, or a letter beyond the drive count, gives -1.
    int index = (letter >= 'a' && letter <= 'z') ? letter - 'a' : (letter >= 'A' && letter <= 'Z') ? letter - 'A' : -1;
    return index >= 0 && index < static_cast<int>(drives_.size()) ? index : -1;
}

std::optional<std::string> DriveFolders::Root(char letter) const {
    int index = IndexOf(letter);
    if (index < 0) return std::nullopt;
    return drives_[index].mountPoint;
}

std::optional<std::string> DriveFolders::LastFolder(char letter) const {
    int index = IndexOf(letter);
    if (index < 0) return std::nullopt;
    return lastFolders_[index].empty() ? drives_[index].mountPoint : lastFolders_[index];
}

void DriveFolders::Record(const std::string& path) {
    std::optional<Mount> drive = Mounts::DriveOf(path, drives_);
    if (!drive) return;
    for (std::size_t index = 0; index < drives_.size(); ++index)
        if (drives_[index].mountPoint == drive->mountPoint) lastFolders_[index] = path;
}

}  // namespace quorvane
