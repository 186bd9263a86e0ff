/*
 * Runs one search and shows its hits. The constructor builds the model, commands, router and two
 * views sharing one selection, then places the window from the shared settings record; Open shows
 * it and starts the worker. The worker feeds HitQueue from its thread, and the queue posts at most
 * one DrainHits at a time to the UI thread. SearchEnded joins the worker, drains the last batch,
 * then sorts or schedules a close. Closing an idle window, or destroying a visible one, writes
 * placement and column widths back to the record.
 */
#include "search/FindResultsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "fileops/FileOperationDialog.h"
#include "panes/DisplayTexts.h"
#include "search/FindResultsCommands.h"
#include "search/FindResultsModel.h"
#include "search/FindResultsSettings.h"
#include "ui/CommandRouter.h"
#include "ui/ItemListViews.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

const std::vector<int> kDefaultColumnWidths{150, 250, 70, 120};
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 400;
constexpr int kLargeIconSize = 32;
// lvsExtendedStyle: items open with one click.
constexpr int kOneClickActivate = 0x40;

}  // namespace

// Between the search thread and the window: hits and the folder being
// searched wait here until the UI thread takes them all at once. At most one
// hand-over is queued at a time, so a fast search never floods the event queue.
class FindResultsWindow::HitQueue : public FindHitSink {
public:
    explicit HitQueue(FindResultsWindow& window) : window_(window) {}

    void Searching(const std::string& folder) override {
        std::lock_guard lock(mutex_);
        folder_ = folder;
        ScheduleLocked();
    }
    void AddHits(std::vector<FindHit>&& hits) override {
        std::lock_guard lock(mutex_);
        // An empty queue takes the batch by swap; otherwise the hits are moved onto the end of
        // what is waiting.
        if (hits_.empty())
            hits_.swap(hits);
        else
            std::move(hits.begin(), hits.end(), std::back_inserter(hits_));
        ScheduleLocked();
    }
    // On the UI thread: what came since the last call.
    void Take(std::vector<FindHit>& hits, std::string& folder) {
        std::lock_guard lock(mutex_);
        hits.swap(hits_);
        folder.swap(folder_);
        // Cleared under the same lock as the swap, so any hit added after this schedules a new
        // drain instead of waiting unseen.
        scheduled_ = false;
    }

private:
    void ScheduleLocked() {
        if (scheduled_) return;
        scheduled_ = true;
        // Dropped with the window if it goes first.
        QMetaObject::invokeMethod(&window_, [window = &window_] { window->DrainHits(); }, Qt::QueuedConnection);
    }

    FindResultsWindow& window_;
    std::mutex mutex_;
    std::vector<FindHit> hits_;
    std::string folder_;
    bool scheduled_ = false;
};

FindResultsWindow* FindResultsWindow::Open(FindRecord record, FindResultsServices services) {
    auto* window = new FindResultsWindow(std::move(record), std::move(services));
    window->show();
    window->raise();
    window->activateWindow();
    // The search starts only once the window is shown.
    window->Start();
    return window;
}

// settings_ reads services_, and sortKey_ and ascending_ read settings_; this works because the
// members are declared in that order.
FindResultsWindow::FindResultsWindow(FindRecord record, FindResultsServices services)
    : QWidget(nullptr), services_(std::move(services)),
      settings_(FindResultsSettings::For(services_.store, services_.saveChain)), record_(std::move(record)),
      queue_(std::make_unique<HitQueue>(*this)), sortKey_(settings_->sortKey), ascending_(settings_->ascending) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Like the editor windows, it never keeps the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromLatin1(kSearchingTitle));
    model_ = new FindResultsModel(services_.general, this);
    progress_ = std::make_unique<FileOperationDialog>(this);
    owner_ = std::make_unique<FindResultsCommands>(*this);
    // The table is filled before the router is made over it.
    owner_->AddTo(commands_);
    router_ = new CommandRouter(this, [this] { return std::vector<const CommandTable*>{&commands_}; });
    BuildViews();
    BuildMenu();
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc works whichever child widget of the window has the focus.
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &FindResultsWindow::Escape);
    addAction(escape);
    // Placement comes after the views are built and the column widths applied.
    Place();
}

FindResultsWindow::~FindResultsWindow() {
    // Still open when the program ends: its placement is kept as if closed.
    if (isVisible()) KeepPlacement();
    worker_.reset();  // stops and joins the search before the queue and the model go
    detailsView_->setModel(nullptr);
    iconView_->setModel(nullptr);
}

