#pragma once
// The selection clipboard: item names (no folder part) stored from one
// pane's selection and applied later to either pane or another folder.
// One list for the whole run, never stored.
#include <string>
#include <vector>

namespace quorvane {

class SelectionClipboard {
public:
    void Store(std::vector<std::string> names) { names_ = std::move(names); }
    const std::vector<std::string>& Names() const { return names_; }
    bool Empty() const { return names_.empty(); }

private:
    std::vector<std::string> names_;  // in the list order of the pane they came from
};

}  // namespace quorvane
