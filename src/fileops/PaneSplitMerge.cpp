/*
 * Runs the split and merge commands on a pane's selection. Each command first checks that the pane
 * shows a file-system folder and that the selection fits. It then prompts, runs FileSplitter or
 * FileMerger inside a LongPaneOperation scope, and calls Finish only after that scope has closed.
 * Merge gathers the selected files with their creation times and asks before merging out of
 * creation order. It proposes a target name from the last source and writes the result into the
 * pane's own folder.
 */
#include "fileops/PaneSplitMerge.h"

#include "editor/NumberPromptDialog.h"
#include "fileops/FileMerger.h"
#include "fileops/FileSplitter.h"
#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"
#include "panes/PaneFolder.h"
#include "panes/PaneView.h"
#include "shell/CopyNames.h"
#include "ui/QStringBytes.h"

namespace quorvane {

namespace {

// The pane shows what the command made or left; the message, or idle.
void Finish(Pane& pane, bool failed, const char* failure) {
    pane.RefreshFolder(false, nullptr);
    pane.Port().ReportMessage(failed ? failure : "", failed);
}

std::vector<MergeSource> MergeSourcesOf(const Pane& pane) {
    std::vector<MergeSource> sources;
    for (const PaneItem* item : pane.List().SelectedItems()) {
        std::optional<std::string> path = pane.ItemPath(*item);
        // Folders and items without a path are dropped, so the sources can be fewer than the
        // selection; the caller checks that at least two remain.
        if (item->IsFolder() || !path) continue;
        const FileTime born = item->Time(DateKind::Created);
        // A zero creation time falls back to the modification time, so CreationOutOfOrder always
        // compares a non-zero time when one exists.
        sources.push_back({*path, born != 0 ? born : item->Time(DateKind::Modified)});
    }
    return sources;
}

// The name typed, as bytes; the proposal unchanged keeps its own bytes (it may not be UTF-8).
std::optional<std::string> AskTargetName(PaneView& view, const std::string& proposal) {
    const QString shown = QStringFromBytes(proposal);
    std::optional<QString> typed = NumberPromptDialog::AskText(&view, FileMerger::kTargetPrompt, shown);
    // Both a cancelled prompt and an empty name return none, which stops the merge.
    if (!typed || typed->isEmpty()) return std::nullopt;
    // If the displayed proposal is unchanged, its original bytes are kept; otherwise the typed
    // text is converted to bytes.
    return *typed == shown ? proposal : typed->toStdString();
}

}  // namespace

void SplitSelectedFile(PaneView& view) {
    Pane& pane = view.Logic();
    std::vector<PaneItem*> selected = pane.List().SelectedItems();
    // The command silently does nothing unless exactly one item is selected in a file-system
    // folder.
    if (!pane.ShowsFileSystemFolder() || selected.size() != 1) return;
    const PaneItem& item = *selected.front();
    // An empty file is refused with the same not-a-file message as a folder.
    if (item.IsFolder() || item.size == 0) {
        pane.Port().ReportMessage(FileSplitter::kNotAFile, true);
        return;
    }
    const std::string path = *pane.ItemPath(item);
    std::optional<int> kBytes =
        NumberPromptDialog::Ask(&view, FileSplitter::kSizePrompt, FileSplitter::RememberedKBytes(),
                                FileSplitter::kMinimumKBytes, FileSplitter::kMaximumKBytes);
    if (!kBytes) return;
    // The size is remembered only after a confirmed prompt, so cancelling keeps the previous
    // default.
    FileSplitter::RememberedKBytes() = *kBytes;
    bool split = false;
    {
        LongPaneOperation operation(pane.Port(), {&pane});
        // The cast comes before the multiplication, so the product is computed in 64 bits; for
        // example, 1440 KB gives 1,474,560 bytes.
        split = FileSplitter(pane.Port()).Split(path, std::uint64_t(*kBytes) * 1024);
    }
    Finish(pane, !split, FileSplitter::kFailed);
}

void MergeSelectedFiles(PaneView& view) {
    Pane& pane = view.Logic();
    if (!pane.ShowsFileSystemFolder()) return;
    const std::vector<MergeSource> sources = MergeSourcesOf(pane);
    if (sources.size() < 2) {
        pane.Port().ReportMessage(FileMerger::kTooFewFiles, true);
        return;
    }
    // The question appears only when the order is wrong; any answer except Yes, including the
    // default No, cancels the merge.
    if (FileMerger::CreationOutOfOrder(sources) &&
        pane.Port().Ask(Question{"Quorvane", FileMerger::kOutOfOrderQuestion, QuestionIcon::Warning,
                                 {Answer::Yes, Answer::No}, Answer::No}) != Answer::Yes)
        return;
    std::optional<std::string> name =
        AskTargetName(view, FileMerger::ProposedTargetName(CopyNames::BaseName(sources.back().path)));
    if (!name) return;
    std::vector<std::string> paths;
    for (const MergeSource& source : sources) paths.push_back(source.path);
    FileMerger::Outcome outcome;
    {
        LongPaneOperation operation(pane.Port(), {&pane});
        // The target is joined to the pane's folder path, so the merged file lands in the folder
        // being shown.
        outcome = FileMerger(pane.Port()).Merge(paths, CopyNames::Join(pane.Folder()->Path(), *name));
    }
    // Any outcome other than Failed counts as success and clears the message.
    Finish(pane, outcome == FileMerger::Outcome::Failed, FileMerger::kFailed);
}

}  // namespace quorvane
