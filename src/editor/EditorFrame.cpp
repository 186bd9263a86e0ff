/*
 * Builds and runs one editor or viewer window around an EditorView. The constructor's order
 * matters: the status bar exists before the WidgetUserPort that writes to it, the view before the
 * command router that reads its table, and the router before the menus and tool bar that take
 * their actions from it. Open loads the file first, falls back to a read-only window when the
 * editor refused the file as too large, and only then places and shows the window. Commands run
 * through RunCommand, which schedules one deferred UpdateIndicators; closeEvent asks SaveModified
 * and stores the geometry and bar layout only when the close goes ahead.
 */
#include "editor/EditorFrame.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/SettingEncodings.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorDoc.h"
#include "editor/EditorPrinter.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "editor/QtTextControl.h"
#include "ui/ToolBarLook.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"
#include "ui/WidgetUserPort.h"

namespace quorvane {

namespace {

// Value name under kEditorSettingsSection that holds the bytes of saveState for the tool bar
// layout.
constexpr const char* kBarStateValue = "BarState";
constexpr const char* kTooLargeForEditorText =
    "The file holds more characters than the editor can hold; it is shown in the viewer.";

// A function-local static shared by all windows: SetTestPort sets it, and Port uses it whenever it
// is not null.
UserPort*& TestPort() {
    static UserPort* port = nullptr;
    return port;
}

// While empty, ChooseFile shows the real QFileDialog.
std::function<std::string(const QString&)>& TestFileChooser() {
    static std::function<std::string(const QString&)> chooser;
    return chooser;
}

// The minimum width fits sizingText plus 8 pixels, so a pane does not shrink when its text gets
// shorter or empty, as when "OVR" goes off.
QLabel* AddIndicator(QStatusBar* bar, const QString& sizingText) {
    auto* pane = new QLabel(bar);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sizingText) + 8);
    bar->addPermanentWidget(pane);
    return pane;
}

}  // namespace

void EditorFrame::SetTestPort(UserPort* port) { TestPort() = port; }
UserPort* EditorFrame::TestPortIfAny() { return TestPort(); }

void EditorFrame::SetTestFileChooser(std::function<std::string(const QString&)> chooser) {
    TestFileChooser() = std::move(chooser);
}

EditorFrame::EditorFrame(EditorShared& shared, bool readOnly) : shared_(shared), readOnly_(readOnly) {
    // The window deletes itself once a close is accepted, so callers must not keep its pointer
    // past closing.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildStatusBar();
    // The port writes to statusBar_, which is why BuildStatusBar runs before this line.
    port_ = std::make_unique<WidgetUserPort>(statusBar_, this);
    view_ = new EditorView(*this, shared_, readOnly_);
    setCentralWidget(view_);
    BuildCommands();
    // The lambda lists the view's table first, then the frame's; it reads view_ when called, so
    // the view must already exist.
    router_ = new CommandRouter(this, [this] {
        return std::vector<const CommandTable*>{&view_->Commands(), &commands_};
    });
    BuildMenus();
    BuildToolBar();
    // Runs after BuildToolBar because restoreState finds the tool bar by its object name
    // "EditorToolbar".
    RestoreBarState();
}

EditorFrame::~EditorFrame() = default;

EditorFrame* EditorFrame::Open(EditorShared& shared, const std::string& path, bool readOnly, QWidget* mainWindow) {
    auto* frame = new EditorFrame(shared, readOnly);
    if (!frame->view_->OpenFile(path)) {
        // Read before the delete, because the view and its document go with the frame.
        const bool tooLarge = frame->view_->Document().WasTooLarge();
        delete frame;
        if (!tooLarge) return nullptr;
        // Shown whole in the viewer rather than cut short in the editor.
        EditorFrame* viewer = Open(shared, path, true, mainWindow);
        if (viewer) viewer->Port().ShowStatusMessage(kTooLargeForEditorText, true);
        return viewer;
    }
    // Reached only after a successful load, so the modules never hear about a window that is
    // deleted at once.
    frame->view_->NotifyCreated();
    frame->Place(mainWindow);
    frame->show();
    frame->raise();
    frame->activateWindow();
    frame->view_->setFocus();
    frame->UpdateIndicators();
    return frame;
}

