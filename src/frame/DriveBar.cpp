/*
 * Builds a tool bar with the two shortcut actions followed by one action per drive. Each drive
 * action passes its index to OpenDrive, which gives the drive's open text to the open handler. The
 * root-or-current choice is asked of the root source at click time, so a change of the setting
 * applies without rebuilding the bar.
 */
#include "frame/DriveBar.h"

#include <QIcon>
#include <QToolButton>

#include "ui/QStringBytes.h"

namespace quorvane {

DriveBar::DriveBar(std::vector<DriveChoice> drives, bool showLetters, QAction* toggle, QAction* network, QWidget* parent)
    : QToolBar(QStringLiteral("DriveBar"), parent), drives_(std::move(drives)) {
    setObjectName(QStringLiteral("DriveBar"));
    setIconSize(QSize(16, 16));
    addAction(toggle);
    addSeparator();
    addAction(network);
    addSeparator();
    for (std::size_t index = 0; index < drives_.size(); ++index) {
        const DriveChoice& drive = drives_[index];
        QString name = QStringFromBytes(drive.displayName);
        // The theme icon named for the drive falls back to the generic hard-disk icon. The button
        // shows the drive's letter, or its display name when it has none.
        auto* action = addAction(QIcon::fromTheme(QString::fromLatin1(drive.iconName.c_str()),
                                                  QIcon::fromTheme(QStringLiteral("drive-harddisk"))),
                                 drive.letter ? QString(QChar(drive.letter)) : name);
        action->setToolTip(name);
        action->setStatusTip(name);
        // The index is captured rather than the drive, and OpenDrive bounds-checks it; toRoot_ is
        // called at each click.
        connect(action, &QAction::triggered, this, [this, index] { OpenDrive(int(index), toRoot_()); });
        driveActions_.push_back(action);
    }
    if (showLetters) ShowLetters(toggle, network);
}

// Letters under the icons; the two shortcut buttons get a blank text so all buttons have one height.
void DriveBar::ShowLetters(QAction* toggle, QAction* network) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = font();
    small.setPointSize(kLetterPointSize);
    // A single blank as icon text gives the shortcut buttons a text line like the drive buttons
    // have.
    for (QAction* shortcut : {toggle, network}) shortcut->setIconText(QStringLiteral(" "));
    std::vector<QAction*> buttons = driveActions_;
    // The two shortcut actions join the drive actions so every button gets the small font.
    buttons.insert(buttons.begin(), {toggle, network});
    for (QAction* action : buttons)
        if (QWidget* button = widgetForAction(action)) button->setFont(small);
}

void DriveBar::OpenDrive(int index, bool toRoot) const {
    // Without an open handler a click does nothing.
    if (index < 0 || index >= int(drives_.size()) || !open_) return;
    open_(DriveOpenText(drives_[index], toRoot));
}

}  // namespace quorvane
