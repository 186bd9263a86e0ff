/*
 * Builds and runs the program's main window: two folder panes in a splitter, the address, tool,
 * drive, tree and thumb bars, the status bar, the menus and the command tables behind them. Keys
 * and menu entries go through a CommandRouter that asks RoutingOrder for its tables, so the tree
 * bar's commands come first while the tree has the focus, the active pane's commands otherwise,
 * and the frame's own table last. activeIndex_ and the shared navigation state (mirror browsing,
 * drive folders, bookmarks) reach the panes and bars through callbacks that read them at call
 * time. The stored bar arrangement and split are applied at the first show, and the settings are
 * written once at close.
 */
#include "frame/MainFrame.h"

#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "core/SettingEncodings.h"
#include "editor/EditorShared.h"
#include "editor/EditorWindows.h"
#include "frame/AddressBar.h"
#include "frame/AddressCommandLine.h"
#include "frame/DriveBar.h"
#include "frame/DriveCommands.h"
#include "ui/ToolBarLook.h"
#include "ui/CommandIds.h"
#include "frame/FrameLayouts.h"
#include "frame/PaneSplitter.h"
#include "frame/ResizableBarSizes.h"
#include "frame/TreeBar.h"
#include "frame/ProgramCommands.h"
#include "frame/ThumbBar.h"
#include "frame/ThumbCommands.h"
#include "fileops/PaneActionsCommands.h"
#include "fileops/PaneEditCommands.h"
#include "fileops/PaneListingCommands.h"
#include "fileops/PaneFileCommands.h"
#include "fileops/PaneFileOperations.h"
#include "panes/ItemIconProvider.h"
#include "panes/PaneGoCommands.h"
#include "fileops/PaneBatchCommands.h"
#include "panes/PaneMarkCommands.h"
#include "panes/PaneShell.h"
#include "panes/PaneViewCommands.h"
#include "search/PaneCompareCommands.h"
#include "search/PaneSearchCommands.h"
#include "search/ToolsCommands.h"
#include "ui/ProgressSBar.h"
#include "ui/WidgetUserPort.h"
#include "shell/Mounts.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

constexpr const char* kBarStateValue = "BarState";
constexpr const char* kStatusBarTag = "QuorvaneStatusBar";
constexpr const char* kProgramTitle = "Quorvane";
constexpr int kIdleUpdateMs = 250;

// Gives a null icon when the theme holds neither the plain nor the symbolic name.
QIcon ThemedIcon(const char* icon) {
    QString name = QString::fromLatin1(icon);
    QIcon themed = QIcon::fromTheme(name);
    // Themes such as Adwaita carry many action icons only in their symbolic form.
    if (themed.isNull()) themed = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
    return themed;
}

}  // namespace