UserPort& EditorFrame::Port() { return TestPort() ? *TestPort() : *port_; }

void EditorFrame::BuildStatusBar() {
    statusBar_ = new ProgressSBar(this);
    // The main window's indicator panes have no use here; the editor shows its own three.
    statusBar_->removeWidget(statusBar_->SelectionPane());
    statusBar_->removeWidget(statusBar_->FreeSpacePane());
    // The sizing text reserves room for five-digit line numbers and four-digit columns.
    positionPane_ = AddIndicator(statusBar_, QStringLiteral("Ln 99999, Col 9999"));
    overwritePane_ = AddIndicator(statusBar_, QStringLiteral("OVR"));
    modifiedPane_ = AddIndicator(statusBar_, QStringLiteral("*"));
    setStatusBar(statusBar_);
}

void EditorFrame::BuildCommands() {
    using namespace editor_command;
    commands_.Add({Exit, QStringLiteral("E&xit\tEsc"), {QKeySequence(Qt::Key_Escape)}, QStringLiteral("Close the window"),
                   [this](const CommandContext&) { QTimer::singleShot(0, this, &QWidget::close); }});
    commands_.Add({ToggleToolbar, QStringLiteral("T&oolbar"), {}, QStringLiteral("Show or hide the tool bar"),
                   [this](const CommandContext&) { toolBar_->setHidden(!toolBar_->isHidden()); },
                   [this] { return CommandState{true, toolBar_ && !toolBar_->isHidden()}; }});
    commands_.Add({ToggleStatusBar, QStringLiteral("&Status Bar"), {}, QStringLiteral("Show or hide the status bar"),
                   [this](const CommandContext&) { statusBar_->setHidden(!statusBar_->isHidden()); },
                   [this] { return CommandState{true, !statusBar_->isHidden()}; }});
}

void EditorFrame::BuildMenus() {
    using namespace editor_command;
    struct MenuLayout {
        QString title;
        std::vector<int> ids;
    };
    const std::vector<MenuLayout> menus = {
        {QStringLiteral("&File"), {InsertFile, Refresh, Save, SaveAs, 0, Print, PageSetup, 0, Exit}},
        {QStringLiteral("&Edit"),
         {editor_command::Undo, 0, Cut, Copy, Paste, SelectAll, 0, DeleteLine, InsertDateTime, Overwrite, 0, MatchBrace,
          GotoLine, SetBookmark, GotoBookmark, 0, IndentIncrease, IndentDecrease, AutoIndent}},
        {QStringLiteral("&Search"), {Find, RepeatFind, FindSelection, Replace}},
        {QStringLiteral("&View"),
         {ToggleToolbar, ToggleStatusBar, 0, WordWrap, Hexadecimal, 0, SetFont, TabWidth, SetColors}},
        {QStringLiteral("&AutoText"), {AutoTextDefine, AutoTextMnemonics, 0, AutoTextBlock0, AutoTextBlock0 + 1,
                                       AutoTextBlock0 + 2, AutoTextBlock0 + 3, AutoTextBlock0 + 4, AutoTextBlock0 + 5,
                                       AutoTextBlock0 + 6, AutoTextBlock0 + 7, AutoTextBlock0 + 8, AutoTextBlock0 + 9}},
    };
    for (const MenuLayout& spec : menus) {
        std::vector<int> present;
        for (int id : spec.ids)
            if (id == 0 ? !present.empty() && present.back() != 0 : view_->Commands().Find(id) || commands_.Find(id))
                present.push_back(id);
        while (!present.empty() && present.back() == 0) present.pop_back();
        // A menu with none of its commands present is not added to the menu bar.
        if (present.empty()) continue;
        QMenu* menu = menuBar()->addMenu(spec.title);
        router_->AddToMenu(menu, present);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshMenuCaptions(menu); });
    }
    // Commands of the tables that no menu lists still answer their keys.
    for (const CommandTable* table : {&view_->Commands(), &commands_})
        for (const Command& command : table->Commands()) router_->Action(command.id);
    // States are computed once here so menus and buttons start out right before the first idle
    // update.
    router_->UpdateStates();
}

