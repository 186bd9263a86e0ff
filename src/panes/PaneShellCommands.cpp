/*
 * Connects one pane widget's list views to the clipboard, rename, properties, new-item and Open
 * With commands, and answers the extra per-entry looks the model asks for. The constructor puts a
 * name delegate on each view, routes the model's leftover roles to ExtraData, repaints on
 * clipboard changes and creates the context-menu and drag-drop partners, which call back into this
 * object. Pastes go through DeliverInto into the PaneTransfers that SetRunner builds. Each rename
 * pairs InPlaceRename::Begin with End: EditEntry opens the editor, and OnEditEnded commits,
 * reopens the editor after a failed commit, or ends the rename.
 */
#include "panes/PaneShellCommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "fileops/NewItemCreator.h"
#include "fileops/OperationFolders.h"
#include "ui/CommandIds.h"
#include "panes/DisplayTexts.h"
#include "panes/InPlaceRename.h"
#include "panes/ItemIconProvider.h"
#include "panes/PaneContextMenu.h"
#include "panes/PaneDragDrop.h"
#include "panes/PaneListModel.h"
#include "panes/PaneNameDelegate.h"
#include "panes/PaneView.h"
#include "panes/PropertiesDialog.h"
#include "shell/CopyNames.h"
#include "shell/FileListFormats.h"
#include "shell/ItemProperties.h"

namespace quorvane {
namespace {

// Passes the explicit byte count, so the conversion uses the whole string rather than stopping at
// the first NUL byte.
QString FromBytes(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// True only when the pane shows a file-system folder and the item's full path (folder path joined
// with its name) is in the clipboard's cut set. The empty check skips the join when nothing is
// cut.
bool IsCutItem(const Pane& pane, const PaneItem& item) {
    const std::set<std::string>& cut = FileClipboard::CutPaths();
    if (cut.empty() || !pane.ShowsFileSystemFolder()) return false;
    return cut.count(CopyNames::Join(pane.Folder()->Path(), item.name)) != 0;
}

// Takes the disabled-mode pixmaps at 16 and 32 pixels, so a cut entry looks faded at both the
// small and the large icon size.
QIcon GhostIcon(const QIcon& icon) {
    QIcon ghost;
    for (int size : {16, 32}) ghost.addPixmap(icon.pixmap(size, size, QIcon::Disabled));
    return ghost;
}

}  // namespace

PaneShellCommands::PaneShellCommands(PaneView& view, std::vector<QAbstractItemView*> views)
    : view_(view), views_(std::move(views)), dialog_(&view) {
    // Must run before any paste: it builds transfers_, and with a null runner Runner() hands out
    // dialog_.
    SetRunner(nullptr);
    // One delegate per view: an editor belongs to the view that opened it.
    for (QAbstractItemView* each : views_) {
        // An empty optional from the delegate is treated by OnEditEnded as no change. Each
        // delegate is a child of this object, so Qt frees it with this object.
        delegates_.push_back(new PaneNameDelegate(
            [this](int row, const std::optional<QString>& text) { OnEditEnded(row, text); }, this));
        each->setItemDelegateForColumn(PaneListModel::NameColumn, delegates_.back());
    }
    view_.Model().SetExtraData([this](PaneItem& item, int column, int role) { return ExtraData(item, column, role); });
    // Repainting makes the views ask ExtraData again, so the ghosting of cut entries follows the
    // clipboard contents.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RepaintViews(); });
    // Created last, once the delegates and the model hook are in place; both partners receive this
    // object and the views.
    contextMenu_ = std::make_unique<PaneContextMenu>(*this, views_);
    dragDrop_ = std::make_unique<PaneDragDrop>(*this, views_);
}

// The pane widget has freed its model and pane by now; only the views remain.
PaneShellCommands::~PaneShellCommands() {
    // Takes the delegates off the views before the QObject base deletes them as children, so the
    // views keep no pointer to a freed delegate.
    for (QAbstractItemView* each : views_) each->setItemDelegateForColumn(PaneListModel::NameColumn, nullptr);
}

// Replaces transfers_ so that it is bound to the current runner's reference.
void PaneShellCommands::SetRunner(FileOperationRunner* runner) {
    runner_ = runner;
    transfers_ = std::make_unique<PaneTransfers>(Active().Port(), Active().General(), Runner());
}

Pane& PaneShellCommands::Active() { return view_.Logic(); }
// CommandContext{true} marks Alt as held, so TargetPane picks the linked other pane and records it
// as the mirror source. With no other pane linked, this is the active pane itself.
Pane& PaneShellCommands::Inactive() { return view_.TargetPane(CommandContext{true}).Logic(); }

// Update lambdas enable the file-system commands only while the pane shows a file-system folder,
// the selection commands while at least one item is selected, and the paste commands while the
// clipboard holds a file list. Each handler ignores its CommandContext, so these commands act on
// this pane.
void PaneShellCommands::AddCommands(CommandTable& commands) {
    auto fileSystem = [this] { return CommandState{Active().ShowsFileSystemFolder(), std::nullopt}; };
    auto selected = [this] { return CommandState{Active().List().SelectedCount() > 0, std::nullopt}; };
    auto pasteable = [this] { return CommandState{ClipboardHasFiles(), std::nullopt}; };
    auto add = [&](int id, const char* caption, QList<QKeySequence> keys, const char* prompt, std::function<void()> run,
                   std::function<CommandState()> update) {
        commands.Add({id, QString::fromUtf8(caption), std::move(keys), QString::fromUtf8(prompt),
                      [run = std::move(run)](const CommandContext&) { run(); }, std::move(update)});
    };
    add(command::ClipboardCut, "Clipboard Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)},
        "Put the selected items on the clipboard for moving", [this] { CutOrCopy(true); }, selected);
    add(command::ClipboardCopy, "Clipboard &Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)},
        "Put the selected items on the clipboard for copying", [this] { CutOrCopy(false); }, selected);
    add(command::ClipboardPaste, "Clipboard &Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)},
        "Copy or move the items of the clipboard into this folder", [this] { Paste(0); }, pasteable);
    // Paste(0) follows the clipboard's preferred effect. kLink makes symbolic links instead.
    add(command::PasteShortcut, "Paste &Shortcut", {}, "Make links to the items of the clipboard in this folder",
        [this] { Paste(OperationFolders::kLink); }, pasteable);
    add(command::Rename, "&Rename", {QKeySequence(Qt::Key_F2)}, "Rename the focused item", [this] { StartRename(); },
        fileSystem);
    add(command::Properties, "&Properties", {QKeySequence(Qt::Key_F12)}, "Show the properties of the selected items",
        [this] { ShowProperties(); }, selected);
    add(command::NewFile, "New &file", {QKeySequence(Qt::Key_F7)}, "Create an empty file and rename it",
        [this] { NewItem(false); }, fileSystem);
    add(command::NewFolder, "&New folder", {QKeySequence(Qt::Key_F8)}, "Create an empty folder and rename it",
        [this] { NewItem(true); }, fileSystem);
}

std::vector<std::string> PaneShellCommands::SelectedPaths() const {
    return FileTransfers::SelectedPaths(view_.Logic());
}

PaneItem* PaneShellCommands::SingleSelected() const {
    const PaneList& list = view_.Logic().List();
    if (list.SelectedCount() != 1) return nullptr;
    return list.SelectedItems().front();
}

// Only the URI-list and GNOME copied-files formats count, so plain text on the clipboard leaves
// Paste disabled.
bool PaneShellCommands::ClipboardHasFiles() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(FileListFormats::kUriList) || data->hasFormat(FileListFormats::kGnomeCopiedFiles));
}