// Order matters throughout. The status bar exists before the port that writes to it. The frame
// settings load before the splitter takes its orientation and the tree bar its options. The tree
// bar, router and layouts exist before BuildCommands uses them, and the drive and thumb bars come
// from owners that BuildCommands creates.
MainFrame::MainFrame(FrameServices services, const std::optional<std::string>& leftFolder,
                       const std::optional<std::string>& rightFolder)
    : services_(services) {
    // Before the bars take their icons, also when no pane lists an item yet.
    ItemIconProvider::ChooseIconTheme();
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    statusBar_ = new ProgressSBar(this);
    setStatusBar(statusBar_);
    // The port reports through the status bar, so the status bar has to exist first.
    port_ = std::make_unique<WidgetUserPort>(statusBar_, this);
    EditorWindows::Instance().Attach(services_.store, services_.general, &services_.saveChain, this);
    // The editor's find texts are those of the text search.
    EditorWindows::Instance().Shared().UseFindHistory(&services_.grep->FindHistory());
    // The text search's settings are saved through the same save chain the editors use.
    GrepSettings::JoinSaveChain(services_.grep, services_.saveChain, services_.general);
    addressBar_ = new AddressBar(services_.store, services_.general.nHistoryItems, this);
    addToolBar(Qt::TopToolBarArea, addressBar_);
    // Text entered in the address bar goes to OpenAddressText, whose result goes back to the bar.
    addressBar_->SetEnteredHandler([this](const std::string& text) { return OpenAddressText(text); });

    frameSettings_.Load(services_.store);
    // The navigation state holds the value the panes and drive commands use; SaveFrameState copies
    // it back into the settings.
    shared_.navigation.driveBarToRoot = frameSettings_.bDriveBar2Root;
    toolBar_ = new QToolBar(QStringLiteral("ToolBar"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    addToolBar(Qt::BottomToolBarArea, toolBar_);
    splitter_ = new PaneSplitter(frameSettings_.bUpDownPanes ? Qt::Vertical : Qt::Horizontal, this);
    // The splitter reads activeIndex_ on every call, so a pane switch needs no notice to it.
    splitter_->SetActiveIndexSource([this] { return activeIndex_; });
    // A right click on the bar between the panes is the active pane's menu.
    splitter_->SetContextMenuHandler([this](const QPoint& at) { ActivePane().Shell().OpenContextMenu(at); });
    PaneServices paneServices{services_.shellNamespace, *port_, services_.store, services_.general, *this, shared_,
                              &services_.saveChain};
    for (int index = 0; index < 2; ++index) {
        panes_[index] = new PaneView(index, paneServices, splitter_);
        // The reference from AttachTo is kept per index for FileOperations and the tree bar's
        // callback.
        fileOperations_[index] = &PaneFileOperations::AttachTo(*panes_[index], paneServices);
        PaneSearchCommands::AttachTo(*panes_[index], paneServices, services_.grep);
        connect(panes_[index], &PaneView::activated, this, &MainFrame::SetActivePane);
        panes_[index]->SetFilterPromptHandler([this] { addressBar_->FocusEdit(); });
        panes_[index]->SetAddressFocusHandler([this] { return addressBar_->FocusCombo(); });
        panes_[index]->setMinimumSize(PaneSplitter::kMinimumPaneSize, PaneSplitter::kMinimumPaneSize);
    }
    // Each pane learns its partner only after both exist.
    panes_[0]->SetOtherPane(panes_[1]);
    panes_[1]->SetOtherPane(panes_[0]);
    setCentralWidget(splitter_);

    // The callbacks resolve the active pane when called, so the tree bar follows pane switches
    // without being told.
    treeBar_ = new TreeBar(TreeBarServices{services_.shellNamespace, services_.general, frameSettings_, *port_,
                                           [this]() -> PaneView& { return ActivePane(); },
                                           [this]() -> PaneFileOperations& { return FileOperations(activeIndex_); },
                                           [this] { return addressBar_->FocusCombo(); }},
                           this);
    AddResizableBar(*treeBar_, TreeBar::kBarId);
    for (PaneView* pane : panes_) pane->SetTreeFocusHandler([this] { return FocusTreeBar(); });
    // The router asks for RoutingOrder on each routing, so the table order follows the focus.
    router_ = new CommandRouter(this, [this] { return RoutingOrder(); });
    // Created before BuildCommands, whose layout entries take their first menu texts from it.
    layouts_ = std::make_unique<FrameLayouts>(*this);
    BuildCommands();
    BuildMenus();
    BuildToolBar();
    BuildAddressButtons();
    // driveCommands_ and thumbCommands_ are set inside BuildCommands, so these lines depend on it
    // having run.
    driveBar_ = driveCommands_->BuildBar(*router_, services_.general.bDrivebarLetters);
    // A row of its own at first: one button per drive can be long.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, driveBar_);
    AddResizableBar(thumbCommands_->Bar(), ThumbBar::kBarId);
    thumbCommands_->DockBar();
    // The layouts load after their entries exist. Each entry's state callback rewrites its text
    // and enabled state on the next state update, so the loaded names show then.
    layouts_->Load(services_.store);
    // This runs after the drive bar exists, since SetFlatToolbars touches all three bars.
    SetFlatToolbars(services_.general.bFlatToolbars);
    // Only the window rectangle is set here; the bars and the split wait for showEvent.
    RestorePlacement();

    // Both start folders are read from where the program started: reading the first moves the current directory.
    std::error_code noDirectory;
    // When the current directory cannot be read, the error code is set and the string stays empty.
    std::string startDirectory = std::filesystem::current_path(noDirectory).native();
    panes_[0]->Logic().OpenInitialFolder(leftFolder, startDirectory);
    panes_[1]->Logic().OpenInitialFolder(rightFolder, startDirectory);
    // bLeftPaneActive picks the first active pane; SaveFrameState stores activeIndex_ == 0 back
    // into it.
    PaneView* active = panes_[frameSettings_.bLeftPaneActive ? 0 : 1];
    SetActivePane(active);
    active->CurrentView()->setFocus();

    // While the address bar's combo box has the focus, the keys are its own (F5, Del, Ctrl+C edit the text).
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QComboBox* combo = addressBar_->Combo();
        // now is null when the focus leaves the application, which re-enables the keys;
        // isAncestorOf also covers the combo's child widgets, such as its line edit.
        router_->SetKeysEnabled(!(now && (now == combo || combo->isAncestorOf(now))));
    });

    // The timer is parented to the frame, so it ends with it; each tick recomputes the status
    // texts and the command states.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        UpdateStatusTexts();
        router_->UpdateStates();
    });
    idle->start(kIdleUpdateMs);
}

