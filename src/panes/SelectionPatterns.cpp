/*
 * Keeps the selection pattern history in its own settings section. Load seeds an empty history
 * with "*.*", and Save skips a history that was never loaded.
 */
#include "panes/SelectionPatterns.h"

namespace quorvane {

void SelectionPatterns::Load(SettingsStore& store, int capacity) {
    history_.Load(store, capacity, kSelectionPatternHistorySection);
    if (history_.Empty()) history_.Add(capacity, kDefaultSelectionPattern);
}

bool SelectionPatterns::Save(SettingsStore& store, int capacity) const {
    if (!history_.IsLoaded()) return true;
    return history_.Save(store, capacity, kSelectionPatternHistorySection);
}

}  // namespace quorvane
