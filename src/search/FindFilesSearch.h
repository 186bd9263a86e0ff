#pragma once
// The Find files engine: walks each look-in folder depth first with the one
// tree walker (links reported as themselves and never followed, no entering
// another file system mounted inside), testing each entry in turn against
// the name patterns, the date window, the size window and the text. A folder
// is always descended into (when the search is recursive), hit or not. Hits
// go to a sink in batches, so that a window receiving many of them does not
// redraw for each one; a batch is also handed over when its first hit has
// waited a moment, so that a slow search still shows what it found.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/FindFilesRecord.h"

namespace quorvane {

struct FindHit {
    std::string folder;  // the path of the folder holding the item
    std::string name;    // bytes as the folder lists them
    std::uint64_t size = 0;
    ItemTimes times{};
    bool isFolder = false;
    bool isLink = false;  // a symbolic link, shown as itself

    std::string Path() const { return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name; }
};

class FindHitSink {
public:
    virtual ~FindHitSink() = default;
    // Before the entries of a folder are tested.
    virtual void Searching(const std::string& /*folder*/) {}
    virtual void AddHits(std::vector<FindHit>&& hits) = 0;
};

enum class FindOutcome { Finished, Cancelled };

struct FindBatching {
    std::size_t maximumHits = 256;  // a batch is handed over when it holds this many
    int maximumWaitMs = 100;        // or when its first hit has waited this long
};

// Runs the whole search on the calling thread. cancelled (may be empty) is
// asked after each entry and by the text scan before each block; the hits
// found until then are kept and delivered.
FindOutcome RunFindFiles(const FindRecord& record, FindHitSink& sink, const std::function<bool()>& cancelled,
                         FindBatching batching = {});

}  // namespace quorvane
