#include "editor/EditorWindows.h"

#include <QApplication>

#include "editor/EditorFrame.h"
#include "editor/EditorModule.h"
#include "editor/EditorShared.h"

namespace quorvane {

EditorWindows::EditorWindows() = default;
EditorWindows::~EditorWindows() = default;

EditorWindows& EditorWindows::Instance() {
    static EditorWindows windows;
    return windows;
}

void EditorWindows::Attach(SettingsStore& store, GeneralSettings& general, SaveChain* chain, QWidget* mainWindow) {
    // A new binding replaces the old one while no editor is open (each main
    // window of a test binds its own store).
    if (!shared_ || (&shared_->Store() != &store && OpenWindows().empty())) {
        shared_ = std::make_unique<EditorShared>(store, general);
        shared_->SetModuleSettingsHooks(LoadEditorModuleSettings, SaveEditorModuleSettings);
        if (chain) shared_->JoinSaveChain(*chain);
    }
    if (mainWindow) mainWindow_ = mainWindow;
}

EditorFrame* EditorWindows::OpenInternal(const std::string& path, bool readOnly) {
    if (!shared_) {
        QApplication::beep();
        return nullptr;
    }
    PurgeFinished();
    EditorFrame* frame = EditorFrame::Open(*shared_, path, readOnly, mainWindow_);
    if (frame) windows_.emplace_back(frame);
    return frame;
}

bool EditorWindows::CloseAll() {
    bool allClosed = true;
    for (EditorFrame* frame : OpenWindows())
        if (!frame->close()) allClosed = false;
    PurgeFinished();
    return allClosed;
}

void EditorWindows::PurgeFinished() {
    std::erase_if(windows_, [](const QPointer<EditorFrame>& frame) { return frame.isNull(); });
}

std::vector<EditorFrame*> EditorWindows::OpenWindows() {
    PurgeFinished();
    std::vector<EditorFrame*> open;
    for (const QPointer<EditorFrame>& frame : windows_)
        if (frame->isVisible()) open.push_back(frame.data());
    return open;
}

void EditorWindows::Reset() {
    // Closed windows still waiting for their deletion go too: they refer to the shared state.
    PurgeFinished();
    for (const QPointer<EditorFrame>& frame : windows_) delete frame.data();
    windows_.clear();
    shared_.reset();
    mainWindow_ = nullptr;
}

void OpenInEditor(const std::string& path, bool viewFlag, bool /*ctrlHeld*/) {
    EditorWindows::Instance().OpenInternal(path, viewFlag);
}

}  // namespace quorvane
