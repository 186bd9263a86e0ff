/*
 * Builds one pane widget: a caption strip above a stack holding a details tree view and an
 * icon/list view, both sharing one model and one selection model. Keys reaching either view pass
 * through eventFilter, which runs keypad Mark commands and the navigation keys first; Alt sends an
 * action to the other pane through TargetPane. SetViewStyle switches the stack and the list view's
 * mode, keeps the details column widths in the settings string and sizes List-view columns from
 * the names. The destructor frees command owners, transfer port, view models, model and pane in
 * that order.
 */
#include "panes/PaneView.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStackedLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "panes/DisplayTexts.h"
#include "panes/PaneCaptionStrip.h"
#include "panes/PaneGoCommands.h"
#include "panes/PaneItemLook.h"
#include "panes/PaneListStyleInput.h"
#include "panes/PaneListModel.h"
#include "panes/PaneMarkCommands.h"
#include "panes/PaneSelectionInput.h"
#include "panes/PaneShell.h"
#include "panes/PaneViewCommands.h"
#include "ui/ItemListViews.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Pixel widths of the name, size and date columns. DefaultColumnWidths can only widen the date
// column, index 2.
const std::vector<int> kDefaultColumnWidths{150, 70, 120};

// The date column is at least wide enough for a full date and time in this font.
std::vector<int> DefaultColumnWidths(const QFontMetrics& metrics, const std::string& sampleDate) {
    std::vector<int> widths = kDefaultColumnWidths;
    // For example, a sample date 130 px wide gives 146, which beats the default of 120.
    widths[2] = std::max(widths[2], metrics.horizontalAdvance(QStringFromBytes(sampleDate)) + 16);
    return widths;
}
// With a width cap set, the List view measures at most this many names around the focused entry.
constexpr int kListMeasureCount = 80;
constexpr int kLargeIconSize = 32;
// A List-view entry needs its icon, the gap after it and the focus frame around the text.
constexpr int kListEntryMargin = kSmallIconSize + 24;

// With Alt held a key acts on the other pane.
CommandContext ContextOf(const QKeyEvent* key) { return CommandContext{(key->modifiers() & Qt::AltModifier) != 0, false}; }

}  // namespace

PaneView::PaneView(int index, PaneServices services, QWidget* parent)
    : QWidget(parent), pane_(std::make_unique<Pane>(index, services)) {
    // The model is built before BuildViews, which hands it to both views. The shell comes after
    // the views, since it receives them.
    model_ = std::make_unique<PaneListModel>(*pane_);
    BuildViews();
    shell_ = std::make_unique<PaneShell>(*this, std::vector<QAbstractItemView*>{detailsView_, iconView_});
    Attach(std::make_unique<PaneViewCommands>(*this));
    Attach(std::make_unique<PaneMarkCommands>(*this));
    Attach(std::make_unique<PaneGoCommands>(*this));
    // Applying the stored style last brings the right view to the front and applies its widths.
    SetViewStyle(pane_->Settings().Style());
}

PaneView::~PaneView() {
    // In the other styles the widths were already stored when the pane left Details.
    if (CurrentViewStyle() == ViewStyle::Details) StoreColumnWidths();
    // The owners act on the pane; they go before it.
    owners_.clear();
    transferPort_.reset();
    // The views drop their model before the pane saves and frees its folder.
    detailsView_->setModel(nullptr);
    iconView_->setModel(nullptr);
    model_.reset();
    pane_.reset();
}

