/*
 * Keeps the process-wide list of editor windows and the shared editor state they use. Attach binds
 * that state to a settings store and adds it to the exit-time save. Windows are opened internally,
 * or through an external editor program that is started detached. The windows are tracked with
 * QPointer, so frames that Qt has deleted are removed from the list without any call from the
 * frame.
 */
#include "editor/EditorWindows.h"

#include <QApplication>

#include "editor/EditorFrame.h"
#include "editor/EditorModule.h"
#include "editor/EditorShared.h"
#include "editor/ExternalEditor.h"
#include "shell/ProcessSpawn.h"
#include "ui/WidgetUserPort.h"

namespace quorvane {

// The spawner is a replaceable function. Reset puts back the one that starts detached processes.
EditorWindows::EditorWindows() : spawner_([](const std::vector<std::string>& argv) { return SpawnDetached(argv); }) {}
EditorWindows::~EditorWindows() = default;

EditorWindows& EditorWindows::Instance() {
    // Created on first use and kept for the whole process.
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
        // Without an Attach there is no shared state to build a window from, so the request only
        // beeps.
        QApplication::beep();
        return nullptr;
    }
    // Deleted frames are removed before a new window is added, which keeps the list from growing
    // over a long run.
    PurgeFinished();
    EditorFrame* frame = EditorFrame::Open(*shared_, path, readOnly, mainWindow_);
    if (frame) windows_.emplace_back(frame);
    return frame;
}

bool EditorWindows::OpenExternal(const std::string& path) {
    if (!shared_) return false;
    std::optional<std::vector<std::string>> argv = ExternalEditorWords(shared_->General().szExternalEditorName, path);
    // Success means that the command words could be formed and that the spawner returned 0.
    return argv && spawner_(*argv) == 0;
}

UserPort& EditorWindows::Port() {
    // A test port, when one is set, takes the place of the port made here, which is otherwise
    // created once on demand.
    if (UserPort* test = EditorFrame::TestPortIfAny()) return *test;
    if (!port_) port_ = std::make_unique<WidgetUserPort>(nullptr, mainWindow_);
    return *port_;
}

bool EditorWindows::CloseAll() {
    bool allClosed = true;
    for (EditorFrame* frame : OpenWindows())
        if (!frame->close()) allClosed = false;
    PurgeFinished();
    return allClosed;
}

void EditorWindows::PurgeFinished() {
    // A QPointer becomes null once its frame is deleted, so this keeps only the frames that still
    // exist.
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
    // Deleting the frames before the shared state keeps any of them from outliving the state it
    // refers to.
    for (const QPointer<EditorFrame>& frame : windows_) delete frame.data();
    windows_.clear();
    shared_.reset();
    port_.reset();
    mainWindow_ = nullptr;
    spawner_ = [](const std::vector<std::string>& argv) { return SpawnDetached(argv); };
}

void OpenInEditor(const std::string& path, bool viewFlag, bool ctrlHeld) {
    EditorWindows& windows = EditorWindows::Instance();
    if (windows.IsAttached()) {
        GeneralSettings& general = windows.Shared().General();
        // The external editor is only considered after an Attach. Without one, the file goes
        // straight to the internal window, which then beeps.
        if (UsesExternalEditor(general, viewFlag, ctrlHeld)) {
            if (windows.OpenExternal(path)) return;
            Question question{"Quorvane", ExternalEditorFailureText(general.szExternalEditorName), QuestionIcon::Question,
                              {Answer::Yes, Answer::No}, Answer::Yes};
            if (windows.Port().Ask(question) != Answer::Yes) return;
            // Answering Yes turns the external editor off for the rest of the run and opens the
            // file internally. Any other answer opens nothing.
            general.bUzeExternalEditor = false;  // saved so at exit
        }
    }
    windows.OpenInternal(path, viewFlag);
}

}  // namespace quorvane
