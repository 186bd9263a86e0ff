#pragma once
// The two split and merge commands of the Actions menu as the pane runs
// them: the prompts (split size, merge target name), the questions before
// the work, then FileSplitter or FileMerger inside a long operation, the
// pane refreshed and the failure message.
namespace quorvane {

class PaneView;

void SplitSelectedFile(PaneView& view);
void MergeSelectedFiles(PaneView& view);

}  // namespace quorvane