// Only the view's commands have captions that change; the window's own keep theirs.
void EditorFrame::RefreshMenuCaptions(QMenu* menu) {
    const QList<QAction*> entries = menu->actions();
    for (const Command& command : view_->Commands().Commands()) {
        QAction* action = router_->Action(command.id);
        // The contains check limits rewriting to actions in the menu being opened; the view's
        // MenuCaption replaces the whole caption.
        if (entries.contains(action)) action->setText(QString::fromStdString(view_->MenuCaption(command.id)));
    }
}

void EditorFrame::BuildToolBar() {
    using namespace editor_command;
    toolBar_ = addToolBar(QStringLiteral("Editor toolbar"));
    toolBar_->setObjectName(QStringLiteral("EditorToolbar"));
    const std::vector<std::pair<int, QStyle::StandardPixmap>> buttons = {
        {Save, QStyle::SP_DialogSaveButton}, {Find, QStyle::SP_FileDialogContentsView}, {Print, QStyle::SP_FileIcon},
        {0, {}}, {Cut, QStyle::SP_CustomBase}, {Copy, QStyle::SP_CustomBase}, {Paste, QStyle::SP_CustomBase},
        {editor_command::Undo, QStyle::SP_ArrowBack}, {0, {}}, {InsertDateTime, QStyle::SP_CustomBase},
        {SetFont, QStyle::SP_CustomBase}, {SetColors, QStyle::SP_CustomBase}, {0, {}},
        {WordWrap, QStyle::SP_CustomBase}, {Hexadecimal, QStyle::SP_CustomBase}, {0, {}},
        {AutoIndent, QStyle::SP_CustomBase}, {IndentIncrease, QStyle::SP_ArrowRight},
        {IndentDecrease, QStyle::SP_ArrowLeft}, {0, {}}, {About, QStyle::SP_MessageBoxInformation}};
    bool pendingSeparator = false;
    for (const auto& [id, icon] : buttons) {
        if (id == 0) {
            // A separator is only remembered when the bar already has a button, and is added just
            // before the next present button, so absent commands leave no stray or doubled
            // separators.
            pendingSeparator = !toolBar_->actions().isEmpty();
            continue;
        }
        if (!view_->Commands().Find(id) && !commands_.Find(id)) continue;
        if (pendingSeparator) toolBar_->addSeparator();
        pendingSeparator = false;
        QAction* action = router_->Action(id);
        // A button shows the caption without its key and mnemonic.
        QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        // Example: "&Save...\tCtrl+S" becomes "&Save..." and then "Save".
        action->setIconText(caption.remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        // SP_CustomBase serves as the marker for no standard icon, and an icon already set on the
        // action is kept.
        if (icon != QStyle::SP_CustomBase && action->icon().isNull()) action->setIcon(style()->standardIcon(icon));
        toolBar_->addAction(action);
    }
    ApplyFlatLook(*toolBar_, shared_.General().bFlatToolbars);
}

// Example: "/d/a.txt" gives "a.txt @ /d/"; a path without a slash gives "a.txt @ ", and an empty
// path gives " @ ".
std::string EditorFrame::TitleFor(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path + " @ ";
    return path.substr(slash + 1) + " @ " + path.substr(0, slash + 1);
}

void EditorFrame::UpdateTitle() { setWindowTitle(QString::fromStdString(TitleFor(view_->Document().Path()))); }

QString EditorFrame::PositionPaneText() const { return QString::fromStdString(view_->PositionText()); }

QString EditorFrame::OverwritePaneText() const { return view_->OverwriteIndicator() ? QStringLiteral("OVR") : QString(); }

QString EditorFrame::ModifiedPaneText() const {
    return view_->Control().IsModified() ? QStringLiteral("*") : QString();
}

void EditorFrame::UpdateIndicators() {
    // Cleared first so that a schedule made while this runs queues a fresh update.
    idleUpdatePending_ = false;
    // A window never shown lacks WA_WState_ExplicitShowHide, so it still updates, as Open relies
    // on before show.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) return;  // closed, awaiting deletion
    positionPane_->setText(PositionPaneText());
    overwritePane_->setText(OverwritePaneText());
    modifiedPane_->setText(ModifiedPaneText());
    router_->UpdateStates();
}

void EditorFrame::ScheduleIdleUpdate() {
    // The pending flag merges many requests into one timer, and the router check ignores calls
    // made while the constructor is still building.
    if (idleUpdatePending_ || !router_) return;
    idleUpdatePending_ = true;
    QTimer::singleShot(0, this, &EditorFrame::UpdateIndicators);
}

bool EditorFrame::RunCommand(int commandId) {
    // The update is scheduled even when the router did not run the command.
    bool ran = router_->Execute(commandId);
    ScheduleIdleUpdate();
    return ran;
}

std::string EditorFrame::ChooseFile(const QString& title, bool forSaving) {
    // The test chooser gets only the title, not the start folder or the save/open choice.
    if (TestFileChooser()) return TestFileChooser()(title);
    QString start = QString::fromStdString(view_->Document().Path());
    QString chosen = forSaving ? QFileDialog::getSaveFileName(this, title, start)
                               : QFileDialog::getOpenFileName(this, title, start);
    // encodeName turns the chosen name into the local 8-bit file name encoding; a cancelled dialog
    // gives an empty string.
    return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

void EditorFrame::SaveCommand() {
    // Save's result is dropped because a failure was already told inside it.
    if (view_->Document().HasPath())
        view_->Document().Save();
    else
        SaveAsCommand();
    ScheduleIdleUpdate();
}

void EditorFrame::SaveAsCommand() {
    std::string path = ChooseFile(QStringLiteral("Save As"), true);
    // A cancelled dialog returns without scheduling an update, since nothing changed.
    if (path.empty()) return;
    if (view_->Document().SaveAs(path)) UpdateTitle();
    ScheduleIdleUpdate();
}

void EditorFrame::InsertFileCommand() {
    std::string path = ChooseFile(QStringLiteral("Insert"), false);
    if (!path.empty()) view_->Document().InsertFile(path);
    ScheduleIdleUpdate();
}

void EditorFrame::PrintCommand() {
    EditorPrinter::PrintWithDialog(view_->QtControl(), shared_.Settings().margins, this);
}

void EditorFrame::PageSetupCommand() { EditorPrinter::PageSetup(shared_.Settings().margins, this); }

void EditorFrame::Place(QWidget* mainWindow) {
    WindowRect rect = ReadWindowRect(shared_.Store(), kEditorSettingsSection);
    std::optional<WindowGeometry> stored = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom);
    // The stored rectangle is used only when it was written earlier and WindowGeometryOf accepts
    // it.
    if (rect.WasStored() && stored) {
        setGeometry(stored->x, stored->y, stored->width, stored->height);
    } else if (mainWindow && mainWindow->isVisible()) {
        // The main window's top-left quarter.
        QRect main = mainWindow->normalGeometry().isValid() ? mainWindow->normalGeometry() : mainWindow->geometry();
        // Example: a main window at (50, 40) sized 1000x700 gives (50, 40, 500, 350); the 200x150
        // floor applies to small main windows.
        setGeometry(main.left(), main.top(), std::max(200, main.width() / 2), std::max(150, main.height() / 2));
    } else if (mainWindow) {
        setGeometry(mainWindow->geometry());
    } else {
        resize(800, 600);
    }
}

void EditorFrame::RestoreBarState() {
    // Without stored bytes the tool bar keeps the layout it was built with.
    if (std::optional<Bytes> state = shared_.Store().ReadSettingBinary(kEditorSettingsSection, kBarStateValue))
        restoreState(QByteArray(reinterpret_cast<const char*>(state->data()), static_cast<qsizetype>(state->size())));
}

void EditorFrame::SaveWindowState() {
    // Nothing is written when the general settings turn saving off.
    if (!shared_.General().bSaveSettings) return;
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    WriteWindowRect(shared_.Store(), kEditorSettingsSection,
                    WindowRect{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()});
    QByteArray state = saveState();
    shared_.Store().WriteSettingBinary(kEditorSettingsSection, kBarStateValue, Bytes(state.begin(), state.end()));
}

void EditorFrame::closeEvent(QCloseEvent* event) {
    // Cancel or a failed save ignores the event, so the window stays open and nothing is stored.
    if (!view_->Document().SaveModified()) {
        event->ignore();
        return;
    }
    SaveWindowState();
    event->accept();
}

}  // namespace quorvane
