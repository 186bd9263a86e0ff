#pragma once
// Carries out what other programs of the desktop ask of the running file
// manager (show these folders, show these items, show their properties) in
// the main window: the active pane goes there and the window comes forward.
#include <string>
#include <vector>

#include "shell/FileManagerBusService.h"

namespace quorvane {

class MainFrame;

class DesktopRequests : public FileManagerRequests {
public:
    explicit DesktopRequests(MainFrame& frame) : frame_(frame) {}

    // The first folder in the active pane, a second one in the other pane.
    void ShowFolders(const std::vector<std::string>& paths) override;
    // The folder of the first item in the active pane, with the items of that folder selected and the first focused.
    void ShowItems(const std::vector<std::string>& paths) override;
    void ShowItemProperties(const std::vector<std::string>& paths) override;

private:
    bool ShowItemsNow(const std::vector<std::string>& paths);
    void BringForward();

    MainFrame& frame_;
};

}  // namespace quorvane
