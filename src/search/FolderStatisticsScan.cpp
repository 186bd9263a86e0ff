/*
 * Reads a folder's sub-tree into FolderNodes. ScanFolderStatistics resolves the path and hands a
 * StatisticsSink to FileTreeWalker, which calls Enter for each entry, Leave after a folder's
 * contents, Failed on an error and Cancelled between entries. The sink keeps two stacks: open_,
 * the folders being read with the root first, whose top receives files and new folders, and
 * pending_, which owns the nodes entered below the root. Leaving a folder, or failing to open one,
 * pops both stacks and closes the node into its parent. Result turns the flags and the walker's
 * result into the outcome, and hands over the root only for Done or Partial.
 */
#include "search/FolderStatisticsScan.h"

#include "shell/FileTreeWalker.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quorvane {
namespace {

class StatisticsSink : public FileTreeSink {
public:
    StatisticsSink(const std::string& rootName, const std::function<bool()>& cancelled)
        : rootName_(rootName), cancelled_(cancelled) {}

    WalkStep Enter(const WalkEntry& entry) override {
        if (entry.depth == 0) {
            // A root that is not a folder makes the whole scan fatal.
            if (!entry.IsFolder()) return Fail();
            root_ = NewNode(std::string(), rootName_);
            open_.push_back(root_.get());
            return WalkStep::Continue;
        }
        if (!entry.IsFolder()) {
            // A file's size is added to the innermost open folder, from the statx size of its
            // entry.
            open_.back()->AddFile(entry.status->stx_size);
            return WalkStep::Continue;
        }
        auto node = NewNode(std::string(entry.name), std::string(entry.name));
        if (entry.mountPoint) {  // another file system: listed, not entered
            // A mount point is closed at once, empty, yet still counts as one sub-folder of its
            // parent.
            Close(std::move(node));
            return WalkStep::Continue;
        }
        // Pushed onto both stacks together, so the tops of pending_ and open_ stay the same folder
        // until Leave or Failed pops them.
        pending_.push_back(std::move(node));
        open_.push_back(pending_.back().get());
        return WalkStep::Continue;
    }

    WalkStep Leave(const WalkEntry& folder) override {
        if (folder.depth == 0) {
            // The root is only finished, never adopted: it stays in root_ for Result.
            root_->Finish();
            return WalkStep::Continue;
        }
        open_.pop_back();
        Close(TakePending());
        return WalkStep::Continue;
    }

    WalkStep Failed(const WalkFailure& failure) override {
        const bool denied = failure.error == EACCES || failure.error == EPERM;
        // A denied Open below the root comes after Enter has pushed the folder, so the folder is
        // popped like a Leave, marked and closed as an empty child, and the outcome becomes
        // Partial.
        if (failure.stage == WalkFailure::Stage::Open && denied && failure.entry->depth > 0) {
            open_.pop_back();
            auto node = TakePending();
            node->MarkInaccessible();
            Close(std::move(node));
            anyInaccessible_ = true;
            return WalkStep::Continue;
        }
        // An entry gone between listing and look was simply not there.
        if (failure.stage == WalkFailure::Stage::Look && failure.error == ENOENT && failure.entry->depth > 0) {
            return WalkStep::Continue;
        }
        // Every other failure, including any failure on the root itself, stops the walk as fatal.
        return Fail();
    }

    bool Cancelled() override {
        // Once the check answers true, interrupted_ stays set for the rest of the walk.
        if (cancelled_ && cancelled_()) interrupted_ = true;
        return interrupted_;
    }

    StatisticsScan Result(FileTreeWalker::Result walked) {
        StatisticsScan scan;
        // Esc may come before the root is entered: that is an interruption too.
        if (fatal_) {
            scan.outcome = StatisticsOutcome::Fatal;
        } else if (interrupted_ || walked == FileTreeWalker::Result::Stopped) {
            scan.outcome = StatisticsOutcome::Interrupted;
        } else if (!root_) {
            scan.outcome = StatisticsOutcome::Fatal;
        } else {
            scan.outcome = anyInaccessible_ ? StatisticsOutcome::Partial : StatisticsOutcome::Done;
            scan.root = std::move(root_);
        }
        return scan;
    }

private:
    static std::unique_ptr<FolderNode> NewNode(std::string fileName, const std::string& shownName) {
        auto node = std::make_unique<FolderNode>();
        node->fileName = std::move(fileName);
        node->displayName = AdjustFolderName(shownName);
        return node;
    }

    std::unique_ptr<FolderNode> TakePending() {
        auto node = std::move(pending_.back());
        pending_.pop_back();
        return node;
    }

    // A folder read to its end joins its parent's totals.
    void Close(std::unique_ptr<FolderNode> node) {
        node->Finish();
        open_.back()->AdoptChild(std::move(node));
    }

    WalkStep Fail() {
        fatal_ = true;
        return WalkStep::Stop;
    }

    // References only: both must outlive the sink, which holds within ScanFolderStatistics.
    const std::string& rootName_;
    const std::function<bool()>& cancelled_;
    std::unique_ptr<FolderNode> root_;
    std::vector<std::unique_ptr<FolderNode>> pending_;  // entered, not yet finished (below the root)
    std::vector<FolderNode*> open_;                     // the folders being read, root first
    bool anyInaccessible_ = false;
    bool interrupted_ = false;
    bool fatal_ = false;
};

}  // namespace

StatisticsScan ScanFolderStatistics(const std::string& folderPath, const std::string& rootName,
                                    const std::function<bool()>& cancelled) {
    // The pane's folder may be reached through a link; below it nothing is followed.
    char* resolved = ::realpath(folderPath.c_str(), nullptr);
    // A path that cannot be resolved returns the default scan: Fatal, with no root.
    if (resolved == nullptr) return {};
    const std::string root(resolved);
    std::free(resolved);
    StatisticsSink sink(rootName, cancelled);
    FileTreeWalker walker(sink);
    const FileTreeWalker::Result walked = walker.Walk(root);
    return sink.Result(walked);
}

}  // namespace quorvane