MainFrame::~MainFrame() {
    // Disconnected first so that a focus change during teardown does not run the lambda, which
    // reads addressBar_ and router_.
    disconnect(focusWatch_);
    tools_.reset();  // its windows browse the panes
    // This undoes the constructor's link to the text search's find history, and only while the
    // editor windows are still attached.
    if (EditorWindows::Instance().IsAttached()) EditorWindows::Instance().Shared().UseFindHistory(nullptr);
    // The panes save their settings as they go; they need the port until then.
    delete splitter_;
    splitter_ = nullptr;
}

UserPort& MainFrame::Port() { return *port_; }

std::vector<const CommandTable*> MainFrame::RoutingOrder() const {
    // The tree's clipboard and delete commands act on its node while it has the focus.
    if (treeBar_ && treeBar_->TreeHasFocus()) return {&treeBar_->Commands(), &commands_};
    return {&panes_[activeIndex_]->Commands(), &commands_};
}

void MainFrame::BuildCommands() {
    commands_.Add({command::AppExit, QStringLiteral("E&xit"), {},
                   QStringLiteral("Quit the application"), [this](const CommandContext&) { close(); }});
    commands_.Add({command::EqualPanes, QStringLiteral("&Equal panes"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                   QStringLiteral("Give both panes the same size"), [this](const CommandContext&) { splitter_->EqualPanes(); }});
    commands_.Add({command::OnePane, QStringLiteral("O&ne pane"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                   QStringLiteral("Give the active pane the whole window"), [this](const CommandContext&) { splitter_->OnePane(); }});
    commands_.Add({command::SwapPanes, QStringLiteral("S&wap panes"), {QKeySequence(Qt::CTRL | Qt::Key_U)},
                   QStringLiteral("Exchange the folders of the two panes"), [this](const CommandContext&) { SwapPanes(); }});
    for (int slot = 1; slot <= FrameLayouts::kSlots; ++slot) {
        // Slot 1 maps to Key_7 and slot 3 to Key_9, giving Ctrl+Shift+7..9 to define and Ctrl+7..9
        // to apply.
        int digit = Qt::Key_0 + slot + 6;
        commands_.Add({command::LayoutDefine1 + slot - 1, QStringLiteral("Define layout %1").arg(slot),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | digit)}, QStringLiteral("Store the present layout"),
                       [this, slot](const CommandContext&) { layouts_->Define(slot); }});
        commands_.Add({command::Layout1 + slot - 1, QString::fromStdString(layouts_->MenuText(slot)),
                       {QKeySequence(Qt::CTRL | digit)},
                       QStringLiteral("Apply a stored layout (with Shift: store the present one)"),
                       [this, slot](const CommandContext& context) {
                           // The same entry defines instead of applying when Shift is held as it
                           // is triggered.
                           if (context.shiftHeld)
                               layouts_->Define(slot);
                           else
                               layouts_->Apply(slot);
                       },
                       [this, slot] {
                           // Each state update rewrites the entry's text, so a name stored by
                           // Define or loaded later appears; the entry is enabled only when its
                           // slot holds a layout.
                           router_->Action(command::Layout1 + slot - 1)->setText(QString::fromStdString(layouts_->MenuText(slot)));
                           return CommandState{layouts_->Slot(slot).has_value(), std::nullopt};
                       }});
    }
    BuildBarCommands();
    // Uses treeBar_, so the tree bar must be built before BuildCommands runs.
    treeBar_->AddTo(commands_);
    // The tools get callbacks for the active pane, for a pane by index and for the port, all
    // resolved when called.
    tools_ = std::make_unique<ToolsCommands>(ToolsCommands::Services{
        services_.store, &services_.saveChain, shared_.navigation.drives,
        [this]() -> Pane& { return ActivePane().Logic(); }, this, services_.general, services_.grep,
        services_.shellNamespace, [this](int index) -> Pane& { return PaneAt(index).Logic(); },
        [this]() -> UserPort& { return Port(); }});
    tools_->AddTo(commands_);
    auto commandLine = std::make_unique<AddressCommandLine>(*this, services_.store, services_.general);
    // The raw pointer stays valid because owners_ keeps the object for the frame's lifetime.
    commandLine_ = commandLine.get();
    Attach(std::move(commandLine));
    Attach(std::make_unique<PaneCompareCommands>(*panes_[0], *panes_[1], [this]() -> PaneView& { return ActivePane(); },
                                                 [this] { return PanesSideBySide(); }));
    auto drives = std::make_unique<DriveCommands>(*this, services_.store, services_.saveChain);
    driveCommands_ = drives.get();
    Attach(std::move(drives));
    auto thumbs = std::make_unique<ThumbCommands>(*this, services_.store);
    thumbCommands_ = thumbs.get();
    Attach(std::move(thumbs));
    auto program = std::make_unique<ProgramCommands>(*this);
    program_ = program.get();
    Attach(std::move(program));
}

