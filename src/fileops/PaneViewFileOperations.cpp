// The file-operation commands of PaneView (PaneFileOperations holds them).
#include "fileops/PaneFileOperations.h"
#include "panes/PaneView.h"

namespace quorvane {

void PaneView::BuildFileOperationCommands() { fileOperations_->AddCommands(commands_); }

}  // namespace quorvane
