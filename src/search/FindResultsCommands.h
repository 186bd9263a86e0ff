#pragma once
// The commands of a Find files results window, over its selected hits:
// Browse (Enter, double click), View file (F3), Select All (Ctrl+A), Delete
// (Del to the trash, Shift+Del for good), Copy (Ctrl+C), Print list, Batch
// file (Ctrl+B), the sort keys with Ascending, and the four view styles.
// They make up the window's "findRMB" context menu.
#include <string>
#include <vector>

#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class FindResultsWindow;

class FindResultsCommands : public CommandOwner {
public:
    explicit FindResultsCommands(FindResultsWindow& window) : window_(window) {}

    void AddTo(CommandTable& commands) override;
    static void AddToMenu(QMenu* menu, CommandRouter& router);

    void Browse();
    void ViewFile();
    void Delete(bool permanent);
    void Copy();
    void PrintList();
    void BatchFile();

private:
    void AddSortCommands(CommandTable& commands);
    void AddViewCommands(CommandTable& commands);
    std::vector<std::string> SelectedPaths() const;

    FindResultsWindow& window_;
};

}  // namespace quorvane
