#include "shell/FileTreeRemover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "shell/CopyNames.h"
#include "shell/FolderNames.h"

namespace quorvane {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

StepOutcome FileTreeRemover::Remove(const std::string& path) {
    struct stat status;
    StepOutcome found = control_.Persist(path, "delete", [&] { return ::lstat(path.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    if (!S_ISDIR(status.st_mode))
        return control_.Persist(path, "delete", [&] { return ::unlink(path.c_str()) == 0 ? 0 : LastError(); });
    std::vector<std::string> names;
    StepOutcome listed = control_.Persist(path, "delete", [&] { return ReadFolderNames(path, names); });
    if (listed != StepOutcome::Done) return listed;
    StepOutcome worst = StepOutcome::Done;
    for (const std::string& name : names) {
        StepOutcome outcome = Remove(CopyNames::Join(path, name));
        if (outcome == StepOutcome::Cancelled) return outcome;
        if (outcome != StepOutcome::Done) worst = outcome;
    }
    if (worst != StepOutcome::Done) return worst;
    return control_.Persist(path, "delete", [&] { return ::rmdir(path.c_str()) == 0 ? 0 : LastError(); });
}

}  // namespace quorvane
