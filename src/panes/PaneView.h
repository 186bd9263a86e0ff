#pragma once
// The pane widget: the caption strip above one list that switches between
// the four view styles over the same model and selection. It owns the pane's
// logic (Pane), routes its keys, and keeps the command owners attached to it:
// its own (View, Mark and Go menus) and those the frame attaches.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "panes/Pane.h"
#include "panes/PaneTransferPort.h"
#include "ui/CommandTable.h"

class QAbstractItemView;
class QKeyEvent;
class QListView;
class QStackedLayout;
class QTreeView;

namespace quorvane {

class PaneCaptionStrip;
class PaneListModel;
class PaneListStyleInput;
class PaneShell;

class PaneView : public QWidget {
    Q_OBJECT
public:
    PaneView(int index, PaneServices services, QWidget* parent = nullptr);
    ~PaneView() override;

    Pane& Logic() { return *pane_; }
    const Pane& Logic() const { return *pane_; }
    PaneListModel& Model() { return *model_; }
    PaneShell& Shell() { return *shell_; }
    const CommandTable& Commands() const { return commands_; }

    // Adds the owner's commands to the pane's table and keeps the owner for the pane's life.
    void Attach(std::unique_ptr<CommandOwner> owner);
    // Where pastes and drops go; none until the frame attaches the file operations.
    void SetTransferPort(std::unique_ptr<PaneTransferPort> port);
    PaneTransferPort* TransferPort() { return transferPort_.get(); }

    // The pane a command acts on: this one, or the other one with Alt held.
    // It becomes the source pane of mirror browsing.
    void SetOtherPane(PaneView* other) { other_ = other; }
    PaneView* OtherPane() const { return other_; }
    PaneView& TargetPane(const CommandContext& context);

    void SetViewStyle(ViewStyle style);
    ViewStyle CurrentViewStyle() const { return pane_->Settings().Style(); }
    QAbstractItemView* CurrentView() const;

    // The list-view style bits (lvsExtendedStyle) the views follow.
    void SetListStyle(int style);
    int ListStyle() const;
    // The List view's column cap (0: none), measured afresh when List is shown.
    void SetMaxListColumnWidth(int width);
    // Reads the folder again (with the hidden items shown or not), keeping the focused entry.
    void RereadFolder();
    // The date column's caption and texts follow the date kind chosen now.
    void RefreshDateDisplay();

    // Redraws the caption in the active or inactive colours and refreshes its text.
    void SetActiveLook(bool active);
    void UpdateCaption();

    // Return (fromReturn) or a double click: the first selected entry, with
    // Return the focused one when none is selected; folders open in the TargetPane.
    void OpenItem(bool fromReturn, const CommandContext& context);

    // Asks the frame to focus the place where locations and filters are typed.
    void SetFilterPromptHandler(std::function<void()> handler) { filterPrompt_ = std::move(handler); }
    void PromptForFilter();
    // Shift+Tab: focus the address bar's folder combo; false when it is not visible.
    void SetAddressFocusHandler(std::function<bool()> handler) { addressFocus_ = std::move(handler); }
    // Ctrl+Tab: focus the folder tree; false when it is not visible.
    void SetTreeFocusHandler(std::function<bool()> handler) { treeFocus_ = std::move(handler); }

signals:
    void activated(PaneView* pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildViews();
    bool HandleNavigationKey(QKeyEvent* key);
    bool RunKeypadCommand(const QKeyEvent* key);
    void ActivateOtherPane();
    void ApplyColumnWidths();
    void StoreColumnWidths();
    void ApplyListColumnWidth();
    void WidenListColumn(int first, int last);
    void OnFocusMoved(const QModelIndex& index);

    std::unique_ptr<Pane> pane_;
    std::unique_ptr<PaneListModel> model_;
    std::unique_ptr<PaneShell> shell_;
    std::unique_ptr<PaneTransferPort> transferPort_;
    std::vector<std::unique_ptr<CommandOwner>> owners_;
    PaneCaptionStrip* caption_ = nullptr;
    PaneListStyleInput* listStyle_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QTreeView* detailsView_ = nullptr;
    QListView* iconView_ = nullptr;
    PaneView* other_ = nullptr;
    bool listWidthPending_ = false;  // the list was reset while its redraw was locked
    CommandTable commands_;
    std::function<void()> filterPrompt_;
    std::function<bool()> addressFocus_;
    std::function<bool()> treeFocus_;
};

}  // namespace quorvane
