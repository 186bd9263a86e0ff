#pragma once
// The selection rules of one pane: the group, extension, invert, folder and
// selection-clipboard commands, keyboard toggling, the type-ahead jump, and
// sticky selection. In sticky mode the list's own selection changes (keys,
// mouse) pass a guard; a refused change is undone by restoring the selection
// each item remembers in wasSelected. Programmatic changes hold a Suspension
// so that the guard lets them through.
//
// Partners: Pane owns one; the view reports the list's changes (Review) and
// runs the restore it asks for; SelectionPatterns and SelectionClipboard are
// shared by both panes through PaneShared.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panes/TypeAheadBuffer.h"

namespace quorvane {

class Pane;
class PaneListObserver;
class SelectionPatterns;
struct GeneralSettings;
struct PaneItem;
struct PaneServices;
class UserPort;

enum class SelectMode { Select, Unselect };

inline constexpr std::string_view kInvalidPatternMessage = "The specified pattern is invalid";
inline constexpr std::string_view kNoMatchMessage = "No items match the specified pattern";
inline constexpr std::string_view kNoExtensionMessage = "The focused item has no extension";
inline constexpr std::string_view kNoClipboardMatchMessage = "No matching items in the selection clipboard";
inline constexpr std::string_view kSelectionStoredMessage = "Current selection stored";

// lvsExtendedStyle bit 8: the list shows check boxes, which rules out sticky selection.
inline constexpr int kCheckBoxesListStyle = 1 << 8;

// The keyboard and mouse state while the list changes an entry's selection.
struct SelectionInput {
    bool mouseButtonDown = false;
    bool ctrl = false;
    bool shift = false;
};

// One entry whose selected state the list has changed.
struct SelectionChange {
    int row;
    bool selected;
};

// What the view has to do after the guard looked at the list's changes.
struct StickyReview {
    bool restoreDue = false;       // post a restore of the remembered selection
    std::string focusName;         // then focus this entry (a refused selection), when not empty
};

class PaneSelection {
public:
    PaneSelection(Pane& pane, const PaneServices& services);
    PaneSelection(const PaneSelection&) = delete;
    PaneSelection& operator=(const PaneSelection&) = delete;

    // Holds sticky guarding off for its lifetime; nests.
    class Suspension {
    public:
        explicit Suspension(PaneSelection& selection) : selection_(selection) { ++selection_.suspensions_; }
        ~Suspension() { --selection_.suspensions_; }
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        PaneSelection& selection_;
    };

    // Sticky mode: the pane's bStickySelection, forced off while the list shows check boxes.
    bool StickyAvailable() const;
    bool StickyOn();
    void SetSticky(bool on);

    // Whether the sticky rules judge a change made with that input: a plain
    // key is refused; Ctrl or Shift are allowed; a mouse button alone may
    // select but not deselect.
    static bool StickyAllows(const SelectionInput& input, bool selected);
    // Looks at changes the list has made (already applied to PaneList): keeps
    // wasSelected up to date, or asks for a restore when sticky mode refuses.
    StickyReview Review(const std::vector<SelectionChange>& changes, const SelectionInput& input);
    // Deselects everything and selects exactly the entries whose item has
    // wasSelected, leaving wasSelected alone.
    void RestoreRememberedSelection();

    // The commands; each acts on this pane and reports failures as errors.
    void SelectAll();
    void UnselectAll();
    void ApplyLatestPattern(SelectMode mode);
    void SelectByExtension(SelectMode mode);
    void InvertSelection();
    void SelectFolders(bool select);
    void StoreSelection();
    void ApplyStoredNames(SelectMode mode);
    // Sets the selected state of each row (-1 leave, 0 deselect, 1 select)
    // with sticky guarding suspended, as the comparison commands mark.
    void SetRows(const std::vector<std::int8_t>& wanted);
    // Space; Insert also moves the focus (only) to the next entry.
    void ToggleFocused(bool advance);
    // Shift+letter: false (after a beep) when no entry contains the text.
    bool TypeAheadJump(char letter, TypeAheadBuffer::Clock::time_point now);

    // The list's observer (the view's model). Given, changes to a fragmented
    // selection reach it as one reset instead of one notice per run of rows.
    void SetListObserver(PaneListObserver* observer) { listObserver_ = observer; }

    // The shared pattern history, loaded on first use; the loading joins the exit-time save.
    SelectionPatterns& Patterns();
    GeneralSettings& General();
    UserPort& Port();
    bool HasEntries() const;
    bool HasSelection() const;

    // Per row: -1 leave, 0 deselect, 1 select; applied in runs (the commands
    // that mark entries by their own rules).
    void ApplyRows(const std::vector<std::int8_t>& wanted);

private:
    bool Guarding();
    void Mark(int first, int last, bool selected);
    void MarkAll(bool selected);
    // Runs of selected rows, counted up to just past the run-by-run limit.
    std::size_t SelectedRunCount() const;
    void Report(std::string_view text, bool error);

    Pane& pane_;
    const PaneServices& services_;
    PaneListObserver* listObserver_ = nullptr;
    int suspensions_ = 0;
    bool restoring_ = false;
    TypeAheadBuffer typeAhead_;
};

}  // namespace quorvane
