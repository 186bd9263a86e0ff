/*
 * Turns mount lists into the drive choices of the drive bar and the drive dialog. A choice's
 * letter comes from its position in the list of drives present at start, along with its mount
 * point, display name and icon. The dialog list keeps a run drive's letter, gives newer mounts and
 * unmounted removable volumes the next free letters, and orders mounted drives by letter. The
 * remaining functions map a choice to the text the pane opens and to the dialog's line, and map a
 * path or a letter back to a drive.
 */
#include "frame/DriveChoices.h"

#include <algorithm>
#include <cctype>

#include "shell/ComputerFolderProvider.h"

namespace quorvane {
namespace {

constexpr int kLetters = 26;

std::string IconNameOf(const Mount& drive) {
    // Network is checked before optical and removable, so a drive flagged as both gets the
    // remote-folder icon.
    if (drive.network) return "folder-remote";
    if (drive.optical) return "drive-optical";
    if (drive.removable) return "drive-removable-media";
    return "drive-harddisk";
}

DriveChoice ChoiceOf(const Mount& drive, char letter) {
    return DriveChoice{letter, drive.mountPoint, ComputerFolderProvider::ItemForDrive(drive).displayName,
                       IconNameOf(drive)};
}

// Index 0 is 'A' and 25 is 'Z'; from 26 on the result is 0, meaning no letter.
char LetterAt(int index) { return index < kLetters ? char('A' + index) : 0; }

}  // namespace

std::vector<DriveChoice> DriveBarChoices(const std::vector<Mount>& runDrives) {
    std::vector<DriveChoice> choices;
    for (std::size_t index = 0; index < runDrives.size(); ++index)
        choices.push_back(ChoiceOf(runDrives[index], LetterAt(int(index))));
    return choices;
}

std::vector<DriveChoice> DriveDialogChoices(const std::vector<Mount>& runDrives, const std::vector<Mount>& mountedNow,
                                            const std::vector<RemovableVolume>& unmounted) {
    std::vector<DriveChoice> choices;
    // Free letters start after the last run drive: with 3 run drives (A to C), the first new mount
    // gets D.
    int nextFree = int(runDrives.size());
    for (const Mount& drive : mountedNow) {
        auto known = std::find_if(runDrives.begin(), runDrives.end(),
                                  [&](const Mount& run) { return run.mountPoint == drive.mountPoint; });
        // A drive whose mount point matches a run drive takes that drive's index, and so its
        // letter.
        int index = known != runDrives.end() ? int(known - runDrives.begin()) : nextFree++;
        choices.push_back(ChoiceOf(drive, LetterAt(index)));
        choices.back().ofTheRun = known != runDrives.end();
    }
    std::stable_sort(choices.begin(), choices.end(), [](const DriveChoice& a, const DriveChoice& b) {
        // A choice without a letter sorts as 'Z' + 1, after every lettered one, and stable_sort
        // keeps mount order among equal keys.
        return (a.letter ? a.letter : 'Z' + 1) < (b.letter ? b.letter : 'Z' + 1);
    });
    for (const RemovableVolume& volume : unmounted) {
        // Unmounted volumes have an empty root. They are added after the sort and get letters
        // after those of the new mounts.
        DriveChoice choice{LetterAt(nextFree++), "", volume.label + " (" + volume.device + ")", "drive-removable-media"};
        choice.ofTheRun = false;
        choice.volume = volume.objectPath;
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::string DriveOpenText(const DriveChoice& drive, bool toRoot) {
    // A drive without a letter, or one mounted after start, opens at its mount point; only a run
    // drive uses the letter form "C:/" or "C:".
    if (!drive.letter || !drive.ofTheRun) return drive.root;
    return std::string(1, drive.letter) + (toRoot ? ":/" : ":");
}

std::string DriveListText(const DriveChoice& drive) {
    std::string text = drive.letter ? std::string(1, drive.letter) + ":) " + drive.displayName : drive.displayName;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

char DriveLetterOf(const std::string& path, const std::vector<Mount>& runDrives) {
    // Only an absolute path can lie on a drive; any other path has no letter.
    if (path.empty() || path.front() != '/') return 0;
    std::optional<Mount> drive = Mounts::DriveOf(path, runDrives);
    if (!drive) return 0;
    // The letter comes from the index of the run drive with the same mount point, the same rule
    // DriveBarChoices uses.
    for (std::size_t index = 0; index < runDrives.size(); ++index)
        if (runDrives[index].mountPoint == drive->mountPoint) return LetterAt(int(index));
    return 0;
}

int DrivePreselection(const std::vector<DriveChoice>& choices, char currentLetter) {
    // The letter is upper-cased so "c" finds "C". A letter of 0 matches nothing, so the first
    // choice is preselected.
    char wanted = char(std::toupper(static_cast<unsigned char>(currentLetter)));
    for (std::size_t index = 0; index < choices.size(); ++index)
        if (wanted && choices[index].letter == wanted) return int(index);
    return choices.empty() ? -1 : 0;
}

}  // namespace quorvane