void FindResultsWindow::BuildViews() {
    detailsView_ = NewDetailsView(this);
    connect(detailsView_->header(), &QHeaderView::sectionClicked, this, &FindResultsWindow::HeaderClicked);

    iconView_ = NewIconView(this);
    iconView_->setModel(model_);
    detailsView_->setModel(model_);
    // One selection for both, so that switching the view style keeps it.
    auto* selection = new QItemSelectionModel(model_, this);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(detailsView_), static_cast<QAbstractItemView*>(iconView_)}) {
        view->setSelectionModel(selection);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
            // Enabled states are refreshed from the current selection before the menu opens.
            router_->UpdateStates();
            contextMenu_->exec(view->viewport()->mapToGlobal(position));
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { router_->Execute(command::FindBrowse); });
        if (services_.general.lvsExtendedStyle & kOneClickActivate)
            connect(view, &QAbstractItemView::clicked, this, [this] { router_->Execute(command::FindBrowse); });
    }

    auto* views = new QWidget(this);
    stack_ = new QStackedLayout(views);
    stack_->addWidget(iconView_);
    stack_->addWidget(detailsView_);
    // Details is current to match the initial viewStyle_.
    stack_->setCurrentWidget(detailsView_);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(true);
    status_ = new QLabel(statusBar);
    statusBar->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(views, 1);
    layout->addWidget(statusBar);
    ApplyColumnWidths();
}

void FindResultsWindow::BuildMenu() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("findRMB"));
    FindResultsCommands::AddToMenu(contextMenu_, *router_);
}

void FindResultsWindow::Start() {
    if (worker_) return;
    running_ = true;
    // The end is only posted to the UI thread; SearchEnded runs there.
    worker_ = std::make_unique<FindFilesWorker>(record_, *queue_, [this](FindOutcome) {
        QMetaObject::invokeMethod(this, [this] { SearchEnded(); }, Qt::QueuedConnection);
    });
    worker_->Start();
}

void FindResultsWindow::DrainHits() {
    std::vector<FindHit> hits;
    std::string folder;
    queue_->Take(hits, folder);
    model_->Append(std::move(hits));
    // Take leaves the folder empty when no new folder came, so the status changes only on a new
    // folder while running.
    if (running_ && !folder.empty()) ShowStatus("Searching: " + folder);
}

void FindResultsWindow::SearchEnded() {
    // Joined first, so no hit can arrive after the final drain.
    worker_->Join();
    DrainHits();  // the last batch came before the end was posted
    running_ = false;
    setWindowTitle(QStringLiteral("Find results in %1").arg(QStringFromBytes(record_.lookInText)));
    // With no hits the window shows its notice and closes itself after services_.autoCloseMs, 3000
    // by default.
    if (model_->Items().Empty()) {
        ShowStatus(kNothingFoundText);
        CloseLater();
        return;
    }
    ShowStatus(std::to_string(model_->Items().Count()) + " item(s) found");
    // The hits arrived unsorted; they are sorted once, by the current key and direction.
    model_->Sort(CurrentSortRequest());
}

void FindResultsWindow::RowsRemoved() {
    if (!model_->Items().Empty()) {
        ShowStatus(std::to_string(model_->Items().Count()) + " item(s) found");
        return;
    }
    ShowStatus(kAutoQuitText);
    CloseLater();
}

void FindResultsWindow::CloseLater() { QTimer::singleShot(services_.autoCloseMs, this, &QWidget::close); }

void FindResultsWindow::Escape() {
    if (running_)
        worker_->Cancel();
    else
        close();
}

void FindResultsWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        // Only stops the search: the window stays with what it found.
        worker_->Cancel();
        // Ignoring the event keeps the window open, so WA_DeleteOnClose does not delete it.
        event->ignore();
        return;
    }
    KeepPlacement();
    QWidget::closeEvent(event);
}

void FindResultsWindow::ShowStatus(const std::string& text) { status_->setText(QStringFromBytes(text)); }

std::string FindResultsWindow::StatusText() const { return status_->text().toStdString(); }

FileOperationRunner& FindResultsWindow::Runner() {
    // Without a runner from the main window, the window's own progress dialog runs the operation.
    return services_.runner ? *services_.runner : static_cast<FileOperationRunner&>(*progress_);
}

QAbstractItemView* FindResultsWindow::CurrentView() const {
    return viewStyle_ == ViewStyle::Details ? static_cast<QAbstractItemView*>(detailsView_) : iconView_;
}

