#pragma once
// The results window of one Find files search: a top-level window with the
// hits (Name, In Folder, Size, date) in one of four view styles, and a status
// bar. It owns its search, which runs on a worker thread at idle priority;
// hits reach the window in batches, queued to the UI thread and appended to
// the model in bulk. Esc or the close box stop a running search (the window
// stays with the hits so far); when idle they close it. Several windows may
// be open at once, each with its own search. Its commands (FindResultsCommands)
// act on the selected hits; its context menu is "findRMB".
//
// Entry point:
//   FindResultsWindow* FindResultsWindow::Open(FindRecord record, FindResultsServices services);
// opens the window, shown, and starts the search. The window deletes itself
// when it closes; deleting it (say with the main window) stops and joins its
// search first.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "panes/PaneSettings.h"
#include "panes/SortKey.h"
#include "search/FindFilesWorker.h"
#include "ui/CommandTable.h"

class QAbstractItemView;
class QLabel;
class QListView;
class QMenu;
class QStackedLayout;
class QTreeView;

namespace quorvane {

class CommandRouter;
class FileOperationDialog;
class FileOperationRunner;
class FindResultsCommands;
class FindResultsModel;
class Pane;
class SaveChain;
class SettingsStore;
class UserPort;
struct FindResultsSettings;

inline constexpr const char* kSearchingTitle = "Searching... (ESC to cancel)";
inline constexpr const char* kNothingFoundText = "No matching items found -- why don't I self-destruct?";
inline constexpr const char* kAutoQuitText = "Automatically quitting window...";
inline constexpr int kAutoCloseMs = 3000;

// What a results window needs from the main window.
struct FindResultsServices {
    SettingsStore& store;            // "Find File/Folder Settings": placement and column widths
    SaveChain* saveChain;            // where those join the exit-time save
    const GeneralSettings& general;  // date kind, size format, icons, list style, listing format, history length
    UserPort& port;                  // questions and message boxes
    std::function<Pane&()> activePane;      // Browse goes there; Batch file runs in its folder
    std::function<Pane&(int index)> paneAt;  // 0 first, 1 second: $L, $R and $I of Batch file
    FileOperationRunner* runner = nullptr;  // Delete's runner; nullptr: the progress dialog over the window
    int autoCloseMs = kAutoCloseMs;         // the self-destruct delay (tests shorten it)
};

class FindResultsWindow : public QWidget {
    Q_OBJECT
public:
    static FindResultsWindow* Open(FindRecord record, FindResultsServices services);

    FindResultsWindow(FindRecord record, FindResultsServices services);
    ~FindResultsWindow() override;

    // Starts the search; the window shows "Searching: %s" until it ends.
    void Start();
    bool Running() const { return running_; }
    // Esc: stops a running search, else closes the window.
    void Escape();

    FindResultsModel& Model() { return *model_; }
    const FindResultsServices& Services() const { return services_; }
    CommandRouter& Router() { return *router_; }
    FileOperationRunner& Runner();
    QMenu* ContextMenu() const { return contextMenu_; }
    QAbstractItemView* CurrentView() const;
    QTreeView* DetailsView() const { return detailsView_; }
    std::string StatusText() const;

    // The selected rows in list order.
    std::vector<int> SelectedRows() const;
    bool HasSelection() const;
    void SelectAll();
    void SetViewStyle(ViewStyle style);
    ViewStyle CurrentViewStyle() const { return viewStyle_; }

    SortRequest CurrentSortRequest() const;
    void SortBy(SortKey key);
    void ToggleAscending();
    // A click on a column header: Name, In Folder, Size or the date.
    void HeaderClicked(int column);

    // After Delete took rows away: the count, or the auto-quit text and the close timer when none is left.
    void RowsRemoved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class HitQueue;

    void BuildViews();
    void BuildMenu();
    void ShowStatus(const std::string& text);
    void DrainHits();
    void SearchEnded();
    void CloseLater();
    void Place();
    void KeepPlacement();
    void ApplyColumnWidths();

    FindResultsServices services_;
    std::shared_ptr<FindResultsSettings> settings_;
    FindRecord record_;
    FindResultsModel* model_ = nullptr;
    std::unique_ptr<HitQueue> queue_;
    std::unique_ptr<FindFilesWorker> worker_;  // after queue_: it goes first and uses queue_ until joined
    bool running_ = false;
    SortKey sortKey_;
    bool ascending_;
    ViewStyle viewStyle_ = ViewStyle::Details;
    QStackedLayout* stack_ = nullptr;
    QTreeView* detailsView_ = nullptr;
    QListView* iconView_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    std::unique_ptr<FileOperationDialog> progress_;  // a QObject without a parent: held here
    CommandTable commands_;
    std::unique_ptr<FindResultsCommands> owner_;
    CommandRouter* router_ = nullptr;
};

}  // namespace quorvane
