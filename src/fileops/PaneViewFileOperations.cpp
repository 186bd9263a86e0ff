// The file-operation commands of CPaneView (PaneFileOperations holds them).
#include "fileops/PaneFileOperations.h"
#include "panes/PaneView.h"

namespace quorvane {

void CPaneView::BuildFileOperationCommands() { fileOperations_->AddCommands(commands_); }

}  // namespace quorvane
