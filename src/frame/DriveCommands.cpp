/*
 * Provides the drive commands: the root toggle for drive buttons, showing the drive bar, and the
 * Select Drive dialog for the active, first or second pane. The dialog's two options are read from
 * the store the first time the dialog opens. They are written through the save chain, which holds
 * its own handle to the same settings object. SelectDrive builds choices from the run's drives,
 * the drives mounted now and the unmounted removable volumes, and preselects the pane's drive. It
 * then opens the chosen drive in that pane, mounting a volume first when needed.
 */
#include "frame/DriveCommands.h"

#include <QAbstractItemView>
#include <QMenu>

#include "core/SaveChain.h"
#include "core/SettingsStore.h"
#include "frame/DriveBar.h"
#include "frame/MainFrame.h"
#include "frame/SelectDriveDialog.h"
#include "shell/Mounts.h"
#include "shell/RemovableVolumes.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void SelectDriveSettings::LoadOnce(SettingsStore& store) {
    // The options are read only once per object; later dialogs reuse the values the previous one
    // left.
    if (loaded) return;
    bGotoRoot = store.ReadSettingInt(kSelectDriveSection, "bGotoRoot", 0);
    bSmallIcons = store.ReadSettingInt(kSelectDriveSection, "bSmallIcons", 0);
    loaded = true;
}

void SelectDriveSettings::Save(SettingsStore& store) const {
    // Nothing is written until the dialog has opened, so stored values that were never loaded are
    // not overwritten with defaults.
    if (!loaded) return;
    store.WriteSettingInt(kSelectDriveSection, "bGotoRoot", bGotoRoot);
    store.WriteSettingInt(kSelectDriveSection, "bSmallIcons", bSmallIcons);
}

DriveCommands::DriveCommands(MainFrame& frame, SettingsStore& store, SaveChain& saveChain)
    : frame_(frame), store_(store) {
    // The lambda captures a copy of the dialogSettings_ handle rather than this, and it reads the
    // values as they are at save time.
    saveChain.Join(SaveRank::SelectDriveDialog,
                   [settings = dialogSettings_](SettingsStore& into) { settings->Save(into); });
}

DriveCommands::~DriveCommands() = default;

void DriveCommands::SetRemovableVolumes(std::unique_ptr<RemovableVolumes> volumes) { volumes_ = std::move(volumes); }

