/*
 * Creates an empty file or folder under the first free default name in a pane's file-system
 * folder. It then adds a matching entry to the pane's item list and gives it the focus with
 * nothing selected. Candidates are probed with lstat, then created with calls that fail if the
 * name was taken in between. Change reports are paused first and are resumed here only on failure.
 */
#include "fileops/NewItemCreator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/CopyNames.h"
#include "shell/ItemRenamer.h"

namespace quorvane {
namespace {

constexpr int kMaxCandidates = 100000;

}  // namespace

// Number 1 gives "New File.txt" or "New Folder"; number 2 gives "New File2.txt" or "New Folder2".
std::string NewItemCreator::CandidateName(bool folder, int number) {
    std::string name = folder ? "New Folder" : "New File";
    if (number > 1) name += std::to_string(number);
    return folder ? name : name + ".txt";
}

std::optional<std::string> NewItemCreator::FirstFreeName(const std::string& folderPath, bool folder) {
    for (int number = 1; number <= kMaxCandidates; ++number) {
        std::string name = CandidateName(folder, number);
        struct stat status;
        // lstat also sees dangling links. Any error other than ENOENT counts the name as taken and
        // moves on to the next number.
        if (::lstat(CopyNames::Join(folderPath, name).c_str(), &status) != 0 && errno == ENOENT) return name;
    }
    return std::nullopt;
}

int NewItemCreator::CreateExclusive(const std::string& path, bool folder) {
    if (folder) return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
    // O_EXCL fails with EEXIST if the name appeared after the probe; mkdir fails the same way for
    // folders.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno;
    return ::close(fd) == 0 ? 0 : errno;
}

std::string NewItemCreator::FailureText(bool folder) {
    return std::string("New ") + (folder ? "folder" : "file") + " creation request has beed declined";
}

PaneItem* NewItemCreator::Create(Pane& pane, bool folder) {
    if (!pane.ShowsFileSystemFolder()) return nullptr;
    PaneFolder& paneFolder = *pane.Folder();
    // The watcher's notice of the new entry would refresh the list under the edit.
    pane.SetChangeReports(false);
    std::optional<std::string> name = FirstFreeName(paneFolder.Path(), folder);
    std::optional<ShellItem> described;
    if (name && CreateExclusive(CopyNames::Join(paneFolder.Path(), *name), folder) == 0)
        described = ItemRenamer::Describe(paneFolder.Path(), *name);
    // A Describe that returns nothing is handled like a failed creation.
    if (!described) {
        pane.SetChangeReports(true);
        pane.Port().ReportMessage(FailureText(folder), true);
        return nullptr;
    }
    auto item = std::make_unique<PaneItem>();
    item->folder = &paneFolder;
    item->name = *name;
    item->attributes = described->attributes;
    item->size = described->size;
    item->times = described->times;
    // The order value is the index the new item takes at the end of Items().
    item->order = static_cast<std::uint32_t>(paneFolder.Items().size());
    PaneItem* added = item.get();
    paneFolder.Items().push_back(std::move(item));
    pane.AddItemToList(added, true);
    int row = pane.FindItemIndex(added);
    pane.List().ClearSelection();
    pane.List().SetFocused(row);
    return added;
}

}  // namespace quorvane
