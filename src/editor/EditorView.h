#pragma once
// The view of an editor/viewer window: it owns the text control, the view
// state (read-only, rich text, hex, overwrite indicator, bookmark, Ctrl held),
// the command table of the window and the modules that add their features
// (EditorModule). Commands reach the view's table from the frame's menus,
// tool bar and accelerators.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorDoc.h"
#include "editor/TextControl.h"
#include "ui/CommandTable.h"

class QStackedWidget;

namespace quorvane {

class EditorFrame;
class FileFinder;
class FileViewport;
class ViewerTextControl;
class FindReplace;
class EditorModule;
struct EditorSettings;
class EditorShared;
class QtTextControl;
class TextFinder;
class UserPort;

class EditorView : public QWidget, private TextControlListener, private FileModelSink {
    Q_OBJECT
public:
    EditorView(EditorFrame& frame, EditorShared& shared, bool readOnly);
    ~EditorView() override;

    TextControl& Control();
    QtTextControl& QtControl() { return *control_; }
    // The viewer's view of a plain-text file; null in the editor.
    FileViewport* Viewport() { return viewport_; }
    // Whether the file shows through the viewport (a plain-text file in the viewer).
    bool ShowsFileModel() const;
    EditorDoc& Document() { return *document_; }
    EditorFrame& Frame() { return frame_; }
    EditorShared& Shared() { return shared_; }
    EditorSettings& Settings();
    UserPort& Port();
    // The find routine with the shared options (brace matching uses it too).
    TextFinder& Finder() { return *finder_; }
    CommandTable& Commands() { return commands_; }
    const CommandTable& Commands() const { return commands_; }
    const std::vector<std::unique_ptr<EditorModule>>& Modules() const { return modules_; }

    // ---- View state ----------------------------------------------------------
    bool IsReadOnly() const { return readOnly_; }  // viewer mode
    bool IsRichText() const;
    bool IsHexShown() const { return hexShown_; }
    void SetHexShown(bool shown) { hexShown_ = shown; }
    bool OverwriteIndicator() const { return overwriteIndicator_; }
    void SetOverwriteIndicator(bool on) { overwriteIndicator_ = on; }
    TextPos BookmarkPosition() const { return bookmark_; }
    void SetBookmarkPosition(TextPos position) { bookmark_ = position; }
    bool CtrlHeld() const { return ctrlHeld_; }
    void SetCtrlHeld(bool held) { ctrlHeld_ = held; }

    // Status panes: "Ln %d, Col %d", or "Off=0x%06X" while the dump shows.
    std::string PositionText() const;

    // Loads path (the loading steps and the non-text warning).
    bool OpenFile(const std::string& path);
    // Re-reads the file (after the save question), keeping the selection.
    bool RefreshFile();
    // Whether the text holds the character 1 (searched with the find routine).
    bool LooksNonText() const;
    // Tells the modules that the window is complete.
    void NotifyCreated();
    FindReplace& FindReplaceWindows() { return *findReplace_; }
    // The caption a menu shows for id now (modules may change it).
    std::string MenuCaption(int commandId) const;
    // Runs the command when its table entry is enabled.
    bool RunCommand(int commandId);
    // The find routine from the selection (Find, Repeat find, Find
    // selection): in a viewed file streamed over its bytes, with progress.
    void SearchText(const std::string& text);

private:
    void BuildCommands();
    void AfterLoad();
    void WarnIfNonText();
    // TextControlListener
    bool OnKeyFilter(const EditorKeyEvent& event) override;
    void OnFocusLost() override;
    void OnContextMenu(ScreenPoint at) override;
    void OnModifiedChanged(bool modified) override;
    void OnSelectionChanged() override;
    // FileModelSink
    void ShowFileModel(std::unique_ptr<FileTextModel> model) override;
    void ShowTextControl() override;
    void SearchFileModel(const std::string& text);

    EditorFrame& frame_;
    EditorShared& shared_;
    bool readOnly_;
    QtTextControl* control_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    FileViewport* viewport_ = nullptr;
    std::unique_ptr<ViewerTextControl> viewerControl_;
    std::unique_ptr<FileFinder> fileFinder_;
    std::unique_ptr<EditorDoc> document_;
    std::unique_ptr<TextFinder> finder_;
    std::unique_ptr<FindReplace> findReplace_;
    CommandTable commands_;
    std::vector<std::unique_ptr<EditorModule>> modules_;
    bool hexShown_ = false;
    bool overwriteIndicator_ = false;
    bool ctrlHeld_ = false;
    TextPos bookmark_ = 0;
};

}  // namespace quorvane
