/*
 * Links a pane's item views to file-shell actions. It gives each view a name delegate for in-place
 * rename, answers extra model roles for cut items, the drop highlight and tooltips, and owns the
 * context-menu and drag-and-drop helpers. Transfers go through the view's transfer port when one
 * is attached; otherwise they are reported as failed. Renaming follows InPlaceRename's Begin,
 * Commit and End: a session is ended when an edit finishes, cannot open, or cannot be reopened
 * after a failed commit. Clipboard changes trigger a repaint so the cut markings follow the
 * clipboard.
 */
#include "panes/PaneShell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "panes/DisplayTexts.h"
#include "panes/InPlaceRename.h"
#include "panes/ItemIconProvider.h"
#include "panes/PaneContextMenu.h"
#include "panes/PaneDragDrop.h"
#include "panes/PaneListModel.h"
#include "panes/PaneNameDelegate.h"
#include "panes/PaneView.h"
#include "panes/TemporaryCopy.h"
#include "shell/CopyNames.h"
#include "shell/FileListFormats.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// An item counts as cut only when its full path is in the cut set; a pane without a directory path
// shows nothing as cut.
bool IsCutItem(const Pane& pane, const PaneItem& item) {
    const std::set<std::string>& cut = FileClipboard::CutPaths();
    if (cut.empty() || pane.DirectoryPath().empty()) return false;
    std::optional<std::string> path = pane.ItemPath(item);
    return path && cut.count(*path) != 0;
}

QIcon GhostIcon(const QIcon& icon) {
    QIcon ghost;
    // The disabled-mode pixmaps at 16 and 32 pixels give the cut item its greyed icon.
    for (int size : {16, 32}) ghost.addPixmap(icon.pixmap(size, size, QIcon::Disabled));
    return ghost;
}

}  // namespace

PaneShell::PaneShell(PaneView& view, std::vector<QAbstractItemView*> views)
    : view_(view), views_(std::move(views)) {
    // One delegate per view: an editor belongs to the view that opened it.
    for (QAbstractItemView* each : views_) {
        // Each delegate is parented to this object and reports the row and the typed text, or
        // none, when its edit ends.
        delegates_.push_back(new PaneNameDelegate(
            [this](int row, const std::optional<QString>& text) { OnEditEnded(row, text); }, this));
        each->setItemDelegateForColumn(PaneListModel::NameColumn, delegates_.back());
    }
    // The model's extra-data hook is routed to ExtraData, so cut state, highlight and tooltips
    // come from here.
    view_.Model().SetExtraData([this](PaneItem& item, int column, int role) { return ExtraData(item, column, role); });
    // Cut markings depend on the clipboard, so any clipboard change repaints every view.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RepaintViews(); });
    contextMenu_ = std::make_unique<PaneContextMenu>(*this, views_);
    dragDrop_ = std::make_unique<PaneDragDrop>(*this, views_);
}

// The pane widget has freed its model and pane by now; only the views remain.
PaneShell::~PaneShell() {
    // Detaches the delegates so the remaining views hold no pointer to them once this object is
    // gone.
    for (QAbstractItemView* each : views_) each->setItemDelegateForColumn(PaneListModel::NameColumn, nullptr);
}

Pane& PaneShell::Active() { return view_.Logic(); }
std::vector<std::string> PaneShell::SelectedPaths() const { return view_.Logic().SelectedItemPaths(); }

std::vector<std::string> PaneShell::OpenWithPaths() const {
    Pane& pane = view_.Logic();
    // Archive items have no real path, so each selected item gets a temporary copy; items whose
    // copy fails are left out.
    if (!pane.ShowsArchive()) return SelectedPaths();
    std::vector<std::string> paths;
    for (PaneItem* item : pane.List().SelectedItems())
        if (std::optional<std::string> copy = TemporaryCopy::OfVirtualItem(*item, pane.General())) paths.push_back(*copy);
    return paths;
}

PaneItem* PaneShell::SingleSelected() const {
    const PaneList& list = view_.Logic().List();
    if (list.SelectedCount() != 1) return nullptr;
    // A result is given only when exactly one item is selected.
    return list.SelectedItems().front();
}

bool PaneShell::ClipboardHasFiles() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(FileListFormats::kUriList) || data->hasFormat(FileListFormats::kGnomeCopiedFiles));
}

// A pane without file operations attached takes nothing.
void PaneShell::DropInto(const std::string& folder, std::optional<Transfer> transfer, const FileListData& data,
                         bool fromClipboard) {
    if (PaneTransferPort* port = view_.TransferPort())
        port->DropInto(folder, transfer, data, fromClipboard);
    else
        Active().Port().ReportMessage(kTransferFailed, true);
}

void PaneShell::PasteIntoFolder(const std::string& folder) {
    Pane& pane = Active();
    PaneFolder target(pane.ShellNamespace(), enumflags::Pane);
    // Opening the folder checks it can be entered and gives the path the drop uses.
    if (target.Open(folder, false) == EnumerateResult::Failed) {
        pane.Port().ReportMessage(kCannotOpenFolder, true);
        return;
    }
    DropInto(target.Path(), std::nullopt, FileClipboard::ReadClipboard(), true);
}

void PaneShell::NewFromTemplate(const std::string& templatePath) {
    if (PaneTransferPort* port = view_.TransferPort()) port->NewFromTemplate(templatePath);
}

