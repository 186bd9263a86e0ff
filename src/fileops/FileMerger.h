#pragma once
// "&Merge files": joins the selected files, in the order the pane shows them,
// into one new file, with the stepped status-bar progress and Esc polled
// before every read. A target that is one of the sources is refused before
// anything is written; a failed merge leaves the partly written target. The
// command (PaneActionsCommands) collects the sources, asks for the name and
// refreshes the pane; this does the joining.
#include <string>
#include <vector>

#include "core/UserPort.h"
#include "shell/ShellItem.h"
#include "shell/SteppedCopier.h"
#include "shell/WriteTarget.h"

namespace quorvane {

struct MergeSource {
    std::string path;
    FileTime created = 0;  // the birth time, or the modified time where none is kept
};

class FileMerger {
public:
    static constexpr const char* kTooFewFiles = "Too few files selected for merging";
    static constexpr const char* kOutOfOrderQuestion =
        "The selected files' creation dates are not in order\n(make sure you have them arranged/sorted "
        "properly)\n\nProceed with merging anyway?";
    static constexpr const char* kTargetPrompt = "Merge target name";
    static constexpr const char* kProgressText = "Merging... (ESC to abort)";
    static constexpr const char* kFailed = "I/O error or user aborted merge.";

    // Whether an earlier source was created after a later one.
    static bool CreationOutOfOrder(const std::vector<MergeSource>& sources);
    // The name without its last extension: everything before the last ".", or all of it.
    static std::string ProposedTargetName(const std::string& lastName);

    enum class Outcome { Merged, Declined, Failed };

    explicit FileMerger(UserPort& port) : port_(port) {}

    // Writes the sources one after the other into target. Declined: the
    // user would not overwrite an existing target.
    Outcome Merge(const std::vector<std::string>& sources, const std::string& target);

private:
    Outcome Prepare(const std::vector<std::string>& sources, const std::string& target,
                    std::vector<FileIdentity>& beingRead);
    bool Append(const std::string& source, int out, FileIdentity targetIdentity);

    UserPort& port_;
    SteppedCopier copier_;
};

}  // namespace quorvane