// The owner's commands go into commands_ and the owner is kept, so handlers that refer to it stay
// valid.
void MainFrame::Attach(std::unique_ptr<CommandOwner> owner) {
    owner->AddTo(commands_);
    owners_.push_back(std::move(owner));
}

bool MainFrame::PanesSideBySide() const {
    const QList<int> sizes = splitter_->sizes();
    // After OnePane one size is 0, so this gives false; a vertical split never counts as side by
    // side.
    return splitter_->orientation() == Qt::Horizontal && sizes.size() == 2 && sizes[0] > 0 && sizes[1] > 0;
}

void MainFrame::BuildBarCommands() {
    struct BarToggle {
        int id;
        const char* caption;
        QWidget* bar;
    };
    const BarToggle toggles[] = {{command::ShowAddressBar, "&Address Bar", addressBar_},
                                 {command::ShowToolBar, "&Toolbar", toolBar_},
                                 {command::ShowStatusBar, "&Status Bar", statusBar_}};
    for (const BarToggle& toggle : toggles) {
        // Copied into a local so each lambda captures its own bar pointer.
        QWidget* bar = toggle.bar;
        commands_.Add({toggle.id, QString::fromUtf8(toggle.caption), {}, QStringLiteral("Show or hide the bar"),
                       [bar](const CommandContext&) { bar->setVisible(!bar->isVisible()); },
                       [bar] { return CommandState{true, bar->isVisible()}; }});
    }
}

