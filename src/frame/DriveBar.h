#pragma once
// The drive bar: the root/current toggle and the network button, then one
// button per drive of the run (read at start; a drive mounted later appears
// at the next start), each with its icon and its display name as tooltip.
// With drive letters on, every drive button also shows its letter in a small
// font.
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "frame/DriveChoices.h"

namespace quorvane {

class DriveBar : public QToolBar {
    Q_OBJECT
public:
    // toggle and network are the routed commands' actions; openDrive gets a drive's open text.
    DriveBar(std::vector<DriveChoice> drives, bool showLetters, QAction* toggle, QAction* network, QWidget* parent);

    // The active pane gets the text of drive index (its root, or with toRoot false its current folder).
    void SetOpenHandler(std::function<void(const std::string& text)> open) { open_ = std::move(open); }
    // Answers bDriveBar2Root when a button is clicked.
    void SetRootSource(std::function<bool()> toRoot) { toRoot_ = std::move(toRoot); }
    // Opens drive index; an index that is no drive of the bar is ignored.
    void OpenDrive(int index, bool toRoot) const;
    const std::vector<DriveChoice>& Drives() const { return drives_; }
    const std::vector<QAction*>& DriveActions() const { return driveActions_; }

    static constexpr int kLetterPointSize = 6;

private:
    void ShowLetters(QAction* toggle, QAction* network);

    std::vector<DriveChoice> drives_;
    std::vector<QAction*> driveActions_;
    std::function<void(const std::string&)> open_;
    std::function<bool()> toRoot_ = [] { return true; };
};

}  // namespace quorvane