void PaneView::BuildViews() {
    caption_ = new PaneCaptionStrip(this);
    connect(caption_, &PaneCaptionStrip::clicked, this, [this] { CurrentView()->setFocus(); });

    detailsView_ = NewDetailsView(this);
    connect(detailsView_->header(), &QHeaderView::sectionClicked, this, [this](int column) { pane_->HeaderClicked(column); });

    iconView_ = NewIconView(this);

    // Sharing the selection model makes a selection in one view show in the other. NoEditTriggers
    // means only a call to edit() opens an editor. The filters sit on both the view, which gets
    // the keys, and its viewport, which gets the mouse presses.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(detailsView_), static_cast<QAbstractItemView*>(iconView_)}) {
        view->setModel(model_.get());
        view->setSelectionModel(model_->SelectionModel());
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { OpenItem(false, {}); });
    }
    PaneSelectionInput::Install(*this, {detailsView_, iconView_});
    // A delegate set for the name column takes precedence over this view-wide one for that column.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(detailsView_), static_cast<QAbstractItemView*>(iconView_)})
        view->setItemDelegate(new PaneItemLook(view));
    listStyle_ = new PaneListStyleInput({detailsView_, iconView_}, [this] { OpenItem(false, {}); }, this);
    listStyle_->SetStyle(pane_->General().lvsExtendedStyle);
    connect(model_.get(), &PaneListModel::focusMoved, this, &PaneView::OnFocusMoved);
    // A list reset while the redraw is locked (a folder read) is measured when the lock goes,
    // with the new items in place: not the emptied list between two folders.
    connect(model_.get(), &PaneListModel::redrawLocked, this, [this](bool locked) {
        detailsView_->setUpdatesEnabled(!locked);
        iconView_->setUpdatesEnabled(!locked);
        // std::exchange clears the pending flag as it reads it, so a measurement put off during
        // the lock runs once when the lock lifts.
        if (locked || !std::exchange(listWidthPending_, false)) return;
        if (CurrentViewStyle() == ViewStyle::List) ApplyListColumnWidth();
    });
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] {
        if (pane_->List().RedrawLocked())
            listWidthPending_ = true;
        else if (CurrentViewStyle() == ViewStyle::List)
            ApplyListColumnWidth();
    });
    // Inserted rows can only widen the List-view column; the full remeasure is left to resets.
    connect(model_.get(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (CurrentViewStyle() == ViewStyle::List) WidenListColumn(first, last);
    });

    auto* views = new QWidget(this);
    stack_ = new QStackedLayout(views);
    stack_->addWidget(iconView_);
    stack_->addWidget(detailsView_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(views, 1);
    ApplyColumnWidths();
    // Whatever reads a folder into this pane (the other pane's mirror, Same folder) shows in the caption.
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] { UpdateCaption(); });
    // A double click on the caption strip is the Parent command.
    connect(caption_, &PaneCaptionStrip::doubleClicked, this, [this] { TargetPane({}).Logic().Navigator().GoToParent(); });
}

// The owner adds its commands before this view takes ownership of it.
void PaneView::Attach(std::unique_ptr<CommandOwner> owner) {
    owner->AddTo(commands_);
    owners_.push_back(std::move(owner));
}

void PaneView::SetTransferPort(std::unique_ptr<PaneTransferPort> port) { transferPort_ = std::move(port); }

void PaneView::PromptForFilter() {
    if (filterPrompt_) filterPrompt_();
}

// Alt picks the other pane when one is linked, otherwise this one. Either way the choice is
// recorded as the mirror's source pane.
PaneView& PaneView::TargetPane(const CommandContext& context) {
    PaneView& target = context.altHeld && other_ ? *other_ : *this;
    pane_->Navigator().Shared().mirror.SetSourcePane(&target.Logic());
    return target;
}

void PaneView::OpenItem(bool fromReturn, const CommandContext& context) {
    Pane& target = TargetPane(context).Logic();
    pane_->Navigator().OpenItem(fromReturn, target);
}

void PaneView::ActivateOtherPane() {
    if (other_) other_->CurrentView()->setFocus(Qt::TabFocusReason);
}

// Returning true consumes the key. Return with any modifier but Alt is left alone. Ctrl+Tab first
// offers focus to the tree when a callback is set, and goes to the other pane if that returns
// false. Left/Right switch panes only in Details without modifiers. Alt+Up/Down moves focus among
// the selected entries.
bool PaneView::HandleNavigationKey(QKeyEvent* key) {
    Qt::KeyboardModifiers modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers & ~Qt::KeyboardModifiers(Qt::AltModifier)) return false;
            OpenItem(true, ContextOf(key));
            return true;
        case Qt::Key_Tab:
            if (!(modifiers & Qt::ControlModifier) || !treeFocus_ || !treeFocus_()) ActivateOtherPane();
            return true;
        case Qt::Key_Backtab:
            if (!addressFocus_ || !addressFocus_()) ActivateOtherPane();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (modifiers != Qt::NoModifier || CurrentViewStyle() != ViewStyle::Details) return false;
            ActivateOtherPane();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (modifiers != Qt::AltModifier) return false;
            pane_->Navigator().MoveFocusAmongSelected(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        default:
            break;
    }
    bool ctrlShift = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier);
    // For example, Ctrl+Shift+C passes 'C' to BrowseToDrive. Alt held as well sends it to the
    // other pane.
    if (ctrlShift && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
        char letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
        TargetPane(ContextOf(key)).Logic().Navigator().BrowseToDrive(letter);
        return true;
    }
    return false;
}