void MainFrame::BuildToolBar() {
    // Buttons of the commands this window has, in the tool bar's order; 0 separates groups.
    static const std::pair<int, const char*> kButtons[] = {
        {command::NewFile, "document-new"},
        {command::NewFolder, "folder-new"},
        {command::Properties, "document-properties"},
        {command::ViewFile, "document-open"},
        {0, nullptr},
        {command::StickySelection, "edit-select"},
        {command::SelectGroup, "list-add"},
        {command::UnselectGroup, "list-remove"},
        {command::InvertSelection, "edit-select-all"},
        {command::UseFilter, "system-search"},
        {0, nullptr},
        {command::CopyTo, "edit-copy"},
        {command::MoveTo, "go-jump"},
        {command::Delete, "edit-delete"},
        {0, nullptr},
        {command::ShowTreeBar, "sidebar-show"},
        {command::ShowThumbBar, "image-x-generic"},
        {command::SameFolder, "view-dual"},
        {0, nullptr},
        {command::Refresh, "view-refresh"},
        {command::MirrorBrowsing, "view-mirror"},
        {command::SynchronizePanes, "emblem-synchronizing"},
        {command::FindTextInFiles, "edit-find"},
        {0, nullptr},
        {command::ClipboardCut, "edit-cut"},
        {command::ClipboardCopy, "edit-copy"},
        {command::ClipboardPaste, "edit-paste"},
        {0, nullptr},
        {command::LargeIcons, "view-grid"},
        {command::SmallIcons, "view-paged"},
        {command::List, "view-list"},
        {command::Details, "x-office-spreadsheet"},
        {0, nullptr},
        {command::SortName, "view-sort-ascending"},
        {command::SortType, "text-x-generic"},
        {command::SortSize, "drive-harddisk"},
        {command::SortDate, "x-office-calendar"},
        {command::SortAscending, "view-sort-descending"},
    };
    // A group break only arms a separator, and only once buttons exist. So no separator starts the
    // bar, and none doubles when a whole group is skipped.
    bool pendingSeparator = false;
    for (const auto& [id, icon] : kButtons) {
        if (id == 0) {
            pendingSeparator = !toolBar_->actions().isEmpty();
            continue;
        }
        QAction* action = router_->Action(id);
        // For an id that no table here supplies, the router's action carries the id's number as
        // its text; such ids get no button.
        if (action->text() == QString::number(id)) continue;  // not a command of this window
        if (pendingSeparator) toolBar_->addSeparator();
        pendingSeparator = false;
        action->setIcon(ThemedIcon(icon));
        toolBar_->addAction(action);
    }
}

// The address bar's buttons after its combo box; nullptr separates groups.
void MainFrame::BuildAddressButtons() {
    static const std::pair<int, const char*> kButtons[] = {
        {command::ParentFolder, "go-up"},        {command::GoRoot, "go-top"},
        {command::GoDesktop, "user-desktop"},    {0, nullptr},
        {command::GoPrevious, "go-previous"},    {command::GoNext, "go-next"},
        {0, nullptr},                            {command::SpecialDocuments, "folder-documents"},
        {command::GoToBookmark0 + 1, "user-bookmarks"},
    };
    std::vector<QAction*> buttons;
    for (const auto& [id, icon] : kButtons) {
        if (id == 0) {
            buttons.push_back(nullptr);
            continue;
        }
        // Unlike the tool bar, no id is skipped here: each listed command gets a button and an
        // icon.
        QAction* action = router_->Action(id);
        action->setIcon(ThemedIcon(icon));
        buttons.push_back(action);
    }
    addressBar_->AddButtons(buttons);
}

void MainFrame::SetFlatToolbars(bool flat) {
    // driveBar_ must already exist, so this runs after the drive bar is built.
    for (QToolBar* bar : {static_cast<QToolBar*>(addressBar_), toolBar_, static_cast<QToolBar*>(driveBar_)})
        ApplyFlatLook(*bar, flat);
}

