#pragma once
// The engine of Paste hard link: for each file of a list a hard link in one
// folder (linkat on directory descriptors), and for each folder a copy of its
// folder structure whose files are hard links, walked with the one tree walker
// (no link followed, no other file system entered; a folder with no entries
// makes no folder). An existing file at a new path is replaced only when the
// user agrees, and then without a gap: the link is made under a temporary
// name beside it and renamed over it. An existing folder there is passed
// over. Esc or a quit request before an entry of a folder tree ends the run
// quietly. "In its original folder" and "within itself" are asked of the
// folders themselves (device and inode), not of path texts.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/UserPort.h"
#include "shell/FileTreeWalker.h"

namespace quorvane {

// How a run ended; each code but None has a message.
enum class HardLinkCode {
    None = 0,
    NotFileSystemItems = 1004,
    LinkFailed = 1005,
    InOriginalFolder = 1006,
    WithinItself = 1007,
};

const char* HardLinkMessage(HardLinkCode code);

class HardLinker : private FileTreeSink {
public:
    static constexpr const char* kQuestionTitle = "Hard Link";
    static constexpr const char* kQuestionText =
        "\n\nA file with this name already exists; overwrite it with a hard link anyway?";

    explicit HardLinker(UserPort& port) : port_(port) {}
    ~HardLinker() override { CloseTargetsFrom(0); }
    HardLinker(const HardLinker&) = delete;
    HardLinker& operator=(const HardLinker&) = delete;

    // Links the sources (full paths; empty and missing ones passed over) into folder, in
    // order, stopping at the first refusal or failure. No to all, Esc and quit end it with None.
    HardLinkCode LinkAll(const std::vector<std::string>& sources, const std::string& folder);

private:
    struct Target {  // a folder that receives links
        std::string name;  // in its parent target
        std::string path;  // for the question
        int fd = -1;       // -1 until it is made (before its first entry)
    };

    HardLinkCode LinkSource(const std::string& listed, const struct stat& folderStatus);
    bool LinkTree(const std::string& source);
    // One link of fromName (in fromFd) as name in into. An existing folder there is passed over.
    bool LinkFile(int fromFd, const char* fromName, const Target& into, const char* name);
    Answer AskOverwrite(const std::string& newPath);
    bool Replace(int fromFd, const char* fromName, int intoFd, const char* name, const struct stat& existing);

    WalkStep Enter(const WalkEntry& entry) override;
    WalkStep Leave(const WalkEntry& folder) override;
    WalkStep Failed(const WalkFailure& failure) override;
    WalkStep Fail();
    // The target of the walked folder at depth - 1 (the pane's folder for depth 0).
    const Target& ParentTarget(int depth) const { return depth == 0 ? folder_ : targets_[std::size_t(depth - 1)]; }
    bool MakeTarget(std::size_t index);
    void CloseTargetsFrom(std::size_t index);

    UserPort& port_;
    Answer answer_ = Answer::No;  // the overwrite answer, for the whole run
    Target folder_;               // where the links go
    std::vector<Target> targets_;  // by depth of the source folder being walked
    bool treeFailed_ = false;
    unsigned temporarySerial_ = 0;
};

}  // namespace quorvane