// The keypad keys of the Mark menu (Grey +, Grey -, Grey *): X11's shortcut
// matching leaves the keypad out, so such a key reaches the list as a key press.
bool PaneView::RunKeypadCommand(const QKeyEvent* key) {
    // The first command bound to the pressed keypad key consumes it, even when that command is
    // disabled and does not run.
    if (!(key->modifiers() & Qt::KeypadModifier)) return false;
    QKeySequence pressed(key->keyCombination());
    for (const Command& command : commands_.Commands()) {
        if (!command.keys.contains(pressed)) continue;
        if (command.update().enabled) command.handler(ContextOf(key));
        return true;
    }
    return false;
}

QAbstractItemView* PaneView::CurrentView() const {
    return CurrentViewStyle() == ViewStyle::Details ? static_cast<QAbstractItemView*>(detailsView_) : iconView_;
}

void PaneView::SetViewStyle(ViewStyle style) {
    // Focus is read before the switch so that it can be handed to the view that comes to the
    // front.
    bool hadFocus = CurrentView()->hasFocus();
    if (CurrentViewStyle() == ViewStyle::Details && style != ViewStyle::Details) StoreColumnWidths();
    pane_->Settings().nViewStyle = static_cast<int>(style);
    if (style == ViewStyle::Details) {
        ApplyColumnWidths();
        model_->RepushSelection();
        stack_->setCurrentWidget(detailsView_);
    } else {
        bool large = style == ViewStyle::LargeIcons;
        iconView_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        iconView_->setFlow(style == ViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
        iconView_->setWrapping(true);
        iconView_->setWordWrap(large);
        int iconSize = large ? kLargeIconSize : kSmallIconSize;
        iconView_->setIconSize(QSize(iconSize, iconSize));
        // An empty grid size lets Qt size the small-icon cells itself, until ApplyListColumnWidth
        // sets a grid in List style.
        iconView_->setGridSize(large ? QSize(96, 72) : QSize());
        iconView_->setMovement(QListView::Static);
        stack_->setCurrentWidget(iconView_);
        if (style == ViewStyle::List) ApplyListColumnWidth();
    }
    if (hadFocus) CurrentView()->setFocus();
    int focused = pane_->List().Focused();
    // Keeps the focused entry in sight in the newly shown view.
    if (focused >= 0) CurrentView()->scrollTo(model_->index(focused, 0));
}

void PaneView::ApplyColumnWidths() {
    // 4096 is the width passed on when no primary screen exists.
    int screenWidth = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry().width() : 4096;
    // A fixed sample time, formatted the way the date column formats dates, sets how wide a full
    // date and time is.
    std::string sampleDate = DateColumnText(FileTimeFromUnix(1999999999, 0));
    std::vector<int> defaults = DefaultColumnWidths(detailsView_->fontMetrics(), sampleDate);
    std::vector<int> widths = ParseColumnWidths(pane_->Settings().szColumnWidths, defaults, screenWidth);
    for (int column = 0; column < PaneListModel::ColumnCount; ++column) detailsView_->setColumnWidth(column, widths[column]);
}

void PaneView::StoreColumnWidths() {
    std::vector<int> widths;
    for (int column = 0; column < PaneListModel::ColumnCount; ++column) widths.push_back(detailsView_->columnWidth(column));
    pane_->Settings().szColumnWidths = FormatColumnWidths(widths);
}

// List view: every column as wide as the widest name near the focused entry
// (plus icon and margin), capped by nMaxListColumnWidth when it is set.
void PaneView::ApplyListColumnWidth() {
    const PaneList& list = pane_->List();
    int cap = pane_->Settings().nMaxListColumnWidth;
    if (!pane_->ListColumnWidthDue() && cap > 0) return;
    int count = list.Count();
    int measured = cap > 0 ? std::min(count, kListMeasureCount) : std::min(count, 20000);
    int start = std::max(0, std::min(std::max(list.Focused(), 0), count - measured));
    int margin = kListEntryMargin;
    QFontMetrics metrics(iconView_->font());
    int widest = 0;
    for (int row = start; row < start + measured; ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(QStringFromBytes(list.At(row)->DisplayName())));
        if (cap > 0 && widest + margin >= cap) break;
    }
    int width = widest + margin;
    if (cap > 0) width = std::min(width, cap);
    int height = std::max(metrics.height(), kSmallIconSize) + 4;
    iconView_->setGridSize(QSize(std::max(width, 40), height));
    pane_->SetListColumnWidthDone();
}

