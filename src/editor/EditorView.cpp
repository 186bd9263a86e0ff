/*
 * Builds and runs one editor or viewer window. It puts the text control, and in the viewer also a
 * file viewport, into a stacked widget. It then creates the document, the finder, find and
 * replace, the modules and the command table, in that order. Control() returns the viewer wrapper
 * when there is one. Both Print and the file-model sink check ShowsFileModel to choose between the
 * streamed viewport and the text control. Loading ends in AfterLoad, which resets the hex state,
 * notifies the modules and queues the non-text warning. Key, focus and menu events pass through
 * the modules in the order given by MakeEditorModules.
 */
#include "editor/EditorView.h"

#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "editor/EditorCommandIds.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorModule.h"
#include "editor/EditorShared.h"
#include "editor/FileFinder.h"
#include "editor/FileViewport.h"
#include "editor/FindReplace.h"
#include "editor/HexDump.h"
#include "editor/QtTextControl.h"
#include "editor/TextFinder.h"
#include "editor/ViewerTextControl.h"

namespace quorvane {

namespace {

constexpr TextPos kTextLimit = kEditorTextLimit;
constexpr const char* kNonTextViewerText = "The file is probably non-text; a switch to hex-view is suggested.";
constexpr const char* kNonTextEditorText = "The file is probably non-text; editing it may render it unusable.";

}  // namespace

// The construction order matters. Settings must be loaded before the control is set up from them.
// The document and finder need the configured control. Commands are built last so that find and
// replace and every module can add their own entries.
EditorView::EditorView(EditorFrame& frame, EditorShared& shared, bool readOnly)
    : QWidget(&frame), frame_(frame), shared_(shared), readOnly_(readOnly) {
    stack_ = new QStackedWidget(this);
    control_ = new QtTextControl(stack_);
    stack_->addWidget(control_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setFocusProxy(control_);
    if (readOnly_) {
        viewport_ = new FileViewport(stack_);
        stack_->addWidget(viewport_);
        // In the viewer, the wrapper stands in front of the plain control, so Control() returns it
        // rather than the QtTextControl.
        viewerControl_ = std::make_unique<ViewerTextControl>(*control_, *viewport_);
        viewport_->onNonText = [this] { Port().ShowStatusMessage(kNonTextViewerText, true); };
        viewport_->onIndexProgress = [this] { frame_.ScheduleIdleUpdate(); };
    }
    // This reference is the viewer wrapper in read-only mode, so the calls below go through it.
    TextControl& control = Control();

    // Only the first view actually loads anything. Later views find the settings already loaded,
    // and the system fixed font is used only when no character format was stored.
    shared_.EnsureSettingsLoaded(control_->SystemFixedFont());
    EditorSettings& settings = shared_.Settings();
    control.SetSelectionBar(settings.bSelectionBar);
    control.SetHorizontalScrollBar(settings.bHorizScroll);
    control.SetTextLimit(kTextLimit);
    control.SetReadOnly(readOnly_);
    control.SetWordWrap(settings.bWordWrap);
    control.SetCharFormat(settings.charFormat);
    control.SetListener(this);

    document_ = std::make_unique<EditorDoc>(control, frame_.Port(), shared_, readOnly_);
    // Only the viewer receives file models from the document, which are shown through
    // ShowFileModel and ShowTextControl.
    if (readOnly_) document_->SetFileModelSink(this);
    finder_ = std::make_unique<TextFinder>(control, frame_.Port(), settings);
    findReplace_ = std::make_unique<FindReplace>(*this);
    modules_ = MakeEditorModules(*this);
    BuildCommands();
}

EditorView::~EditorView() {
    // The listener is cleared first so the control cannot call back into a view that is being
    // destroyed. The modules, which were built with a reference to this view, go next, before any
    // other member.
    Control().SetListener(nullptr);
    modules_.clear();
}

TextControl& EditorView::Control() {
    if (viewerControl_) return *viewerControl_;
    return *control_;
}

bool EditorView::ShowsFileModel() const { return viewerControl_ && viewerControl_->ViewportShown(); }

void EditorView::ShowFileModel(std::unique_ptr<FileTextModel> model) {
    // The old finder refers to the old model, so it is dropped before SetModel replaces that
    // model. The new finder is built over the model just installed.
    fileFinder_.reset();
    viewport_->SetModel(std::move(model));
    fileFinder_ = std::make_unique<FileFinder>(*viewport_->Model(), Port(), Settings());
    viewerControl_->ShowViewport(true);
    stack_->setCurrentWidget(viewport_);
    setFocusProxy(viewport_);
}

void EditorView::ShowTextControl() {
    // The finder is dropped before the model is cleared, because the finder holds the model.
    fileFinder_.reset();
    viewerControl_->ShowViewport(false);
    stack_->setCurrentWidget(control_);
    setFocusProxy(control_);
    viewport_->SetModel(nullptr);
}

void EditorView::SearchText(const std::string& text) {
    if (ShowsFileModel()) {
        SearchFileModel(text);
        return;
    }
    // A text control is searched with the shared TextFinder. A viewed file is searched by
    // FileFinder over its bytes.
    finder_->Search(text, -1, true);
}

void EditorView::SearchFileModel(const std::string& text) {
    const TextRange selection = viewport_->GetSelection();
    // The search starts from the current selection, converted from viewport positions to byte
    // offsets in the file.
    const ByteRange bytes{viewport_->ByteOffsetOf(selection.start), viewport_->ByteOffsetOf(selection.end)};
    std::optional<ByteRange> found = fileFinder_->Search(text, bytes, true);
    if (!found) return;
    // In the dump, the bytes found are mapped to their cells. In plain view, the byte offsets are
    // used directly as text positions.
    if (hexShown_) {
        const TextRange cells = viewport_->DumpRangeOfBytes(found->start, found->end);
        viewport_->SetSelection(cells.start, cells.end);
    } else {
        viewport_->SetSelection(static_cast<TextPos>(found->start), static_cast<TextPos>(found->end));
    }
    viewport_->ScrollCaretIntoView();
}

EditorSettings& EditorView::Settings() { return shared_.Settings(); }

UserPort& EditorView::Port() { return frame_.Port(); }

bool EditorView::IsRichText() const { return document_->IsRichText(); }

void EditorView::NotifyCreated() {
    for (auto& module : modules_) module->OnViewCreated();
}

void EditorView::BuildCommands() {
    using namespace editor_command;
    // The state lambdas are evaluated each time the menus update. editorMode disables a command in
    // the viewer, and always leaves it enabled.
    auto always = [] { return CommandState{}; };
    auto editorMode = [this] { return CommandState{!readOnly_, std::nullopt}; };
    commands_.Add({InsertFile, QStringLiteral("&Insert file...\tCtrl+I"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
                   QStringLiteral("Insert a text file at the cursor"), [this](const CommandContext&) { frame_.InsertFileCommand(); },
                   editorMode});
    commands_.Add({Refresh, QStringLiteral("&Refresh\tF5"), {QKeySequence(Qt::Key_F5)},
                   QStringLiteral("Read the file again from disc"), [this](const CommandContext&) { RefreshFile(); },
                   [this] { return CommandState{document_->HasPath(), std::nullopt}; }});
    commands_.Add({Save, QStringLiteral("&Save\tCtrl+S"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                   QStringLiteral("Save the file"), [this](const CommandContext&) { frame_.SaveCommand(); },
                   [this] { return CommandState{control_->IsModified(), std::nullopt}; }});
    commands_.Add({SaveAs, QStringLiteral("Save &As..."), {}, QStringLiteral("Save the text under a new name"),
                   [this](const CommandContext&) { frame_.SaveAsCommand(); }, editorMode});
    commands_.Add({Print, QStringLiteral("&Print...\tCtrl+P"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                   QStringLiteral("Print the text"), [this](const CommandContext&) { frame_.PrintCommand(); }, always});
    commands_.Add({PageSetup, QStringLiteral("Pa&ge Setup"), {}, QStringLiteral("Set the page margins"),
                   [this](const CommandContext&) { frame_.PageSetupCommand(); }, always});
    findReplace_->AddCommands(commands_);
    for (auto& module : modules_) module->AddCommands(commands_);
}

std::string EditorView::PositionText() const {
    if (ShowsFileModel()) return viewport_->PositionText();
    TextRange selection = control_->GetSelection();
    int line = control_->LineFromChar(selection.start);
    char text[64];
    if (hexShown_) {
        std::snprintf(text, sizeof text, "Off=0x%06X", static_cast<unsigned>(line) * 16u);
    } else {
        // The column is the distance from the first character of the line. Both line and column
        // are shown counted from 1.
        TextPos column = selection.start - control_->LineIndex(line);
        std::snprintf(text, sizeof text, "Ln %d, Col %lld", line + 1, static_cast<long long>(column + 1));
    }
    return text;
}

bool EditorView::OpenFile(const std::string& path) {
    if (!document_->Open(path)) return false;
    AfterLoad();
    return true;
}

bool EditorView::RefreshFile() {
    if (!document_->Refresh()) return false;
    AfterLoad();
    return true;
}

void EditorView::AfterLoad() {
    // Each load starts in text view, so a dump shown before the load is forgotten.
    hexShown_ = false;
    // Rich text gets neither the tab width nor the modules' after-load step.
    if (!document_->IsRichText()) {
        Control().SetTabStopWidth(shared_.Settings().bTabWidth);
        for (auto& module : modules_) module->AfterTextLoaded();
    }
    frame_.UpdateTitle();
    // Posted, so that the warning follows the window's first showing.
    QMetaObject::invokeMethod(this, [this] { WarnIfNonText(); }, Qt::QueuedConnection);
}

bool EditorView::LooksNonText() const {
    // A viewed file is checked by its line index as it scans the file.
    if (ShowsFileModel()) return viewport_->CheckNonTextSoFar();
    // FindInRange returns a negative number when nothing is found, so any position of 0 or more
    // means character 1 occurs somewhere in the text.
    return finder_->FindInRange("\x01", 0, control_->TextLength()) >= 0;
}

void EditorView::WarnIfNonText() {
    if (!LooksNonText()) return;
    Port().ShowStatusMessage(readOnly_ ? kNonTextViewerText : kNonTextEditorText, true);
}

std::string EditorView::MenuCaption(int commandId) const {
    // The first module that returns a caption wins. After that the command's own caption is used,
    // and an unknown id gives an empty string.
    for (const auto& module : modules_)
        if (std::optional<std::string> caption = module->MenuCaption(commandId)) return *caption;
    const Command* command = commands_.Find(commandId);
    return command ? command->caption.toStdString() : std::string();
}

bool EditorView::RunCommand(int commandId) { return frame_.RunCommand(commandId); }

bool EditorView::OnKeyFilter(const EditorKeyEvent& event) {
    // Modules are asked in the order they were created, and the first one that handles the key
    // stops the rest from seeing it.
    for (auto& module : modules_)
        if (module->OnKeyFilter(event)) return true;
    return false;
}

void EditorView::OnFocusLost() {
    for (auto& module : modules_) module->OnFocusLost();
}

void EditorView::OnContextMenu(ScreenPoint at) {
    using namespace editor_command;
    QMenu menu(this);
    // A 0 in this list stands for a separator. Commands that are not in the table are skipped, and
    // each item's enabled state is read when the menu is built.
    for (int id : {Undo, 0, Cut, Copy, Paste, 0, SelectAll}) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        const Command* command = commands_.Find(id);
        if (!command) continue;
        QAction* action = menu.addAction(command->caption);
        action->setEnabled(command->update().enabled);
        // The menu runs through RunCommand, which means through the frame, like the menu bar and
        // accelerators, rather than calling the command's action directly.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    if (!menu.isEmpty()) menu.exec(QPoint(at.x, at.y));
}

// Both events only schedule an idle update from the frame, so the status and commands are
// refreshed once rather than on every keystroke.
void EditorView::OnModifiedChanged(bool) { frame_.ScheduleIdleUpdate(); }

void EditorView::OnSelectionChanged() { frame_.ScheduleIdleUpdate(); }

}  // namespace quorvane
