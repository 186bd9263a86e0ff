#pragma once
// The drives as the drive bar and the drive dialog offer them: letter, root,
// display name and icon. The bar shows the drives of the run (letters A, B,
// C, ... in mount-table order, fixed at start); the dialog shows the drives
// mounted now, those of the run under their letters and newer ones under the
// next free letters.
#include <string>
#include <vector>

#include "shell/Mounts.h"
#include "shell/RemovableVolume.h"

namespace quorvane {

struct DriveChoice {
    char letter = 0;          // 0: no letter left (more than 26 drives)
    std::string root;         // the mount point
    std::string displayName;  // as computer: names the drive, "<label> (<mount point>)"
    std::string iconName;     // a freedesktop icon name
    bool ofTheRun = true;     // false: mounted after start, so "C:" does not name it in a location
    std::string volume;       // not mounted yet: the UDisks2 object to mount when the drive is chosen
};

std::vector<DriveChoice> DriveBarChoices(const std::vector<Mount>& runDrives);
// Removable volumes not mounted yet come last, under the letters after those.
std::vector<DriveChoice> DriveDialogChoices(const std::vector<Mount>& runDrives, const std::vector<Mount>& mountedNow,
                                            const std::vector<RemovableVolume>& unmounted = {});

// What a drive button or the dialog gives to the pane's open operation: the
// drive's root ("C:/"), or with toRoot false the drive's current folder ("C:").
// A drive without a letter of the run opens at its mount point either way.
std::string DriveOpenText(const DriveChoice& drive, bool toRoot);
// The dialog's text of a drive: "C:) Label (/mount/point)".
std::string DriveListText(const DriveChoice& drive);
// The index of the choice for a drive letter of either case, else of the first choice (-1 when none).
// The letter of the run's drive that holds path (0 for none, such as a virtual folder).
char DriveLetterOf(const std::string& path, const std::vector<Mount>& runDrives);
int DrivePreselection(const std::vector<DriveChoice>& choices, char currentLetter);

}  // namespace quorvane
