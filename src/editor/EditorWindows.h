#pragma once
// The list of open editor/viewer windows of the process and the two
// branches of OpenInEditor: the external editor the user chose, started on
// its own, or the internal applet, a new window per request, closing them
// all before the main window closes. The first use binds the shared editor
// state to the program's settings and joins the exit-time save.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/SettingsStore.h"

class QWidget;

namespace quorvane {

class EditorFrame;
class EditorShared;
class UserPort;
class WidgetUserPort;

class EditorWindows {
public:
    static EditorWindows& Instance();

    // Binds the shared editor state to the program's settings; a binding to
    // another store replaces it while no editor window is open.
    void Attach(SettingsStore& store, GeneralSettings& general, SaveChain* chain, QWidget* mainWindow);
    bool IsAttached() const { return shared_ != nullptr; }
    EditorShared& Shared() { return *shared_; }

    // Opens path in a new window; readOnly is the viewer mode. Nullptr when
    // the file could not be opened (the user was told).
    EditorFrame* OpenInternal(const std::string& path, bool readOnly);
    // Starts the external editor on path; false when it could not be started.
    bool OpenExternal(const std::string& path);
    // Starts a program without waiting for it: 0 when it started, else the error.
    using Spawner = std::function<int(const std::vector<std::string>& argv)>;
    void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }  // tests
    // Where OpenInEditor asks its questions: over the main window.
    UserPort& Port();

    // Asks every open window to close; false when one stayed open (its user
    // chose to keep a modified text).
    bool CloseAll();
    // Drops the windows that were closed.
    void PurgeFinished();
    std::vector<EditorFrame*> OpenWindows();

    // Forgets everything (tests).
    void Reset();

private:
    EditorWindows();
    ~EditorWindows();

    std::unique_ptr<EditorShared> shared_;
    QPointer<QWidget> mainWindow_;
    std::vector<QPointer<EditorFrame>> windows_;
    Spawner spawner_;
    std::unique_ptr<WidgetUserPort> port_;
};

// View flag 1 = View (F3), 0 = Edit (F4). ctrlHeld picks the other editor of
// the two (external/internal) when an external editor is configured. An
// external editor that does not start asks whether to use the internal
// applet instead; Yes turns the external editor off for good.
void OpenInEditor(const std::string& path, bool viewFlag, bool ctrlHeld);

}  // namespace quorvane
