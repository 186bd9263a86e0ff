#include "frame/MainFrame.h"

#include <unistd.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QSplitter>
#include <QTimer>

#include "app/SettingEncodings.h"
#include "frame/AddressBar.h"
#include "frame/CommandIds.h"
#include "frame/ProgressStatusBar.h"
#include "frame/WidgetUserPort.h"
#include "shell/Mounts.h"

namespace quorvane {
namespace {

constexpr const char* kMainFrameSection = "MainFrame Settings";
constexpr const char* kProgramTitle = "Quorvane";
constexpr int kIdleUpdateMs = 250;

QString FromBytes(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

CMainFrame::CMainFrame(FrameServices services, const std::optional<std::string>& leftFolder,
                       const std::optional<std::string>& rightFolder)
    : services_(services) {
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    statusBar_ = new CProgressSBar(this);
    setStatusBar(statusBar_);
    port_ = std::make_unique<WidgetUserPort>(statusBar_, this);
    addressBar_ = new AddressBar(this);
    addToolBar(Qt::TopToolBarArea, addressBar_);
    addressBar_->SetEnteredHandler([this](const std::string& text) {
        ActivePane().Logic().OpenTypedLocation(text);
        ActivePane().UpdateCaption();
        ActivePane().CurrentView()->setFocus();
    });

    splitter_ = new QSplitter(Qt::Horizontal, this);
    PaneServices paneServices{services_.shellNamespace, *port_, services_.store, services_.general, *this, shared_,
                              &services_.saveChain};
    for (int index = 0; index < 2; ++index) {
        panes_[index] = new CPaneView(index, paneServices, splitter_);
        connect(panes_[index], &CPaneView::activated, this, &CMainFrame::SetActivePane);
        panes_[index]->SetFilterPromptHandler([this] { addressBar_->FocusEdit(); });
    }
    panes_[0]->SetOtherPane(panes_[1]);
    panes_[1]->SetOtherPane(panes_[0]);
    splitter_->setChildrenCollapsible(false);
    setCentralWidget(splitter_);

    router_ = new CommandRouter(this, [this] { return RoutingOrder(); });
    BuildCommands();
    BuildMenus();
    RestorePlacement();

    panes_[0]->Logic().OpenInitialFolder(leftFolder);
    panes_[1]->Logic().OpenInitialFolder(rightFolder);
    SetActivePane(panes_[0]);
    panes_[0]->CurrentView()->setFocus();

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        UpdateStatusTexts();
        router_->UpdateStates();
    });
    idle->start(kIdleUpdateMs);
}

CMainFrame::~CMainFrame() {
    // The panes save their settings as they go; they need the port until then.
    delete splitter_;
    splitter_ = nullptr;
}

UserPort& CMainFrame::Port() { return *port_; }

std::vector<const CommandTable*> CMainFrame::RoutingOrder() const {
    return {&panes_[activeIndex_]->Commands(), &commands_};
}

void CMainFrame::BuildCommands() {
    commands_.Add({command::AppExit, QStringLiteral("E&xit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                   QStringLiteral("Quit the application"), [this](const CommandContext&) { close(); }});
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    router_->AddToMenu(file, {command::AppExit});
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QMenu* style = view->addMenu(QStringLiteral("&Pane style"));
    router_->AddToMenu(style, {command::LargeIcons, command::SmallIcons, command::List, command::Details});
    QMenu* sort = view->addMenu(QStringLiteral("Sort &by"));
    router_->AddToMenu(sort, {command::SortName, command::SortSize, command::SortDate, command::SortType,
                              command::SortUnsorted, 0, command::SortAscending, command::SortAgain});
    router_->AddToMenu(view, {0, command::Filters, command::UseFilter, command::FilterHistory, 0, command::Refresh});
    router_->UpdateStates();
}

void CMainFrame::RestorePlacement() {
    WindowRect rect = ReadWindowRect(services_.store, kMainFrameSection);
    if (rect.WasStored() && rect.right > rect.left && rect.bottom > rect.top)
        setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    else
        resize(1100, 700);
}

void CMainFrame::SavePlacement() {
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    WriteWindowRect(services_.store, kMainFrameSection,
                    WindowRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!closed_ && services_.general.bSaveSettings) SavePlacement();
    closed_ = true;
    event->accept();
}

void CMainFrame::SetActivePane(CPaneView* pane) {
    int index = pane == panes_[1] ? 1 : 0;
    bool changed = index != activeIndex_;
    activeIndex_ = index;
    panes_[index]->SetActiveLook(true);
    panes_[1 - index]->SetActiveLook(false);
    if (changed || panes_[index]->Logic().Folder()) panes_[index]->Logic().ActivationUpdate();
    UpdateStatusTexts();
}

void CMainFrame::UpdateStatusTexts() {
    Pane& pane = ActivePane().Logic();
    statusBar_->SetSelectionText(FromBytes(pane.SelectionStatusText()));
    statusBar_->SetFreeSpaceText(FromBytes(pane.FreeSpaceText()));
}

bool CMainFrame::IsActivePane(const Pane& pane) const { return pane.Index() == activeIndex_; }

const Pane* CMainFrame::OtherPane(const Pane& pane) const {
    CPaneView* other = panes_[1 - pane.Index()];
    return other ? &other->Logic() : nullptr;
}

void CMainFrame::SetFolderTitle(const std::string& folderDisplayName) {
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + FromBytes(folderDisplayName));
    for (CPaneView* pane : panes_)
        if (pane) pane->UpdateCaption();
}

void CMainFrame::SetAddressText(const std::string& text, const std::string*) { addressBar_->SetText(text); }

void CMainFrame::SetCurrentDirectory(const std::string& path) { (void)::chdir(path.c_str()); }

void CMainFrame::RecordDriveFolder(const std::string& path) {
    if (std::optional<Mount> drive = Mounts::DriveOf(path)) driveFolders_[drive->mountPoint] = path;
}

bool CMainFrame::MouseButtonDown() const { return QGuiApplication::mouseButtons() != Qt::NoButton; }

void CMainFrame::PostToPane(const Pane& pane, std::function<void()> task) {
    QMetaObject::invokeMethod(panes_[pane.Index()], std::move(task), Qt::QueuedConnection);
}

}  // namespace quorvane