void PaneShell::StartRename() {
    Pane& pane = Active();
    // This Begin/End pair checks that renaming is possible and closes that session again, since
    // RenameInPlace begins its own. The focused row is preferred, then the first selected row.
    if (!InPlaceRename::Begin(pane)) return;
    InPlaceRename::End(pane);
    const PaneList& list = pane.List();
    int row = list.Focused() >= 0 ? list.Focused() : (list.SelectedCount() ? list.SelectedRows().front() : -1);
    if (row >= 0) RenameInPlace(list.At(row));
}

bool PaneShell::RenameInPlace(PaneItem* item) {
    Pane& pane = Active();
    if (!InPlaceRename::Begin(pane)) return false;
    int row = pane.FindItemIndex(item);
    QAbstractItemView* current = view_.CurrentView();
    if (row >= 0) {
        QModelIndex index = view_.Model().index(row, PaneListModel::NameColumn);
        current->setFocus();
        current->scrollTo(index);
        // editing_ is set before edit() is called, so it is already true while the editor opens.
        editing_ = true;
        current->edit(index);
    }
    // edit() can return without opening an editor, so the delegates are asked whether one is open;
    // if none is, the session ends and false is returned.
    bool open = std::any_of(delegates_.begin(), delegates_.end(), [](const PaneNameDelegate* each) { return each->Editing(); });
    if (row < 0 || !open) {
        editing_ = false;
        InPlaceRename::End(pane);
        return false;
    }
    return true;
}

void PaneShell::OnEditEnded(int row, const std::optional<QString>& text) {
    editing_ = false;
    Pane& pane = Active();
    PaneItem* item = row >= 0 && row < pane.List().Count() ? pane.List().At(row) : nullptr;
    // A name shown with replacement marks stays as it is unless the text was changed.
    bool changed = text && item && text->trimmed() != QStringFromBytes(item->DisplayName()).trimmed();
    if (changed) {
        QByteArray typed = text->toUtf8();
        if (InPlaceRename::Commit(pane, *item, std::string(typed.constData(), std::size_t(typed.size()))) ==
            RenameOutcome::Failed) {
            std::string name = item->name;
            // Deferred to the next event-loop turn; the item is looked up again by name and its
            // editor reopened, and the session ends if it is gone or cannot be edited.
            QTimer::singleShot(0, this, [this, name] {
                if (PaneItem* again = Active().Folder() ? Active().Folder()->FindByName(name) : nullptr) {
                    if (RenameInPlace(again)) return;
                }
                InPlaceRename::End(Active());
            });
            // Returns without End, leaving the session open for the reopened editor.
            return;
        }
        // Moves the focus to the renamed item's current row.
        pane.List().SetFocused(pane.FindItemIndex(item));
    }
    InPlaceRename::End(pane);
}

void PaneShell::OpenWith(const DesktopApplication& application) {
    std::vector<std::string> paths = OpenWithPaths();
    // An empty path list is reported the same way as a failed launch.
    if (paths.empty() || !DesktopApplications::Launch(application, paths))
        Active().Port().ReportMessage(kTransferFailed, true);
}

void PaneShell::SetDropHighlight(const PaneItem* item) {
    // Setting the same item again does nothing, so no repaint happens.
    if (dropHighlight_ == item) return;
    dropHighlight_ = item;
    RepaintViews();
}

void PaneShell::CancelPendingMenu() { contextMenu_->CancelPending(); }

void PaneShell::OpenContextMenu(const QPoint& globalPosition) { contextMenu_->Open(globalPosition); }

void PaneShell::RepaintViews() {
    for (QAbstractItemView* each : views_) each->viewport()->update();
}

std::string PaneShell::InfoTipOf(const PaneItem& item, const std::string& folderPath, const std::string& dateText) {
    std::string type;
    if (item.IsFolder())
        type = "Folder";
    else if (!folderPath.empty())
        type = DesktopApplications::TypeDescription(DesktopApplications::MimeTypeOf(CopyNames::Join(folderPath, item.name)));
    else
        type = "File";
    // A folder with a date gives "Type: Folder\nDate modified: <date>"; folders get no size line.
    std::string tip = "Type: " + type;
    if (!item.IsFolder()) tip += "\nSize: " + FormatUnitSize(item.size);
    if (!dateText.empty()) tip += "\nDate modified: " + dateText;
    return tip;
}

QVariant PaneShell::ExtraData(PaneItem& item, int column, int role) const {
    const Pane& pane = view_.Logic();
    switch (role) {
        case PaneListModel::CutRole:
            return IsCutItem(pane, item);
        case Qt::ForegroundRole:
            if (IsCutItem(pane, item)) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        case Qt::DecorationRole:
            if (column == PaneListModel::NameColumn && IsCutItem(pane, item))
                return GhostIcon(ItemIconProvider::Instance().IconFor(item, pane.General().bUsePlainIcons));
            return {};
        case Qt::BackgroundRole:
            // Only the item currently marked as the drop target gets the highlight background.
            if (&item == dropHighlight_) return QApplication::palette().brush(QPalette::Highlight);
            return {};
        case Qt::ToolTipRole: {
            // The tip is computed once and cached in the item's extras.
            std::optional<std::string>& tip = item.Extras().infoTip;
            if (!tip) {
                std::string folder = pane.ShowsFileSystemFolder() ? pane.Folder()->Path() : std::string();
                std::string text = InfoTipOf(item, folder, DateColumnText(item.Time(DateKind::Modified)));
                // An empty text is cached as a single space, which is answered with an empty
                // QVariant and no tooltip.
                tip = text.empty() ? std::string(" ") : text;
            }
            return *tip == " " ? QVariant() : QVariant(QStringFromBytes(*tip));
        }
        default:
            return {};
    }
}

}  // namespace quorvane