void MainFrame::RestoreBars() {
    // SaveFrameState sets the version to 1, so a store it never wrote keeps the default
    // arrangement.
    if (frameSettings_.nToolbarsVersion != 1) return;
    // The bars' own sizes first; the window's stored arrangement, sizes included, has the last word.
    for (ResizableBarSizes* bar : resizableBars_) bar->Restore(services_.store);
    if (std::optional<Bytes> state = services_.store.ReadSettingBinary(kMainFrameSection, kBarStateValue))
        RestoreBarState(QByteArray(reinterpret_cast<const char*>(state->data()), qsizetype(state->size())));
}

void MainFrame::AddResizableBar(QDockWidget& bar, int barId) {
    // The bar starts in the left dock area; its size keeper is registered for saving and
    // restoring.
    addDockWidget(Qt::LeftDockWidgetArea, &bar);
    resizableBars_.push_back(&ResizableBarSizes::Attach(*this, bar, barId));
}

ResizableBarSizes* MainFrame::ResizableBar(int barId) {
    for (ResizableBarSizes* bar : resizableBars_)
        if (bar->BarId() == barId) return bar;
    return nullptr;
}

bool MainFrame::FocusTreeBar() { return treeBar_->FocusTree(); }

// Qt's state of the tool bars, then the status bar's visibility behind a tag
// (Qt's state leaves the status bar out). A state without the tag restores as it stands.
QByteArray MainFrame::BarState() {
    // isVisibleTo(this) reports the status bar's own setting even while the window is hidden, as
    // at close.
    return saveState() + QByteArray(kStatusBarTag) + char(statusBar_->isVisibleTo(this) ? 1 : 0);
}

void MainFrame::RestoreBarState(const QByteArray& state) {
    const QByteArray tag(kStatusBarTag);
    QByteArray toolBars = state;
    // With the 17-character tag, a 200-byte state has its tag at bytes 182..198 and the flag at
    // byte 199; a state shorter than 18 bytes gives a negative position and is restored whole.
    qsizetype tagAt = state.size() - tag.size() - 1;
    if (tagAt >= 0 && state.mid(tagAt, tag.size()) == tag) {
        statusBar_->setVisible(state.back() != 0);
        toolBars.truncate(tagAt);
    }
    restoreState(toolBars);
}

void MainFrame::SwapPanes() {
    // Mirror browsing is suspended for this scope, so neither pane's change is copied to the other
    // mid-swap.
    MirrorSuspension noMirroring(shared_.navigation.mirror);
    struct Shown {
        std::string location;
        std::string focusedName;
    } shown[2];
    // Both locations and focused names are read before either pane moves, since reading a folder
    // into pane 0 changes what pane 0 shows.
    for (int index = 0; index < 2; ++index) {
        Pane& pane = panes_[index]->Logic();
        if (pane.Folder()) shown[index].location = pane.Folder()->Location();
        int focused = pane.List().Focused();
        if (focused >= 0) shown[index].focusedName = pane.List().At(focused)->name;
    }
    for (int index = 0; index < 2; ++index) {
        const Shown& other = shown[1 - index];
        Pane& pane = panes_[index]->Logic();
        // A pane whose partner showed no folder, or whose read fails, keeps its own folder; the
        // other pane still switches.
        if (other.location.empty() || pane.ReadFolder(other.location) == ReadResult::Failed) continue;
        if (!other.focusedName.empty()) pane.FocusItemByName(other.focusedName, false);
        panes_[index]->UpdateCaption();
    }
}

void MainFrame::SaveFrameState() {
    SavePlacement();
    // Marks the saved bar state as one RestoreBars accepts; the mark is stored with the other
    // frame settings at the end.
    frameSettings_.nToolbarsVersion = 1;
    for (ResizableBarSizes* bar : resizableBars_) bar->Save(services_.store);
    QByteArray state = BarState();
    services_.store.WriteSettingBinary(kMainFrameSection, kBarStateValue, Bytes(state.begin(), state.end()));
    layouts_->Save(services_.store);
    addressBar_->SaveHistory(services_.store);
    commandLine_->Runner().SaveHistory(services_.store);
    // The split, the active side and the drive-bar choice are taken from the live state just
    // before the frame settings are saved.
    frameSettings_.nLeftPaneWidth = splitter_->FirstPaneSize();
    frameSettings_.bLeftPaneActive = activeIndex_ == 0;
    frameSettings_.bDriveBar2Root = shared_.navigation.driveBarToRoot;
    frameSettings_.Save(services_.store);
}