void PaneShellCommands::CutOrCopy(bool cut) {
    // Outside a file-system folder the list stays empty, so one message covers both that case and
    // an empty selection.
    std::vector<std::string> paths = Active().ShowsFileSystemFolder() ? SelectedPaths() : std::vector<std::string>();
    if (paths.empty()) {
        Active().Port().ReportMessage(kCannotClipboard, true);
        return;
    }
    FileClipboard::Put(paths, cut);
    // The ghosted look of entries follows the new clipboard contents right away.
    RepaintViews();
}

int PaneShellCommands::Paste(int operation) {
    Pane& pane = Active();
    // An empty string stands for "no file-system folder" and makes DeliverInto report failure.
    std::string folder = pane.ShowsFileSystemFolder() ? pane.Folder()->Path() : std::string();
    return DeliverInto(folder, operation, FileClipboard::ReadClipboard(), true);
}

// Returns the operation actually performed, or 0. report is passed as true, so transfer failures
// reach the user.
int PaneShellCommands::DeliverInto(const std::string& folder, int operation, const FileListData& data, bool fromClipboard) {
    if (folder.empty()) {
        Active().Port().ReportMessage(PaneTransfers::kFailed, true);
        return 0;
    }
    // The braces build a TransferData. With operation 0, PaneTransfers picks the operation from
    // preferredEffect.
    int done = transfers_->DropInto(Active(), Inactive(), folder, operation, {data.paths, data.preferredEffect}, true);
    // What was cut has moved: the clipboard would name nothing any more.
    if (fromClipboard && done == OperationFolders::kMove) FileClipboard::Empty();
    return done;
}