std::vector<int> FindResultsWindow::SelectedRows() const {
    std::vector<int> rows;
    // Reads the details view's selection, which is shared with the icon view. A row selected in
    // several ranges is listed several times here; the sort and unique below keep it once.
    for (const QItemSelectionRange& range : detailsView_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool FindResultsWindow::HasSelection() const { return detailsView_->selectionModel()->hasSelection(); }

void FindResultsWindow::SelectAll() {
    const int count = model_->rowCount();
    if (count == 0) return;
    // The selection spans every column, so the details view shows whole rows.
    QItemSelection all(model_->index(0, 0), model_->index(count - 1, FindResultsModel::ColumnCount - 1));
    detailsView_->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void FindResultsWindow::SetViewStyle(ViewStyle style) {
    // Read before switching, since CurrentView then returns the other view.
    const bool hadFocus = CurrentView()->hasFocus();
    viewStyle_ = style;
    if (style == ViewStyle::Details) {
        // The icon views select the name column only: whole rows again.
        QItemSelection rows;
        for (int row : SelectedRows())
            rows.select(model_->index(row, 0), model_->index(row, FindResultsModel::ColumnCount - 1));
        // Select adds the full rows and keeps what is already selected.
        detailsView_->selectionModel()->select(rows, QItemSelectionModel::Select);
        stack_->setCurrentWidget(detailsView_);
    } else {
        const bool large = style == ViewStyle::LargeIcons;
        // Large icons use icon mode with a 96 by 72 grid and word wrap; List flows top to bottom
        // and small icons left to right, both in list mode with wrapping.
        iconView_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        iconView_->setFlow(style == ViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
        iconView_->setWrapping(true);
        iconView_->setWordWrap(large);
        const int iconSize = large ? kLargeIconSize : kSmallIconSize;
        iconView_->setIconSize(QSize(iconSize, iconSize));
        iconView_->setGridSize(large ? QSize(96, 72) : QSize());
        iconView_->setMovement(QListView::Static);
        stack_->setCurrentWidget(iconView_);
    }
    if (hadFocus) CurrentView()->setFocus();
}

SortRequest FindResultsWindow::CurrentSortRequest() const {
    SortRequest request;
    request.key = sortKey_;
    request.ascending = ascending_;
    request.dateKind = model_->CurrentDateKind();
    return request;
}

void FindResultsWindow::SortBy(SortKey key) {
    // Kept in the shared record too, so the next window of the run starts with this key.
    sortKey_ = settings_->sortKey = key;
    model_->Sort(CurrentSortRequest());
}

void FindResultsWindow::ToggleAscending() {
    ascending_ = settings_->ascending = !ascending_;
    model_->Sort(CurrentSortRequest());
}

void FindResultsWindow::HeaderClicked(int column) {
    // Indexed by column, in the order of FindResultsModel's Column values.
    static constexpr SortKey kColumnKeys[] = {SortKey::Name, SortKey::Folder, SortKey::Size, SortKey::Date};
    if (column < 0 || column >= FindResultsModel::ColumnCount) return;
    sortKey_ = settings_->sortKey = kColumnKeys[column];
    std::optional<bool> ascending = model_->Items().HeaderClickAscending(CurrentSortRequest());
    // With no value the new key is kept but the rows stay as they are.
    if (!ascending) return;
    ascending_ = settings_->ascending = *ascending;
    model_->Sort(CurrentSortRequest());
}

void FindResultsWindow::ApplyColumnWidths() {
    // Without a primary screen, 4096 stands in as the screen width when the stored widths are
    // parsed.
    const int screenWidth = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry().width() : 4096;
    std::vector<int> widths = ParseColumnWidths(settings_->szColumnWidths, kDefaultColumnWidths, screenWidth);
    for (int column = 0; column < FindResultsModel::ColumnCount; ++column) detailsView_->setColumnWidth(column, widths[column]);
}

void FindResultsWindow::Place() {
    const WindowRect& rect = settings_->windowRect;
    std::optional<WindowGeometry> stored = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom);
    // The stored rect is used only when it was stored and converts to a geometry; otherwise the
    // window is 640 by 400.
    if (rect.WasStored() && stored)
        setGeometry(stored->x, stored->y, stored->width, stored->height);
    else
        resize(kDefaultWidth, kDefaultHeight);
}

void FindResultsWindow::KeepPlacement() {
    // For a maximized window the normal geometry is kept; when it is invalid, the current geometry
    // is used.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // QRect's right() is left plus width minus one, so one is added: a window at left 100, 640
    // wide, is kept with right 740.
    settings_->windowRect = WindowRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
    std::vector<int> widths;
    for (int column = 0; column < FindResultsModel::ColumnCount; ++column) widths.push_back(detailsView_->columnWidth(column));
    settings_->szColumnWidths = FormatColumnWidths(widths);
}

}  // namespace quorvane
