#pragma once
// What a pane needs from the frame around it: which pane is active, the
// window title and address bar, the process current directory, the last
// folder of each drive, and the hop from a watcher thread to the UI thread.
#include <functional>
#include <optional>
#include <string>

namespace quorvane {

class Pane;

class PaneHost {
public:
    virtual ~PaneHost() = default;

    virtual bool IsActivePane(const Pane& pane) const = 0;
    virtual const Pane* OtherPane(const Pane& pane) const = 0;

    virtual void SetFolderTitle(const std::string& folderDisplayName) = 0;
    virtual void SetAddressText(const std::string& text, const std::string* fileSystemPath) = 0;
    virtual void SetCurrentDirectory(const std::string& path) = 0;
    virtual void RecordDriveFolder(const std::string& path) = 0;
    virtual bool MouseButtonDown() const = 0;

    // Runs task later on the UI thread (from any thread); dropped if the pane is gone.
    virtual void PostToPane(const Pane& pane, std::function<void()> task) = 0;
};

}  // namespace quorvane
