/*
 * Keeps a pane's selection and, in sticky mode, guards it. Review compares each settled change
 * with the item's remembered wasSelected flag and reports when a change made without Ctrl, Shift
 * or a mouse press must be undone; RestoreRememberedSelection undoes it from those flags. Commands
 * build a per-row vector of wanted states (1 select, 0 unselect, -1 leave as is) and pass it to
 * ApplyRows. ApplyRows groups equal rows into runs, marks each run and updates wasSelected, so the
 * remembered selection follows every command. Commands hold a Suspension while they change rows,
 * and Guarding holds only when suspensions_ is zero.
 */
#include "panes/PaneSelection.h"

#include <string_view>
#include <unordered_map>

#include "panes/Pane.h"
#include "panes/SelectionPatterns.h"

namespace quorvane {
namespace {

// Up to this many runs of rows the list hears of each run on its own.
constexpr std::size_t kRunByRunLimit = 16;

}  // namespace

PaneSelection::PaneSelection(Pane& pane, const PaneServices& services) : pane_(pane), services_(services) {}

// Sticky selection is unavailable while the list style shows check boxes.
bool PaneSelection::StickyAvailable() const { return (services_.general.lvsExtendedStyle & kCheckBoxesListStyle) == 0; }

// A stored sticky flag that the current list style forbids is cleared on the first read.
bool PaneSelection::StickyOn() {
    bool& flag = pane_.Settings().bStickySelection;
    if (flag && !StickyAvailable()) flag = false;
    return flag;
}

// Turning it on is ignored while it is unavailable.
void PaneSelection::SetSticky(bool on) { pane_.Settings().bStickySelection = on && StickyAvailable(); }

bool PaneSelection::Guarding() { return suspensions_ == 0 && StickyOn(); }

// Ctrl or Shift allow any change and a mouse press allows only selecting; plain keys allow none,
// so arrow keys in sticky mode keep the marked rows.
bool PaneSelection::StickyAllows(const SelectionInput& input, bool selected) {
    if (input.ctrl || input.shift) return true;
    if (input.mouseButtonDown) return selected;
    return false;
}

StickyReview PaneSelection::Review(const std::vector<SelectionChange>& changes, const SelectionInput& input) {
    StickyReview review;
    // A running restore makes its own changes, so nothing is reviewed.
    if (restoring_) return review;
    const bool guarding = Guarding();
    PaneList& list = pane_.List();
    for (const SelectionChange& change : changes) {
        if (change.row < 0 || change.row >= list.Count()) continue;
        // The list mirrors a change in steps; only the settled state counts.
        if (list.IsSelected(change.row) != change.selected) continue;
        PaneItem* item = list.At(change.row);
        // A change that matches the remembered state is not a change.
        if (item->wasSelected == change.selected) continue;
        // Allowed changes become the remembered state. A refused one asks the caller to restore,
        // and a refused select names its item so the focus can go there; the last such item wins.
        if (!guarding || StickyAllows(input, change.selected)) {
            item->wasSelected = change.selected;
            continue;
        }
        review.restoreDue = true;
        if (change.selected) review.focusName = item->name;
    }
    return review;
}

// Every row's wasSelected becomes its wanted state. restoring_ makes Review skip the changes this
// causes and keeps Mark from rewriting the flags being restored.
void PaneSelection::RestoreRememberedSelection() {
    Suspension suspension(*this);
    const PaneList& list = pane_.List();
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()));
    for (int row = 0; row < list.Count(); ++row) wanted[static_cast<std::size_t>(row)] = list.At(row)->wasSelected ? 1 : 0;
    restoring_ = true;
    ApplyRows(wanted);
    restoring_ = false;
}

void PaneSelection::Mark(int first, int last, bool selected) {
    PaneList& list = pane_.List();
    list.SetSelectedRange(first, last, selected);
    if (restoring_) return;
    // Also remembered, except during a restore; the loop clamps first to 0 and stops at the row
    // count.
    for (int row = std::max(first, 0); row <= last && row < list.Count(); ++row) list.At(row)->wasSelected = selected;
}