// Begin followed at once by End only checks that a rename may start here; EditEntry begins its
// own. The entry edited is the focused row, else the first selected row. For example, with no
// focus and rows 3 and 5 selected, row 3 is edited.
void PaneShellCommands::StartRename() {
    Pane& pane = Active();
    if (!InPlaceRename::Begin(pane)) return;
    InPlaceRename::End(pane);
    const PaneList& list = pane.List();
    int row = list.Focused() >= 0 ? list.Focused() : (list.SelectedCount() ? list.SelectedRows().front() : -1);
    if (row >= 0) EditEntry(list.At(row));
}

// Succeeds only when some delegate reports an open editor after edit(). Focus and scrolling come
// first so the editor opens on a visible entry in the focused view. On every failure (item not in
// the list, or no editor open) editing_ is cleared and the rename begun here is ended.
bool PaneShellCommands::EditEntry(PaneItem* item) {
    Pane& pane = Active();
    if (!InPlaceRename::Begin(pane)) return false;
    int row = pane.FindItemIndex(item);
    QAbstractItemView* current = view_.CurrentView();
    if (row >= 0) {
        QModelIndex index = view_.Model().index(row, PaneListModel::NameColumn);
        current->setFocus();
        current->scrollTo(index);
        editing_ = true;
        current->edit(index);
    }
    bool open = std::any_of(delegates_.begin(), delegates_.end(), [](const PaneNameDelegate* each) { return each->Editing(); });
    if (row < 0 || !open) {
        editing_ = false;
        InPlaceRename::End(pane);
        return false;
    }
    return true;
}

void PaneShellCommands::OnEditEnded(int row, const std::optional<QString>& text) {
    editing_ = false;
    Pane& pane = Active();
    // A row outside the current list gives no item, and the rename just ends.
    PaneItem* item = row >= 0 && row < pane.List().Count() ? pane.List().At(row) : nullptr;
    // A name shown with replacement marks stays as it is unless the text was changed.
    bool changed = text && item && text->trimmed() != FromBytes(item->DisplayName()).trimmed();
    if (changed) {
        // Commit takes the typed text as UTF-8 bytes.
        QByteArray typed = text->toUtf8();
        if (InPlaceRename::Commit(pane, *item, std::string(typed.constData(), std::size_t(typed.size()))) ==
            RenameOutcome::Failed) {
            // After a failed commit the editor reopens on the next event-loop turn, once the
            // delegate's close has finished. The item is looked up again by its name rather than
            // through the old pointer. The rename ends there only if the item is gone or the
            // editor won't open.
            std::string name = item->name;
            QTimer::singleShot(0, this, [this, name] {
                if (PaneItem* again = Active().Folder() ? Active().Folder()->FindByName(name) : nullptr) {
                    if (EditEntry(again)) return;
                }
                InPlaceRename::End(Active());
            });
            return;
        }
        // After a successful commit, focus moves to wherever the item now sits in the list.
        pane.List().SetFocused(pane.FindItemIndex(item));
    }
    InPlaceRename::End(pane);
}

void PaneShellCommands::NewItem(bool folder) {
    Pane& pane = Active();
    if (!pane.ShowsFileSystemFolder()) return;
    PaneItem* item = NewItemCreator::Create(pane, folder);
    if (!item) return;
    // If the new entry's editor cannot open, the rename ends and the creation is reported as
    // failed.
    if (!EditEntry(item)) {
        InPlaceRename::End(pane);
        pane.Port().ReportMessage(NewItemCreator::FailureText(folder), true);
    }
}

// The copy uses renameOnCollision, so the arrived name may differ from the template's. That is why
// the folder is refreshed first and the item then found by arrivedNames.front(). An item not in
// the Shown state is added to the list. The selection is cleared and focus set so that the editor
// opens on that entry alone.
void PaneShellCommands::NewFromTemplate(const std::string& templatePath) {
    Pane& pane = Active();
    if (!pane.ShowsFileSystemFolder()) return;
    FileOperationRequest request;
    request.kind = FileOperationKind::Copy;
    request.sources = {templatePath};
    request.targetFolder = pane.Folder()->Path();
    request.renameOnCollision = true;
    FileOperationResult result = Runner().Run(request);
    pane.RefreshFolder(false, nullptr);
    if (result.arrivedNames.empty()) {
        pane.Port().ReportMessage(NewItemCreator::FailureText(false), true);
        return;
    }
    PaneItem* item = pane.Folder()->FindByName(result.arrivedNames.front());
    if (item && item->viewState != ItemViewState::Shown) pane.AddItemToList(item, true);
    pane.List().ClearSelection();
    if (item) pane.List().SetFocused(pane.FindItemIndex(item));
    if (!item || !EditEntry(item)) pane.Port().ReportMessage(NewItemCreator::FailureText(false), true);
}