void DriveCommands::AddTo(CommandTable& commands) {
    // The toggle flips the navigation flag in place, and its state shows the same flag as the
    // checked mark.
    bool& toRoot = frame_.Navigation().driveBarToRoot;
    commands.AddPlain(command::DriveBarToRoot, "Drive bar opens the &root", {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                      "Drive buttons open the drive's root (pressed) or its current folder",
                      [&toRoot] { toRoot = !toRoot; }, [&toRoot] { return CommandState{true, toRoot}; });
    commands.AddPlain(command::ShowDriveBar, "&Drive Bar", {}, "Show or hide the bar",
                      [this] {
                          // Without a built bar the command does nothing, and its state reports it
                          // disabled.
                          if (bar_) bar_->setVisible(!bar_->isVisible());
                      },
                      [this] { return CommandState{bar_ != nullptr, bar_ && bar_->isVisible()}; });
    commands.AddPlain(command::SelectDrive, "&Select Drive...", {}, "Choose a drive for the active pane",
                      [this] { SelectDrive(frame_.ActivePane().Logic().Index()); }, [this] {
                          // The state callback also rewrites the menu text so the shown shortcut
                          // names the active pane: Alt+F1 for pane 0, Alt+F2 for pane 1.
                          frame_.Router().Action(command::SelectDrive)
                              ->setText(QStringLiteral("&Select Drive...\tAlt+F%1").arg(frame_.ActivePane().Logic().Index() + 1));
                          return CommandState{};
                      });
    commands.AddPlain(command::SelectDriveFirst, "Select drive for the first pane", {QKeySequence(Qt::ALT | Qt::Key_F1)},
                      "Choose a drive for the first pane", [this] { SelectDrive(0); });
    commands.AddPlain(command::SelectDriveSecond, "Select drive for the second pane", {QKeySequence(Qt::ALT | Qt::Key_F2)},
                      "Choose a drive for the second pane", [this] { SelectDrive(1); });
}

DriveBar* DriveCommands::BuildBar(CommandRouter& router, bool showLetters) {
    QAction* toggle = router.Action(command::DriveBarToRoot);
    toggle->setIcon(QIcon::fromTheme(QStringLiteral("go-top"), QIcon::fromTheme(QStringLiteral("go-top-symbolic"))));
    QAction* network = router.Action(command::SpecialNetwork);
    network->setIcon(QIcon::fromTheme(QStringLiteral("network-workgroup"),
                                      QIcon::fromTheme(QStringLiteral("network-workgroup-symbolic"))));
    // The bar gets the drives of the run, so its button letters stay fixed from start.
    bar_ = new DriveBar(DriveBarChoices(frame_.Navigation().drives.Drives()), showLetters, toggle, network, &frame_);
    bar_->SetOpenHandler([this](const std::string& text) { frame_.OpenAddressText(text); });
    // The flag is read at each click, so toggling the command changes what the next click opens.
    bar_->SetRootSource([this] { return frame_.Navigation().driveBarToRoot; });
    return bar_;
}

void DriveCommands::AddToMenu(QMenu* menu, CommandRouter& router) {
    router.AddToMenu(menu, {command::SelectDrive});
    router.Action(command::SelectDriveFirst);  // Alt+F1 and Alt+F2, without menu entries
    router.Action(command::SelectDriveSecond);
}

void DriveCommands::SelectDrive(int paneIndex) {
    dialogSettings_->LoadOnce(store_);
    PaneView& pane = frame_.PaneAt(paneIndex);
    const std::vector<Mount>& runDrives = frame_.Navigation().drives.Drives();
    // The volume service is created on first use unless SetRemovableVolumes supplied one.
    if (!volumes_) volumes_ = std::make_unique<RemovableVolumes>();
    std::vector<DriveChoice> drives = DriveDialogChoices(runDrives, Mounts::Drives(), volumes_->Unmounted());
    // A pane without a folder gives letter 0, so the first choice is preselected.
    const std::string* path = pane.Logic().Folder() ? &pane.Logic().Folder()->Path() : nullptr;
    int preselected = DrivePreselection(drives, path ? DriveLetterOf(*path, runDrives) : 0);
    SelectDriveDialog dialog(paneIndex, std::move(drives), preselected, dialogSettings_->bGotoRoot != 0,
                             dialogSettings_->bSmallIcons != 0, &frame_);
    int result = dialog.exec();
    // The dialog's options are kept even when it is cancelled.
    dialogSettings_->bGotoRoot = dialog.GotoRoot() ? 1 : 0;
    dialogSettings_->bSmallIcons = dialog.SmallIcons() ? 1 : 0;
    if (result != QDialog::Accepted) return;
    // The chosen pane becomes active before the drive opens, and its view takes the focus only if
    // the location opened.
    frame_.SetActivePane(&pane);
    std::optional<std::string> text = OpenTextOf(dialog);
    if (text && pane.Logic().OpenTypedLocation(*text)) pane.CurrentView()->setFocus();
}

std::optional<std::string> DriveCommands::OpenTextOf(const SelectDriveDialog& dialog) {
    const DriveChoice& drive = dialog.ChosenDrive();
    // A mounted drive opens with the dialog's own text; an unmounted volume is mounted first and
    // opens at its mount point.
    if (drive.volume.empty()) return dialog.ChosenText();
    std::string error;
    std::optional<std::string> mountPoint = volumes_->Mount(RemovableVolume{drive.volume, "", ""}, error);
    // A box rather than a status text: the pane taking the focus back after the dialog would clear that at once.
    if (!mountPoint)
        frame_.Port().Ask(Question{"Quorvane", "Cannot mount " + drive.displayName + ":\n" + error, QuestionIcon::Warning});
    return mountPoint;
}

}  // namespace quorvane