void PaneSelection::ApplyRows(const std::vector<std::int8_t>& wanted) {
    struct Run {
        int first, last;
        bool selected;
    };
    std::vector<Run> runs;
    const int count = static_cast<int>(wanted.size());
    // Rows with -1 are skipped and break runs: wanted {1, 1, -1, 0, 0, 1} gives runs 0–1 selected,
    // 3–4 unselected and 5 selected.
    for (int row = 0; row < count; ++row) {
        std::int8_t state = wanted[static_cast<std::size_t>(row)];
        if (state < 0) continue;
        int end = row;
        while (end + 1 < count && wanted[static_cast<std::size_t>(end + 1)] == state) ++end;
        runs.push_back({row, end, state != 0});
        row = end;
    }
    // A vector that is empty or all -1 changes nothing and leaves the observer attached.
    if (runs.empty()) return;
    PaneList& list = pane_.List();
    RedrawLock lock(list);
    // The widget's selection model handles one change to a fragmented
    // selection in time that grows with the square of its runs; taking the
    // whole selection afresh after a reset costs one pass.
    const bool afresh = listObserver_ && (runs.size() > kRunByRunLimit || SelectedRunCount() > kRunByRunLimit);
    if (afresh) list.SetObserver(nullptr);
    for (const Run& run : runs) Mark(run.first, run.last, run.selected);
    if (!afresh) return;
    // Reattached before the reset pair, so the observer hears both calls and rereads the whole
    // selection.
    list.SetObserver(listObserver_);
    listObserver_->ListWillReset();
    listObserver_->ListDidReset();
}

// Counts the rows that start a selected run: selected rows {0, 1, 4, 6, 7} give 3. The loop stops
// once the count passes kRunByRunLimit, the only value it is compared with.
std::size_t PaneSelection::SelectedRunCount() const {
    const PaneList& list = pane_.List();
    std::size_t runs = 0;
    for (int row = 0; row < list.Count() && runs <= kRunByRunLimit; ++row)
        if (list.IsSelected(row) && (row == 0 || !list.IsSelected(row - 1))) ++runs;
    return runs;
}

void PaneSelection::MarkAll(bool selected) {
    // One state for every row gives ApplyRows a single run.
    ApplyRows(std::vector<std::int8_t>(static_cast<std::size_t>(pane_.List().Count()), selected ? 1 : 0));
}

void PaneSelection::Report(std::string_view text, bool error) { services_.port.ReportMessage(std::string(text), error); }

// Loading and joining the save chain happen together on first use, so the save is joined once per
// load.
SelectionPatterns& PaneSelection::Patterns() {
    std::shared_ptr<SelectionPatterns> patterns = services_.shared.selectionPatterns;
    if (!patterns->IsLoaded()) {
        GeneralSettings& general = services_.general;
        patterns->Load(services_.store, general.nHistoryItems);
        // The save outlives the panes, so it holds the history itself.
        if (services_.saveChain)
            services_.saveChain->Join(SaveRank::SelectionPatternHistory, [patterns, &general](SettingsStore& store) {
                patterns->Save(store, general.nHistoryItems);
            });
    }
    return *patterns;
}

GeneralSettings& PaneSelection::General() { return services_.general; }

UserPort& PaneSelection::Port() { return services_.port; }

bool PaneSelection::HasEntries() const { return !pane_.List().Empty(); }

bool PaneSelection::HasSelection() const { return pane_.List().SelectedCount() > 0; }

void PaneSelection::SelectAll() {
    Suspension suspension(*this);
    MarkAll(true);
}

void PaneSelection::UnselectAll() {
    Suspension suspension(*this);
    MarkAll(false);
}

void PaneSelection::ApplyLatestPattern(SelectMode mode) {
    std::optional<std::string> text = Patterns().History().MostRecent();
    // With no history the empty text is parsed; either way nothing changes when Parse gives no
    // filter.
    std::optional<VisualFilter> filter = VisualFilter::Parse(text.value_or(""));
    if (!filter) {
        Report(kInvalidPatternMessage, true);
        return;
    }
    Suspension suspension(*this);
    PaneList& list = pane_.List();
    RedrawLock lock(list);
    const bool selecting = mode == SelectMode::Select;
    // Within a selection that is not there would match nothing: it then acts as off.
    const bool within = selecting && Patterns().withinSelection && list.SelectedCount() > 0;
    // Without add-on-top, a fresh select first clears the old selection; within the selection the
    // old one is kept as the set to search.
    if (selecting && !General().bSelectAddOnTop && !within) MarkAll(false);
    if (list.Empty()) {
        Report(kNoMatchMessage, true);
        return;
    }
    const bool folders = General().bSelectIncFolders;
    // Rows that are not candidates stay at -1 and keep their state. Within the selection, a
    // selected row that matches stays selected and one that does not is unselected.
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
    int first = -1;
    for (int row = 0; row < list.Count(); ++row) {
        if (within && !list.IsSelected(row)) continue;
        const PaneItem* item = list.At(row);
        if (item->IsFolder() && !folders) continue;
        if (filter->Matches(item->name)) {
            wanted[static_cast<std::size_t>(row)] = selecting ? 1 : 0;
            if (first < 0) first = row;
        } else if (within) {
            wanted[static_cast<std::size_t>(row)] = 0;
        }
    }
    ApplyRows(wanted);
    // The focus goes to the first match; with none, only rows searched within the selection were
    // changed.
    if (first < 0) {
        Report(kNoMatchMessage, true);
        return;
    }
    list.SetFocused(first);
}