// Two cases share one refusal message: no file-system folder or an empty selection, and a
// selection whose properties carry no name. The dialog runs modally.
void PaneShellCommands::ShowProperties() {
    std::vector<std::string> paths = Active().ShowsFileSystemFolder() ? SelectedPaths() : std::vector<std::string>();
    if (paths.empty()) {
        Active().Port().ReportMessage(kNoPropertySheet, true);
        return;
    }
    ItemProperties properties = ItemProperties::OfSelection(paths);
    if (properties.name.empty()) {
        Active().Port().ReportMessage(kNoPropertySheet, true);
        return;
    }
    PropertiesDialog dialog(properties, &view_);
    dialog.exec();
}

void PaneShellCommands::OpenWith(const DesktopApplication& application) {
    std::vector<std::string> paths = SelectedPaths();
    // An empty selection and a failed launch are both reported as kFailed.
    if (paths.empty() || !DesktopApplications::Launch(application, paths))
        Active().Port().ReportMessage(PaneTransfers::kFailed, true);
}

void PaneShellCommands::SetDropHighlight(const PaneItem* item) {
    // Compares by pointer identity only. An unchanged target causes no repaint.
    if (dropHighlight_ == item) return;
    dropHighlight_ = item;
    RepaintViews();
}

void PaneShellCommands::CancelPendingMenu() { contextMenu_->CancelPending(); }

void PaneShellCommands::OpenContextMenu(const QPoint& globalPosition) { contextMenu_->Open(globalPosition); }

void PaneShellCommands::RepaintViews() {
    // Updating the viewports makes the views query the model again, which reaches ExtraData.
    for (QAbstractItemView* each : views_) each->viewport()->update();
}

// Builds "Type: …", then a size line for non-folders and a date line when dateText is not empty. A
// file's type is the description of its MIME type when a folder path is given, otherwise plainly
// "File". For example, a folder gives "Type: Folder" plus the date line only.
std::string PaneShellCommands::InfoTipOf(const PaneItem& item, const std::string& folderPath, const std::string& dateText) {
    std::string type;
    if (item.IsFolder())
        type = "Folder";
    else if (!folderPath.empty())
        type = DesktopApplications::TypeDescription(DesktopApplications::MimeTypeOf(CopyNames::Join(folderPath, item.name)));
    else
        type = "File";
    std::string tip = "Type: " + type;
    if (!item.IsFolder()) tip += "\nSize: " + FormatUnitSize(item.size);
    if (!dateText.empty()) tip += "\nDate modified: " + dateText;
    return tip;
}

// Cut entries report CutRole, draw with the disabled text brush and get a ghosted icon in the name
// column. The drop-highlight item gets the highlight brush as its background. Other roles return
// an invalid QVariant.
QVariant PaneShellCommands::ExtraData(PaneItem& item, int column, int role) const {
    const Pane& pane = view_.Logic();
    switch (role) {
        case PaneListModel::CutRole:
            return IsCutItem(pane, item);
        case Qt::ForegroundRole:
            if (IsCutItem(pane, item)) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        case Qt::DecorationRole:
            if (column == PaneListModel::NameColumn && IsCutItem(pane, item))
                return GhostIcon(ItemIconProvider::Instance().IconFor(item, pane.General().bUsePlainIcons != 0));
            return {};
        case Qt::BackgroundRole:
            if (&item == dropHighlight_) return QApplication::palette().brush(QPalette::Highlight);
            return {};
        case Qt::ToolTipRole: {
            // The tip is cached in the item's extras. Empty text is stored as a single space so
            // that "computed, none" differs from "not computed yet". That space then yields an
            // invalid QVariant, so no tooltip shows.
            std::optional<std::string>& tip = item.Extras().infoTip;
            if (!tip) {
                std::string folder = pane.ShowsFileSystemFolder() ? pane.Folder()->Path() : std::string();
                std::string text = InfoTipOf(item, folder, DateColumnText(item.Time(DateKind::Modified)));
                tip = text.empty() ? std::string(" ") : text;
            }
            return *tip == " " ? QVariant() : QVariant(FromBytes(*tip));
        }
        default:
            return {};
    }
}

}  // namespace quorvane
