#pragma once
// The drive commands: the drive bar's root/current toggle (Ctrl+Q) and its
// visibility, and "&Select Drive..." (Alt+F1 for the first pane, Alt+F2 for
// the second; from the menu for the active pane) with the "Select Drive
// Dialog" settings, read when the dialog first opens and saved at exit only then.
#include <memory>
#include <optional>
#include <string>

#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class DriveBar;
class MainFrame;
class RemovableVolumes;
class SaveChain;
class SelectDriveDialog;
class SettingsStore;

inline constexpr const char* kSelectDriveSection = "Select Drive Dialog";

struct SelectDriveSettings {
    bool loaded = false;
    int bGotoRoot = 0;
    int bSmallIcons = 0;

    void LoadOnce(SettingsStore& store);
    // Writes the values only when they were read in this run.
    void Save(SettingsStore& store) const;
};

class DriveCommands : public CommandOwner {
public:
    DriveCommands(MainFrame& frame, SettingsStore& store, SaveChain& saveChain);
    ~DriveCommands() override;
    void AddTo(CommandTable& commands) override;

    // The drive bar over the drives of the run, made once the router has the toggle's and network's actions.
    DriveBar* BuildBar(CommandRouter& router, bool showLetters);
    static void AddToMenu(QMenu* menu, CommandRouter& router);

    // The dialog for pane index; on "Select" that pane opens the chosen drive.
    void SelectDrive(int paneIndex);
    const SelectDriveSettings& DialogSettings() const { return *dialogSettings_; }
    // Where removable volumes that are not mounted come from (UDisks2 on the system bus; tests use their own bus).
    void SetRemovableVolumes(std::unique_ptr<RemovableVolumes> volumes);

private:
    // What the pane opens for the chosen drive: a volume not mounted yet is mounted first (nullopt when that fails).
    std::optional<std::string> OpenTextOf(const SelectDriveDialog& dialog);

    MainFrame& frame_;
    SettingsStore& store_;
    std::shared_ptr<SelectDriveSettings> dialogSettings_ = std::make_shared<SelectDriveSettings>();
    DriveBar* bar_ = nullptr;
    std::unique_ptr<RemovableVolumes> volumes_;
};

}  // namespace quorvane
