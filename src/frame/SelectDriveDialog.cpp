/*
 * Builds the drive picker: a list of the given drives, two radio buttons for current folder or
 * root, an icon-size toggle and Select or Cancel. Select and a double-click both go through
 * accept, which refuses an empty selection and otherwise stores the chosen row and the text
 * DriveOpenText makes for that drive and radio choice; ChosenDrive and ChosenText mean something
 * only after that. ShowIcons rebuilds the list's geometry each time the toggle flips.
 */
#include "frame/SelectDriveDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kSmallListHeight = 180;
constexpr int kDialogWidth = 460;
constexpr int kLargeItemWidth = 150;

}  // namespace

SelectDriveDialog::SelectDriveDialog(int paneIndex, std::vector<DriveChoice> drives, int preselected, bool gotoRoot,
                                     bool smallIcons, QWidget* parent)
    : QDialog(parent), drives_(std::move(drives)), list_(new QListWidget(this)),
      currentFolder_(new QRadioButton(QStringLiteral("&Current folder of selected device"), this)),
      rootFolder_(new QRadioButton(QStringLiteral("&Root folder of selected device"), this)),
      iconToggle_(new QToolButton(this)), smallIcons_(smallIcons) {
    setWindowTitle(QStringLiteral("Select disk drive for %1 pane").arg(paneIndex == 0 ? "First" : "Second"));
    for (const DriveChoice& drive : drives_) {
        // A drive whose icon name has no theme icon falls back to the theme's hard-disk icon.
        QIcon icon = QIcon::fromTheme(QString::fromLatin1(drive.iconName.c_str()),
                                      QIcon::fromTheme(QStringLiteral("drive-harddisk")));
        list_->addItem(new QListWidgetItem(icon, QStringFromBytes(DriveListText(drive))));
    }
    // An out-of-range preselected index leaves no row current, so Select then warns.
    if (preselected >= 0 && preselected < list_->count()) {
        list_->setCurrentRow(preselected);
        list_->scrollToItem(list_->currentItem());
    }
    // A double-click on an item accepts the dialog just as Select does.
    connect(list_, &QListWidget::itemDoubleClicked, this, &SelectDriveDialog::accept);
    (gotoRoot ? rootFolder_ : currentFolder_)->setChecked(true);

    iconToggle_->setIcon(QIcon::fromTheme(QStringLiteral("view-list-icons"), style()->standardIcon(QStyle::SP_FileDialogListView)));
    iconToggle_->setToolTip(QStringLiteral("Large or small icons"));
    // Each click flips between large and small, keeping smallIcons_ in step for SmallIcons.
    connect(iconToggle_, &QToolButton::clicked, this, [this] { ShowIcons(!smallIcons_); });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Select"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectDriveDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    radios->addWidget(currentFolder_);
    radios->addWidget(rootFolder_);
    choices->addLayout(radios, 1);
    choices->addWidget(iconToggle_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(choices);
    layout->addWidget(buttons);
    setMinimumWidth(kDialogWidth);
    list_->setTextElideMode(Qt::ElideMiddle);
    ShowIcons(smallIcons_);
}

// Large icons: one row that scrolls sideways, the list and dialog only as high as that row.
void SelectDriveDialog::ShowIcons(bool small) {
    smallIcons_ = small;
    list_->setViewMode(small ? QListView::ListMode : QListView::IconMode);
    list_->setFlow(small ? QListView::TopToBottom : QListView::LeftToRight);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setIconSize(QSize(small ? kSmallIcon : kLargeIcon, small ? kSmallIcon : kLargeIcon));
    list_->setWordWrap(false);
    list_->setVerticalScrollBarPolicy(small ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (small) {
        list_->setGridSize(QSize());
        list_->setFixedHeight(kSmallListHeight);
    } else {
        // Example: with a 16-pixel font line, itemHeight is 32 + 16 + 8 = 56, and the list height
        // is 56 × 10 / 8 = 70 plus the horizontal scroll bar's height and twice the frame width.
        int itemHeight = kLargeIcon + list_->fontMetrics().height() + 8;
        list_->setGridSize(QSize(kLargeItemWidth, itemHeight));
        int rowHeight = itemHeight * 10 / 8 + list_->horizontalScrollBar()->sizeHint().height() + 2 * list_->frameWidth();
        list_->setFixedHeight(rowHeight);
    }
    // The view changes can move the current item out of sight, so it is scrolled back in before
    // the dialog resizes to fit.
    if (list_->currentItem()) list_->scrollToItem(list_->currentItem());
    adjustSize();
}

bool SelectDriveDialog::GotoRoot() const { return rootFolder_->isChecked(); }

void SelectDriveDialog::accept() {
    int row = list_->currentRow();
    // A current row that is not selected counts as no choice, and the dialog stays open.
    if (row < 0 || !list_->currentItem()->isSelected()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Nothing was selected"));
        return;
    }
    chosenRow_ = row;
    chosen_ = DriveOpenText(drives_[row], GotoRoot());
    QDialog::accept();
}

}  // namespace quorvane