// Entries that arrive later (a refresh, a paste) widen the List-view column when
// their names need it, up to the cap.
void PaneView::WidenListColumn(int first, int last) {
    const PaneList& list = pane_->List();
    QFontMetrics metrics(iconView_->font());
    int widest = 0;
    for (int row = first; row <= last && row < list.Count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(QStringFromBytes(list.At(row)->DisplayName())));
    int width = widest + kListEntryMargin;
    int cap = pane_->Settings().nMaxListColumnWidth;
    if (cap > 0) width = std::min(width, cap);
    QSize grid = iconView_->gridSize();
    if (width <= grid.width()) return;
    int height = std::max(metrics.height(), kSmallIconSize) + 4;
    iconView_->setGridSize(QSize(width, std::max(grid.height(), height)));
}

void PaneView::SetListStyle(int style) { listStyle_->SetStyle(style); }

int PaneView::ListStyle() const { return listStyle_->Style(); }

// Marking the width due makes the next measurement run even when a cap is set.
void PaneView::SetMaxListColumnWidth(int width) {
    pane_->Settings().nMaxListColumnWidth = width;
    pane_->MakeListColumnWidthDue();
    if (CurrentViewStyle() == ViewStyle::List) ApplyListColumnWidth();
}

// The focused entry is found again by name after the reread. A failed read leaves the caption
// unchanged.
void PaneView::RereadFolder() {
    PaneFolder* folder = pane_->Folder();
    if (!folder) return;
    int focused = pane_->List().Focused();
    std::string focusedName = focused >= 0 ? pane_->List().At(focused)->name : std::string();
    if (pane_->ReadFolder(folder->Location()) == ReadResult::Failed) return;
    if (!focusedName.empty()) pane_->FocusItemByName(focusedName, false);
    UpdateCaption();
}

void PaneView::RefreshDateDisplay() { model_->DateKindChanged(); }

void PaneView::SetActiveLook(bool active) {
    caption_->SetActive(active);
    UpdateCaption();
}

void PaneView::UpdateCaption() {
    PaneFolder* folder = pane_->Folder();
    if (!folder) return;
    // Only a file-system folder whose parent is also in the file system gets a shortenable
    // caption.
    bool shortenable = folder->Kind() == FolderKind::FileSystemFolder && folder->ParentIsFileSystem();
    caption_->SetText(folder->DisplayName(), pane_->FilterText(), shortenable);
}

void PaneView::OnFocusMoved(const QModelIndex& index) {
    if (index.isValid()) CurrentView()->scrollTo(index);
}

bool PaneView::eventFilter(QObject* watched, QEvent* event) {
    // FocusIn counts only on the views themselves, but a mouse press on any watched object (view
    // or viewport) activates the pane. Keypad commands are tried before navigation keys, and a
    // handled key never reaches Qt.
    if (event->type() == QEvent::FocusIn && (watched == detailsView_ || watched == iconView_)) emit activated(this);
    if (event->type() == QEvent::MouseButtonPress) emit activated(this);
    if (event->type() == QEvent::KeyPress && (watched == detailsView_ || watched == iconView_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (RunKeypadCommand(key) || HandleNavigationKey(key)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvane
