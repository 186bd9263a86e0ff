#pragma once
// The top-level editor/viewer window for one file: menus and tool bar built
// from the view's command table, the four-pane status bar (message,
// position, "OVR", "*"), the title "name @ folder/", the placement rule, and
// closing with the save question. Every window is a top-level window of the
// UI thread, independent of the main window and of each other.
#include <QMainWindow>
#include <memory>
#include <string>

namespace quorvane {

class CEditorView;
class CProgressSBar;
class EditorShared;
class WidgetUserPort;
class UserPort;
class QtTextControl;

class CEditorFrame : public QMainWindow {
    Q_OBJECT
public:
    // Makes the window and loads path into it; nullptr (after the failure
    // was told) when the file cannot be opened. The window is shown, placed
    // after mainWindow (which may be null), and deletes itself when closed.
    static CEditorFrame* Open(EditorShared& shared, const std::string& path, bool readOnly,
                              QWidget* mainWindow);
    ~CEditorFrame() override;

    CEditorView& View() { return *view_; }
    UserPort& Port();
    CProgressSBar& StatusBar() { return *statusBar_; }
    EditorShared& Shared() { return shared_; }

    // "name @ folder/" for a path.
    static std::string TitleFor(const std::string& path);
    void UpdateTitle();
    // Refreshes the position, overwrite and modified panes and the commands'
    // enabled and checked states (the idle update).
    void UpdateIndicators();
    void SetToolbarShown(bool shown);
    void SetStatusBarShown(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CEditorFrame(EditorShared& shared, bool readOnly);
    void BuildStatusBar();
    void BuildMenus();
    void BuildToolBar();
    void Place(QWidget* mainWindow);
    void SaveWindowState();

    EditorShared& shared_;
    CProgressSBar* statusBar_ = nullptr;
    std::unique_ptr<WidgetUserPort> port_;
    CEditorView* view_ = nullptr;
    class QToolBar* toolBar_ = nullptr;
    class QLabel* positionPane_ = nullptr;
    class QLabel* overwritePane_ = nullptr;
    class QLabel* modifiedPane_ = nullptr;
};

}  // namespace quorvane
