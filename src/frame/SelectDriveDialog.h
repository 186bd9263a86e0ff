#pragma once
// "Select disk drive for First/Second pane": the drives mounted now, the
// choice between the drive's current folder and its root, and large or small
// icons. With large icons the list is one row of icons high.
#include <QDialog>
#include <string>
#include <vector>

#include "frame/DriveChoices.h"

class QListWidget;
class QRadioButton;
class QToolButton;

namespace quorvane {

class SelectDriveDialog : public QDialog {
    Q_OBJECT
public:
    SelectDriveDialog(int paneIndex, std::vector<DriveChoice> drives, int preselected, bool gotoRoot, bool smallIcons,
                      QWidget* parent);

    // After "Select": what the pane opens (the drive's root, or its current folder), and the drive.
    const std::string& ChosenText() const { return chosen_; }
    const DriveChoice& ChosenDrive() const { return drives_[chosenRow_]; }
    bool GotoRoot() const;
    bool SmallIcons() const { return smallIcons_; }

    QListWidget* List() const { return list_; }
    QRadioButton* CurrentFolderButton() const { return currentFolder_; }
    QRadioButton* RootFolderButton() const { return rootFolder_; }
    QToolButton* IconToggle() const { return iconToggle_; }

    void accept() override;

private:
    void ShowIcons(bool small);

    std::vector<DriveChoice> drives_;
    QListWidget* list_;
    QRadioButton* currentFolder_;
    QRadioButton* rootFolder_;
    QToolButton* iconToggle_;
    bool smallIcons_;
    std::string chosen_;
    int chosenRow_ = -1;
};

}  // namespace quorvane
