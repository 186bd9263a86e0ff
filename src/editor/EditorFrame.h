#pragma once
// The top-level editor/viewer window for one file: menus and tool bar built
// from the command tables (the view's first, then the frame's), the
// four-pane status bar (message, position, "OVR", "*"), the title
// "name @ folder/", the placement rule, and closing with the save question.
// Every window is a top-level window of the UI thread, independent of the
// main window and of each other.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "ui/CommandTable.h"

class QLabel;
class QToolBar;

namespace quorvane {

class EditorView;
class CommandRouter;
class ProgressSBar;
class EditorShared;
class WidgetUserPort;
class UserPort;

class EditorFrame : public QMainWindow {
    Q_OBJECT
public:
    // Makes the window and loads path into it; nullptr (after the failure
    // was told) when the file cannot be opened. The window is shown, placed
    // after mainWindow (which may be null), and deletes itself when closed.
    static EditorFrame* Open(EditorShared& shared, const std::string& path, bool readOnly, QWidget* mainWindow);
    ~EditorFrame() override;

    EditorView& View() { return *view_; }
    UserPort& Port();
    ProgressSBar& StatusBar() { return *statusBar_; }
    EditorShared& Shared() { return shared_; }
    CommandRouter& Router() { return *router_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // "name @ folder/" for a path.
    static std::string TitleFor(const std::string& path);
    void UpdateTitle();
    // Refreshes the position, overwrite and modified panes and the commands'
    // enabled and checked states (the idle update); Schedule... runs it once
    // the events of the moment are handled.
    void UpdateIndicators();
    void ScheduleIdleUpdate();
    QString PositionPaneText() const;
    QString OverwritePaneText() const;
    QString ModifiedPaneText() const;

    // Runs a command of the window when it is enabled.
    bool RunCommand(int commandId);

    void SaveCommand();
    void SaveAsCommand();
    void InsertFileCommand();
    void PrintCommand();
    void PageSetupCommand();

    // Tests answer questions and take messages in place of the widgets.
    static void SetTestPort(UserPort* port);
    static UserPort* TestPortIfAny();
    // Tests pick the file of the Save As and Insert dialogs (empty: cancel).
    static void SetTestFileChooser(std::function<std::string(const QString& title)> chooser);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    EditorFrame(EditorShared& shared, bool readOnly);
    void BuildCommands();
    void BuildStatusBar();
    void BuildMenus();
    void BuildToolBar();
    void RefreshMenuCaptions(class QMenu* menu);
    void Place(QWidget* mainWindow);
    void RestoreBarState();
    void SaveWindowState();
    std::string ChooseFile(const QString& title, bool forSaving);

    EditorShared& shared_;
    bool readOnly_;
    ProgressSBar* statusBar_ = nullptr;
    std::unique_ptr<WidgetUserPort> port_;
    EditorView* view_ = nullptr;
    CommandTable commands_;
    CommandRouter* router_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* positionPane_ = nullptr;
    QLabel* overwritePane_ = nullptr;
    QLabel* modifiedPane_ = nullptr;
    bool idleUpdatePending_ = false;
};

}  // namespace quorvane
