#include "editor/EditorWindows.h"

#include <QApplication>

#include "editor/EditorFrame.h"
#include "editor/EditorModule.h"
#include "editor/EditorShared.h"

namespace quorvane {

CEditorWindows::CEditorWindows() = default;
CEditorWindows::~CEditorWindows() = default;

CEditorWindows& CEditorWindows::Instance() {
    static CEditorWindows windows;
    return windows;
}

void CEditorWindows::Attach(SettingsStore& store, GeneralSettings& general, SaveChain* chain, QWidget* mainWindow) {
    // A new binding replaces the old one while no editor is open (each main
    // window of a test binds its own store).
    if (!shared_ || (&shared_->Store() != &store && OpenWindows().empty())) {
        shared_ = std::make_unique<EditorShared>(store, general);
        shared_->SetModuleSettingsHooks(LoadEditorModuleSettings, SaveEditorModuleSettings);
        if (chain) shared_->JoinSaveChain(*chain);
    }
    if (mainWindow) mainWindow_ = mainWindow;
}

CEditorFrame* CEditorWindows::OpenInternal(const std::string& path, bool readOnly) {
    if (!shared_) {
        QApplication::beep();
        return nullptr;
    }
    PurgeFinished();
    CEditorFrame* frame = CEditorFrame::Open(*shared_, path, readOnly, mainWindow_);
    if (frame) windows_.emplace_back(frame);
    return frame;
}

bool CEditorWindows::CloseAll() {
    bool allClosed = true;
    for (CEditorFrame* frame : OpenWindows())
        if (!frame->close()) allClosed = false;
    PurgeFinished();
    return allClosed;
}

void CEditorWindows::PurgeFinished() {
    std::erase_if(windows_, [](const QPointer<CEditorFrame>& frame) { return frame.isNull(); });
}

std::vector<CEditorFrame*> CEditorWindows::OpenWindows() {
    PurgeFinished();
    std::vector<CEditorFrame*> open;
    for (const QPointer<CEditorFrame>& frame : windows_)
        if (frame->isVisible()) open.push_back(frame.data());
    return open;
}

void CEditorWindows::Reset() {
    // Closed windows still waiting for their deletion go too: they refer to the shared state.
    PurgeFinished();
    for (const QPointer<CEditorFrame>& frame : windows_) delete frame.data();
    windows_.clear();
    shared_.reset();
    mainWindow_ = nullptr;
}

void OpenInEditor(const std::string& path, bool viewFlag, bool /*ctrlHeld*/) {
    CEditorWindows::Instance().OpenInternal(path, viewFlag);
}

}  // namespace quorvane