// Each menu comes from the owner of its commands; the frame adds its own entries.
void MainFrame::BuildMenus() {
    // The menus are added in menu-bar order; the owners' builders add their sections, and the
    // frame appends Exit, the bar toggles, the layouts and the window entries.
    QMenu* file = PaneFileCommands::BuildMenu(menuBar(), *router_);
    router_->AddToMenu(file, {0, command::AppExit});
    QMenu* edit = PaneEditCommands::BuildMenu(menuBar(), *router_);
    QMenu* view = PaneViewCommands::BuildMenu(menuBar(), *router_);
    QMenu* bars = view->addMenu(QStringLiteral("Tool&bars"));
    router_->AddToMenu(bars, {command::ShowAddressBar, command::ShowToolBar, command::ShowDriveBar, command::ShowStatusBar});
    ThumbCommands::AddToMenus(edit, bars, *router_);
    QMenu* layouts = view->addMenu(QStringLiteral("&Layouts"));
    router_->AddToMenu(layouts, {command::Layout1, command::Layout1 + 1, command::Layout1 + 2});
    ProgramCommands::AddToViewMenu(view, *router_);
    QMenu* mark = PaneMarkCommands::BuildMenu(menuBar(), *router_);
    PaneSearchCommands::AddToAdvancedMenu(mark->addMenu(QStringLiteral("A&dvanced")), *router_);
    PaneCompareCommands::AddToMenu(mark, *router_);
    PaneListingCommands::AddToMenu(mark, *router_);
    PaneBatchCommands::AddToMenu(mark, *router_);
    PaneActionsCommands::BuildMenu(menuBar(), *router_);
    QMenu* tools = ToolsCommands::BuildMenu(menuBar(), *router_);
    router_->AddToMenu(tools, {0, command::RunCommand, command::DosCommand, command::RunHistory, command::RepeatCommand});
    router_->AddToMenu(tools, {0, command::ShowTreeBar, command::KeepTreeInSync, command::LocateInTree});
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    router_->AddToMenu(window, {command::EqualPanes, command::OnePane, command::SwapPanes});
    // Like the bookmark setters, the define commands get their actions from the router without a
    // menu entry.
    for (int slot = 0; slot < FrameLayouts::kSlots; ++slot) router_->Action(command::LayoutDefine1 + slot);
    QMenu* go = PaneGoCommands::BuildMenu(menuBar(), *router_, shared_.navigation.bookmarks);
    DriveCommands::AddToMenu(go, *router_);
    ProgramCommands::BuildMenu(menuBar(), *router_);
    // Sets the starting enabled states and texts once, before the first timer tick.
    router_->UpdateStates();
}

void MainFrame::RestorePlacement() {
    WindowRect rect = ReadWindowRect(services_.store, kMainFrameSection);
    std::optional<WindowGeometry> stored = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom);
    // The stored rectangle is used only if it was stored and converts to a geometry; otherwise the
    // window starts at 1100 by 700.
    if (rect.WasStored() && stored)
        setGeometry(stored->x, stored->y, stored->width, stored->height);
    else
        resize(1100, 700);
}

void MainFrame::SavePlacement() {
    // normalGeometry holds the restore rectangle of a maximized window; when it is invalid, the
    // current geometry is stored.
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // QRect's right and bottom are inclusive, so 1 is added: left 100 with width 800 gives right()
    // 899 and a stored right of 900.
    WriteWindowRect(services_.store, kMainFrameSection,
                    WindowRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1});
}

