#pragma once
// Start-up and shut-down: the command line, the settings profile, the
// General Settings, the main window; at exit the temporary files of the run
// are deleted and the save chain runs. While the window is open the program
// takes the desktop's "show in folder" requests, when no other program does.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GeneralSettings.h"
#include "core/SaveChain.h"

namespace quorvane {

class DesktopRequests;
class FileManagerBusService;
class MainFrame;
class IniSettingsStore;
class ShellNamespace;

class QuorvaneApplication {
public:
    explicit QuorvaneApplication(const std::vector<std::string>& arguments);
    ~QuorvaneApplication();

    // Creates and shows the main window; then the caller runs the event loop.
    void Start();
    // After the event loop: temporary files go, then the settings are saved.
    void Finish();

    SettingsStore& Store();
    GeneralSettings& General() { return general_; }
    SaveChain& Chain() { return chain_; }
    MainFrame* Frame() { return frame_.get(); }

private:
    CommandLine commandLine_;
    std::unique_ptr<IniSettingsStore> store_;
    GeneralSettings general_;
    SaveChain chain_;
    std::unique_ptr<ShellNamespace> namespace_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<DesktopRequests> desktopRequests_;
    std::unique_ptr<FileManagerBusService> busService_;  // last: unregisters first
};

}  // namespace quorvane
