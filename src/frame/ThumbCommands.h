#pragma once
// The thumbnail bar's commands: "T&humb bar" (Alt+P) shows and hides it, and
// is enabled only when thumbnails are available; "Copy pre&view" puts the
// preview on the clipboard. The bar itself is made here, hidden and floating.
#include <memory>

#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class MainFrame;
class PreviewSource;
class SettingsStore;
class ThumbBar;

class ThumbCommands : public CommandOwner {
public:
    // Reads nMaxFileSizeThumb; source null: the desktop's previews, when an image plug-in is present.
    ThumbCommands(MainFrame& frame, SettingsStore& store, std::shared_ptr<PreviewSource> source = nullptr);
    ~ThumbCommands() override;
    void AddTo(CommandTable& commands) override;

    ThumbBar& Bar() { return *bar_; }
    // Makes the docked bar float at (20, 20), hidden: its first state.
    void DockBar();
    // "T&humb bar" into the Toolbars menu, "Copy pre&view" into the Edit menu.
    static void AddToMenus(QMenu* edit, QMenu* bars, CommandRouter& router);
    void CopyPreview();

private:
    MainFrame& frame_;
    ThumbBar* bar_ = nullptr;
};

}  // namespace quorvane