void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The stored bar arrangement and split need the laid-out window, so they are applied at first show.
    if (initialSplitApplied_) return;
    // The flag limits this to the first show; later shows after hiding keep the current
    // arrangement.
    initialSplitApplied_ = true;
    RestoreBars();
    // A stored width below the minimum, such as 0, is raised to kMinimumPaneSize.
    splitter_->SetFirstPaneSize(std::max(frameSettings_.nLeftPaneWidth, PaneSplitter::kMinimumPaneSize));
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // Editors go first, each asking about its modified text; one kept open keeps the program running.
    if (!closed_ && !EditorWindows::Instance().CloseAll()) {
        event->ignore();
        return;
    }
    // The state is written only when bSaveSettings is set.
    if (!closed_ && services_.general.bSaveSettings) SaveFrameState();
    closed_ = true;
    event->accept();
}

void MainFrame::SetActivePane(PaneView* pane) {
    // Any pointer other than the second pane counts as the first.
    int index = pane == panes_[1] ? 1 : 0;
    bool changed = index != activeIndex_;
    activeIndex_ = index;
    panes_[index]->SetActiveLook(true);
    panes_[1 - index]->SetActiveLook(false);
    // ActivationUpdate runs on a switch, or when a pane showing a folder is activated again.
    if (changed || panes_[index]->Logic().Folder()) panes_[index]->Logic().ActivationUpdate();
    UpdateStatusTexts();
    if (changed) router_->UpdateStates();  // the commands now go to the other pane
}

void MainFrame::UpdateStatusTexts() {
    Pane& pane = ActivePane().Logic();
    // The status bar always shows the active pane's selection and free space.
    statusBar_->SetSelectionText(QStringFromBytes(pane.SelectionStatusText()));
    statusBar_->SetFreeSpaceText(QStringFromBytes(pane.FreeSpaceText()));
}

bool MainFrame::IsActivePane(const Pane& pane) const { return pane.Index() == activeIndex_; }

const Pane* MainFrame::OtherPane(const Pane& pane) const {
    PaneView* other = panes_[1 - pane.Index()];
    // Gives nullptr when the view on the other side does not exist.
    return other ? &other->Logic() : nullptr;
}

void MainFrame::SetFolderTitle(const std::string& folderDisplayName) {
    // The title becomes "Quorvane - " followed by the folder's display name.
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + QStringFromBytes(folderDisplayName));
    for (PaneView* pane : panes_)
        if (pane) pane->UpdateCaption();
    // The active pane's folder changed or it became the active pane.
    if (treeBar_) treeBar_->FollowActivePane();
}

void MainFrame::SetAddressText(const std::string& text, const std::string* fileSystemPath) {
    addressBar_->ShowFolder(text, fileSystemPath);
}

// The address bar's folder or filter goes to the active pane, which becomes the source pane of mirror browsing.
bool MainFrame::OpenAddressText(const std::string& text) {
    PaneView& pane = ActivePane();
    // Set before opening, so the navigation counts as coming from this pane for mirror browsing.
    shared_.navigation.mirror.SetSourcePane(&pane.Logic());
    bool opened = pane.Logic().OpenTypedLocation(text);
    // The focus moves to the pane's view only when the text opened; otherwise it stays where it
    // was.
    if (opened) ActivePane().CurrentView()->setFocus();
    return opened;
}

// The chdir result is ignored; a failure leaves the process's directory as it was.
void MainFrame::SetCurrentDirectory(const std::string& path) { (void)::chdir(path.c_str()); }

void MainFrame::RecordDriveFolder(const std::string& path) { shared_.navigation.drives.Record(path); }

// True while any mouse button is held.
bool MainFrame::MouseButtonDown() const { return QGuiApplication::mouseButtons() != Qt::NoButton; }

void MainFrame::PostToPane(const Pane& pane, std::function<void()> task) {
    // Queued, so the task runs on a later pass of the event loop rather than inside the caller,
    // with the pane's view as its context object.
    QMetaObject::invokeMethod(panes_[pane.Index()], std::move(task), Qt::QueuedConnection);
}

}  // namespace quorvane
