#pragma once
// The "Mark" menu of the main window: the selection commands of the panes,
// with the selection clipboard in a submenu. The keys that have no menu entry
// (direct group selection, extensions, folders) get their actions here too,
// so that their shortcuts work.
class QMenuBar;

namespace quorvane {

class CommandRouter;

class MarkMenu {
public:
    static void Build(QMenuBar* menuBar, CommandRouter& router);
};

}  // namespace quorvane
