#pragma once
// What both panes share about visual filters for the whole run: the last
// filter other than "*" (not stored) and the "Visual Filter History". Each
// pane keeps its own VisualFilter and changes it only through SetFilter or
// QuickToggle, so the history and the last filter stay in step.
#include <string>
#include <string_view>

#include "core/SettingsStore.h"
#include "core/HistoryList.h"
#include "core/UserPort.h"
#include "panes/VisualFilter.h"

namespace quorvane {

inline constexpr std::string_view kVisualFilterHistorySection = "Visual Filter History";
inline constexpr std::string_view kDisplayFilterSetting = "szDisplayFilter";  // in the pane's section
inline constexpr std::string_view kNoEarlierFilterMessage = "No visual filter has been defined earlier.";
inline constexpr std::string_view kFilterHintMessage = "Specify the filter (e.g. '*.cpp') and press <Return>";
inline constexpr std::string_view kUnparsableInputMessage = "The CPU cannot make any sense of the last input";

class FilterMemory {
public:
    // historyCapacity is nHistoryItems.
    explicit FilterMemory(int historyCapacity = 15) : historyCapacity_(historyCapacity) {}

    void SetHistoryCapacity(int capacity) { historyCapacity_ = capacity; }

    // Loaded when the first pane is created, saved when it is destroyed.
    void LoadHistory(SettingsStore& store);
    bool SaveHistory(SettingsStore& store) const;

    // Parses text into the pane's filter. False (filter unchanged) when the
    // text holds no pattern. A text that differs from the current one, not
    // only in letter case, is added to the history and, unless it is "*",
    // becomes the last filter. The caller then rebuilds the list.
    bool SetFilter(VisualFilter& paneFilter, std::string_view text);

    // "Use filter": a filtered pane goes back to "*", an unfiltered one takes
    // the last filter. Without a last filter the user is told so and nothing
    // changes. True when the filter changed: the caller then shows every item
    // afresh.
    bool QuickToggle(VisualFilter& paneFilter, UserPort& port);

    const std::string& LastFilter() const { return lastFilter_; }
    HistoryList& History() { return history_; }
    const HistoryList& History() const { return history_; }
    int HistoryCapacity() const { return historyCapacity_; }

private:
    int historyCapacity_;
    std::string lastFilter_;
    HistoryList history_;
};

}  // namespace quorvane
