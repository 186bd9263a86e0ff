/*
 * Marks each pane against the other pane's folder. One pane's entries are judged by looking up
 * their namesakes in a hash index of the other folder's items, built fresh for each direction.
 * SynchronizePanes asks its guard questions first; an answer of No returns before any selection
 * changes. It then marks first against second and second against first, and sums the counts for
 * the status text.
 */
#include "search/SynchronizePanes.h"

#include <string>

#include "panes/Pane.h"

namespace quorvane {
namespace {

bool Confirmed(UserPort& port, std::string_view text) {
    // Yes is the default answer.
    Question question{"Quorvane", std::string(text), QuestionIcon::Warning, {Answer::Yes, Answer::No}, Answer::Yes};
    return port.Ask(question) == Answer::Yes;
}

ArchiveSide ArchiveSideOf(const Pane& pane, const Pane& other) {
    const bool thisArchive = pane.Folder()->Kind() == FolderKind::ShellExtensionFolder;
    const bool otherArchive = other.Folder()->Kind() == FolderKind::ShellExtensionFolder;
    // Both panes in archive folders, or neither, counts as Neither; only a mixed pair names a
    // side.
    if (thisArchive == otherArchive) return ArchiveSide::Neither;
    return thisArchive ? ArchiveSide::This : ArchiveSide::Other;
}

}  // namespace

ItemsByName IndexItemsByName(const PaneFolder& folder) {
    ItemsByName byName;
    byName.reserve(folder.Items().size());
    // For a duplicated name, emplace keeps the first item. The string_view keys point into the
    // items' own names, so the map is valid only while those items live unchanged.
    for (const auto& item : folder.Items()) byName.emplace(item->name, item.get());
    return byName;
}

bool PanesShowDifferentFolders(const Pane& first, const Pane& second) {
    // A pane without a folder makes this false.
    return first.Folder() && second.Folder() && first.Folder()->Location() != second.Folder()->Location();
}

int MarkPaneAgainst(Pane& pane, const Pane& other, ComparisonMode mode) {
    const ItemsByName byName = IndexItemsByName(*other.Folder());
    MarkingRules rules;
    rules.mode = mode;
    rules.dateKind = pane.CurrentDateKind();
    rules.archive = ArchiveSideOf(pane, other);
    rules.selectIncFolders = pane.General().bSelectIncFolders;
    const std::vector<bool> outcome = MarkAgainst(
        pane.List().Entries(),
        [&byName](std::string_view name) -> const PaneItem* {
            auto found = byName.find(name);
            return found == byName.end() ? nullptr : found->second;
        },
        rules);
    // MarkAgainst gives one flag per list entry; SetRows takes them as int8 values.
    std::vector<std::int8_t> wanted(outcome.begin(), outcome.end());
    pane.Selection().SetRows(wanted);
    int selected = 0;
    int first = -1;
    for (std::size_t row = 0; row < outcome.size(); ++row) {
        if (!outcome[row]) continue;
        if (first < 0) first = static_cast<int>(row);
        ++selected;
    }
    // When nothing is selected, the focus is left where it was.
    if (first >= 0) pane.List().SetFocused(first);
    return selected;
}

std::optional<int> SynchronizePanes(Pane& first, Pane& second, ComparisonMode mode) {
    if (!PanesShowDifferentFolders(first, second)) return std::nullopt;
    UserPort& port = first.Port();
    if (first.FilterText() != second.FilterText() && !Confirmed(port, kDifferentFiltersQuestion)) return std::nullopt;
    if (first.CurrentDateKind() != DateKind::Modified && !Confirmed(port, kNotModificationDatesQuestion))
        return std::nullopt;
    // Both directions are counted, so an entry selected in each pane adds 2.
    const int selected = MarkPaneAgainst(first, second, mode) + MarkPaneAgainst(second, first, mode);
    const bool differing = mode == ComparisonMode::Differing;
    if (selected > 0)
        port.ShowStatusMessage(std::string(differing ? "Differing" : "Identical") +
                                   " items identified and selected for further action.",
                               false);
    else
        port.ShowStatusMessage(std::string(differing ? kFoldersSeemIdenticalText : kNoCommonItemsText), false);
    return selected;
}

}  // namespace quorvane
