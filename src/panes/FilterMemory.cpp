/*
 * Applies filter text to a pane's VisualFilter while keeping the shared history and the last
 * filter other than "*" up to date. It also loads and saves that history under its own settings
 * section.
 */
#include "panes/FilterMemory.h"

#include "core/CaseFolding.h"

namespace quorvane {

void FilterMemory::LoadHistory(SettingsStore& store) {
    history_.Load(store, historyCapacity_, kVisualFilterHistorySection);
}

bool FilterMemory::SaveHistory(SettingsStore& store) const {
    if (!history_.IsLoaded()) return true;
    return history_.Save(store, historyCapacity_, kVisualFilterHistorySection);
}

bool FilterMemory::SetFilter(VisualFilter& paneFilter, std::string_view text) {
    std::optional<VisualFilter> parsed = VisualFilter::Parse(text);
    if (!parsed) return false;
    // This is tested after parsing, so a change in letter case only succeeds but leaves the
    // filter, the history and the last filter untouched.
    if (EqualsFolded(text, paneFilter.Text())) return true;
    paneFilter = std::move(*parsed);
    history_.Add(historyCapacity_, paneFilter.Text());
    if (!paneFilter.IsEverything()) lastFilter_ = paneFilter.Text();
    return true;
}

bool FilterMemory::QuickToggle(VisualFilter& paneFilter, UserPort& port) {
    if (!paneFilter.IsEverything()) return SetFilter(paneFilter, "*");
    // A stored "*" counts as no last filter.
    if (lastFilter_.empty() || lastFilter_ == "*") {
        port.ReportMessage(std::string(kNoEarlierFilterMessage), false);
        return false;
    }
    return SetFilter(paneFilter, lastFilter_);
}

}  // namespace quorvane
