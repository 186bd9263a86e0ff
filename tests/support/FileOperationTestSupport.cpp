/*
 * Implements the byte, folder, mount and trash helpers of the file-operation tests. Byte reads and
 * writes are raw, existence checks don't follow links, and folder listings are sorted. Other
 * helpers find a folder on a device other than the test root, make mounts that undo themselves and
 * plant an entry in the home trash. Several helpers swallow errors and return an empty result
 * instead of throwing.
 */
#include "FileOperationTestSupport.h"

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include "TemporaryHome.h"
#include "shell/TrashDirectory.h"

namespace quorvane::testing {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Truncates any existing file; a failed open writes nothing and goes unreported.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A missing file leaves nothing to copy, so the result is an empty string.
    out << in.rdbuf();
    return out.str();
}

bool Exists(const std::string& path) {
    struct stat status;
    // lstat, so a dangling symbolic link still counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

void MakeFolder(const std::string& path) { fs::create_directories(path); }

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable folder sets error and yields an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string OtherFileSystemFolder() {
    struct stat shm, root;
    const std::string& testRoot = testing_support::CurrentTestRoot();
    // Gives "" unless /dev/shm exists and has another st_dev than the test root; an equal device
    // means no cross-device case can be made.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(testRoot.c_str(), &root) != 0 || shm.st_dev == root.st_dev) return "";
    std::string pattern = "/dev/shm/quorvane-fileops-XXXXXX";
    // mkdtemp fills in the six X in place; the caller removes the folder later, e.g. with
    // RemoveTree.
    if (!::mkdtemp(pattern.data())) return "";
    return pattern;
}

void RemoveTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
}

TestMount TestMount::Tmpfs(const std::string& at) {
    MakeFolder(at);
    // The tmpfs is capped at 1 MiB. A refused mount leaves at_ empty, so Mounted() is false and
    // the destructor does nothing.
    return TestMount(::mount("none", at.c_str(), "tmpfs", 0, "size=1m") == 0 ? at : std::string());
}

TestMount TestMount::Bind(const std::string& folder, const std::string& at) {
    MakeFolder(at);
    return TestMount(::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0 ? at : std::string());
}

TestMount::~TestMount() {
    // MNT_DETACH lets the unmount go through even while files there are still open.
    if (!at_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
}

std::string PlantTrashed(const std::string& trashName, const std::string& originalPath, const std::string& contents) {
    TrashDirectory home = TrashDirectory::Home();
    MakeFolder(home.FilesFolder());
    MakeFolder(home.InfoFolder());
    // The info file and the payload share trashName, which is how the home trash pairs an entry
    // with its record.
    WriteBytes(home.InfoFolder() + "/" + trashName + ".trashinfo",
               "[Trash Info]\nPath=" + originalPath + "\nDeletionDate=2024-01-02T03:04:05\n");
    std::string path = home.FilesFolder() + "/" + trashName;
    WriteBytes(path, contents);
    return path;
}

}  // namespace quorvane::testing
