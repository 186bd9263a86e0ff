// The shell side of PaneView: clipboard, rename, properties, new items,
// context menu and drag and drop (PaneShellCommands holds them).
#include <QListView>
#include <QTreeView>

#include "panes/PaneShellCommands.h"
#include "panes/PaneView.h"

namespace quorvane {

void PaneView::BuildShellCommands() {
    shellCommands_ = std::make_unique<PaneShellCommands>(*this, std::vector<QAbstractItemView*>{detailsView_, iconView_});
    shellCommands_->AddCommands(commands_);
}

}  // namespace quorvane