void PaneSelection::SelectByExtension(SelectMode mode) {
    const PaneList& list = pane_.List();
    std::string_view name = list.Focused() >= 0 ? std::string_view(list.At(list.Focused())->name) : std::string_view();
    std::size_t dot = name.rfind('.');
    // No focused row, no dot, or a dot at the end reports a missing extension.
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        Report(kNoExtensionMessage, true);
        return;
    }
    // Added to the shared history, so ApplyLatestPattern takes it as the most recent pattern.
    Patterns().History().Add(General().nHistoryItems, "*" + std::string(name.substr(dot + 1)));
    ApplyLatestPattern(mode);
}

void PaneSelection::InvertSelection() {
    Suspension suspension(*this);
    const PaneList& list = pane_.List();
    const bool folders = General().bSelectIncFolders;
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
    for (int row = 0; row < list.Count(); ++row)
        if (folders || !list.At(row)->IsFolder()) wanted[static_cast<std::size_t>(row)] = list.IsSelected(row) ? 0 : 1;
    ApplyRows(wanted);
}

void PaneSelection::SelectFolders(bool select) {
    Suspension suspension(*this);
    const PaneList& list = pane_.List();
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
    for (int row = 0; row < list.Count(); ++row) {
        const PaneItem* item = list.At(row);
        // Links to folders are left out.
        if (item->IsFolder() && !item->IsLink()) wanted[static_cast<std::size_t>(row)] = select ? 1 : 0;
    }
    ApplyRows(wanted);
}

void PaneSelection::StoreSelection() {
    std::vector<std::string> names;
    for (const PaneItem* item : pane_.List().SelectedItems()) names.push_back(item->name);
    // Kept in the shared services, so any pane using the same services can apply it.
    services_.shared.selectionClipboard.Store(std::move(names));
    Report(kSelectionStoredMessage, false);
}

void PaneSelection::ApplyStoredNames(SelectMode mode) {
    Suspension suspension(*this);
    PaneList& list = pane_.List();
    RedrawLock lock(list);
    const bool selecting = mode == SelectMode::Select;
    if (selecting && !General().bSelectAddOnTop) MarkAll(false);
    // Names are matched exactly: on this system names differing in case are different items.
    std::unordered_map<std::string_view, int> rows;
    // emplace keeps the first row of a duplicated name.
    for (int row = 0; row < list.Count(); ++row) rows.emplace(list.At(row)->name, row);
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
    int lastFound = -1;
    // lastFound ends at the clipboard's last name that is present, and that row gets the focus.
    for (const std::string& name : services_.shared.selectionClipboard.Names()) {
        auto found = rows.find(name);
        if (found == rows.end()) continue;
        wanted[static_cast<std::size_t>(found->second)] = selecting ? 1 : 0;
        lastFound = found->second;
    }
    // The clear above has already run, so selecting without add-on-top and finding no name leaves
    // nothing selected.
    if (lastFound < 0) {
        Report(kNoClipboardMatchMessage, true);
        return;
    }
    ApplyRows(wanted);
    if (selecting) list.SetFocused(lastFound);
}

void PaneSelection::SetRows(const std::vector<std::int8_t>& wanted) {
    Suspension suspension(*this);
    ApplyRows(wanted);
}

// Only the focused row flips; advance moves the focus down one row but stays on the last row.
void PaneSelection::ToggleFocused(bool advance) {
    PaneList& list = pane_.List();
    const int focused = list.Focused();
    if (focused < 0) return;
    Suspension suspension(*this);
    std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
    wanted[static_cast<std::size_t>(focused)] = list.IsSelected(focused) ? 0 : 1;
    ApplyRows(wanted);
    if (advance && focused + 1 < list.Count()) list.SetFocused(focused + 1);
}

bool PaneSelection::TypeAheadJump(char letter, TypeAheadBuffer::Clock::time_point now) {
    PaneList& list = pane_.List();
    const std::string& text = typeAhead_.Add(letter, now);
    // The text typed so far, gathered by time in typeAhead_, is matched against the entries with
    // the focused row passed along.
    const int row = FindTypeAheadMatch(list.Entries(), list.Focused(), text);
    if (row < 0) {
        services_.port.Beep();
        return false;
    }
    Suspension suspension(*this);
    // Outside sticky mode the match becomes the only selected row; in sticky mode only the focus
    // moves.
    if (!StickyOn()) {
        std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), 0);
        wanted[static_cast<std::size_t>(row)] = 1;
        ApplyRows(wanted);
    }
    list.SetFocused(row);
    return true;
}

}  // namespace quorvane
