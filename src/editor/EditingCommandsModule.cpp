/*
 * Registers the editor window's editing, navigation and appearance commands in a CommandTable.
 * Each command has its menu text, shortcuts, status text and action, and most also have a state
 * function that gives enabling and checking. Actions go to TextEditing, to the TextControl or to a
 * dialog. Key events pass through EditorKeyFilter before the control. After keys, focus loss, the
 * Overwrite command and Set Bookmark, SyncViewState copies the filter's overwrite and Ctrl state
 * and the bookmark into the view.
 */
#include "editor/EditingCommandsModule.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <ctime>

#include "editor/EditorColorDialog.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorView.h"
#include "editor/NumberPromptDialog.h"
#include "editor/QtTextControl.h"
#include "panes/DisplayTexts.h"
#include "ui/CommandTable.h"

namespace quorvane {
namespace {

namespace id = editor_command;

QKeySequence Keys(QKeyCombination combination) { return QKeySequence(combination); }

// Enabled leaves the check state empty, while Checked sets both the enabled and the checked state.
CommandState Enabled(bool enabled) { return CommandState{enabled, std::nullopt}; }
CommandState Checked(bool enabled, bool checked) { return CommandState{enabled, checked}; }

CharFormat CharFormatOfFont(const QFont& font, const CharFormat& previous) {
    CharFormat format = previous;
    // A font with no point size, such as one sized in pixels, falls back to 10 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    // Height is kept in twentieths of a point and rounded: 10 points gives 200 and 10.5 points
    // gives 210.
    format.height = static_cast<int>(points * 20.0 + 0.5);
    // Only weights heavier than Medium count as bold; Medium itself does not.
    format.bold = font.weight() > QFont::Medium;
    format.italic = font.italic();
    format.underline = font.underline();
    format.pitchAndFamily = font.fixedPitch() ? 1 : 2;
    // The family name is cut to kMaxFaceNameCharacters characters. Fields not set here keep their
    // values from previous.
    format.faceName = font.family().left(static_cast<int>(kMaxFaceNameCharacters)).toStdString();
    return format;
}

// Uses the same byte order as QColorOfColorref, with red in the low byte.
QColor QColorOf(Colorref colorref) {
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

}  // namespace

// keyFilter_ is given editing_, which is already built because members are initialised in
// declaration order. Its callback runs an AutoText block command by number, so number 3 runs
// AutoTextBlock0 + 3 = 34093.
EditingCommandsModule::EditingCommandsModule(EditorView& view)
    : view_(view),
      editing_(view.Control(), view.Settings(), view.Port()),
      keyFilter_(view.Control(), editing_, view.Settings(),
                 [&view](int number) { view.RunCommand(id::AutoTextBlock0 + number); }) {}

bool EditingCommandsModule::EditorMode() const { return !view_.IsReadOnly(); }

void EditingCommandsModule::AddCommands(CommandTable& commands) {
    AddClipboardCommands(commands);
    AddEditCommands(commands);
    AddNavigationCommands(commands);
    AddLookCommands(commands);
}

void EditingCommandsModule::AddClipboardCommands(CommandTable& commands) {
    TextControl& control = view_.Control();
    // Undo is enabled by CanUndo alone, so read-only mode does not disable it.
    commands.Add({id::Undo, "&Undo\tCtrl+Z", {Keys(Qt::CTRL | Qt::Key_Z)}, "Undo the last action",
                  [&control](const CommandContext&) { control.Undo(); },
                  [&control] { return Enabled(control.CanUndo()); }});
    commands.Add({id::SelectAll, "&Select All\tCtrl+A", {Keys(Qt::CTRL | Qt::Key_A)}, "Select the entire text",
                  [&control](const CommandContext&) { control.SelectAll(); }});
    commands.Add({id::Cut, "Cu&t\tCtrl+X", {Keys(Qt::CTRL | Qt::Key_X)}, "Cut the selection to the clipboard",
                  [&control](const CommandContext&) { control.Cut(); },
                  [this, &control] { return Enabled(EditorMode() && !control.GetSelection().Empty()); }});
    commands.Add({id::Copy, "&Copy\tCtrl+C", {Keys(Qt::CTRL | Qt::Key_C)},
                  "Copy the selection (or the current line) to the clipboard",
                  [this](const CommandContext&) { editing_.CopySelectionOrLine(); }});
    commands.Add({id::Paste, "&Paste\tCtrl+V", {Keys(Qt::CTRL | Qt::Key_V)}, "Paste text from the clipboard",
                  [&control](const CommandContext&) { control.Paste(); },
                  [this, &control] { return Enabled(EditorMode() && control.CanPaste()); }});
}

void EditingCommandsModule::AddEditCommands(CommandTable& commands) {
    TextControl& control = view_.Control();
    commands.Add({id::Overwrite, "&Overwrite\tIns", {Keys(Qt::Key_Insert)}, "Toggle insert/overwrite mode",
                  [this, &control](const CommandContext&) {
                      // What the Insert key does to both. A synthetic key press
                      // would reach this command again through its shortcut.
                      keyFilter_.OnKey({EditorKey::Insert});
                      // The control's mode flips only when the control is writable, while the
                      // filter's indicator above is updated either way. SyncViewState then shows
                      // that indicator, and the check mark reads it back from the view.
                      if (!control.IsReadOnly()) control.SetOverwriteMode(!control.IsOverwriteMode());
                      SyncViewState();
                  },
                  [this] { return Checked(EditorMode(), view_.OverwriteIndicator()); }});
    commands.Add({id::DeleteLine, "Delete &Line\tCtrl+L", {Keys(Qt::CTRL | Qt::Key_L)}, "Delete the current line",
                  [this](const CommandContext&) { editing_.DeleteLine(); },
                  [this] { return Enabled(EditorMode()); }});
    commands.Add({id::InsertDateTime, "&Insert date/time", {}, "Insert the current date and time",
                  [this](const CommandContext&) { InsertDateTime(); }, [this] { return Enabled(EditorMode()); }});
    commands.Add({id::MatchBrace,
                  "&Match Brace\tCtrl+B",
                  {Keys(Qt::CTRL | Qt::Key_B), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
                   Keys(Qt::CTRL | Qt::Key_BracketRight)},
                  "Jump to the matching brace (with Shift: select up to it)",
                  [this](const CommandContext&) {
                      // Shift is read when the command runs, so Ctrl+Shift+B, or a menu click with
                      // Shift held, extends the selection up to the brace.
                      editing_.MatchBrace(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
                  },
                  [&control] { return Enabled(!control.GetSelection().Empty()); }});
    commands.Add({id::AutoIndent, "&Auto indent\tF7", {Keys(Qt::Key_F7)}, "Toggle auto indent",
                  [this](const CommandContext&) { editing_.ToggleAutoIndent(); },
                  [this] { return Checked(EditorMode(), view_.Settings().bAutoFill); }});
    commands.Add({id::IndentIncrease, "&Increase\tAlt+Right", {Keys(Qt::ALT | Qt::Key_Right)}, "Indent the selected lines",
                  [this](const CommandContext&) { editing_.IndentSelectedLines(true); },
                  [this] { return Enabled(EditorMode()); }});
    commands.Add({id::IndentDecrease, "&Decrease\tAlt+Left", {Keys(Qt::ALT | Qt::Key_Left)}, "Outdent the selected lines",
                  [this](const CommandContext&) { editing_.IndentSelectedLines(false); },
                  [this] { return Enabled(EditorMode()); }});
}

void EditingCommandsModule::AddNavigationCommands(CommandTable& commands) {
    commands.Add({id::GotoLine, "&Goto Line...\tCtrl+G", {Keys(Qt::CTRL | Qt::Key_G)}, "Jump to the start of a line",
                  [this](const CommandContext&) { GotoLine(); }});
    commands.Add({id::SetBookmark, "Set &Bookmark\tCtrl+F8", {Keys(Qt::CTRL | Qt::Key_F8)}, "Remember the cursor position",
                  [this](const CommandContext&) {
                      editing_.SetBookmark();
                      SyncViewState();
                  }});
    commands.Add({id::GotoBookmark, "Goto bookmar&k\tF8", {Keys(Qt::Key_F8)}, "Return to the bookmark",
                  [this](const CommandContext&) { editing_.GotoBookmark(); }});
}

void EditingCommandsModule::AddLookCommands(CommandTable& commands) {
    commands.Add({id::SetFont, "Set &Font...", {}, "Choose the editor font",
                  [this](const CommandContext&) { SetFont(); }});
    commands.Add({id::TabWidth, "&Tab width...", {}, "Set the tab stop width",
                  [this](const CommandContext&) { TabWidth(); }});
    commands.Add({id::SetColors, "Set &Colors...", {}, "Choose text and background colours",
                  [this](const CommandContext&) { SetColors(); }});
    commands.Add({id::WordWrap, "&Word Wrap\tF2", {Keys(Qt::Key_F2)}, "Toggle word wrap",
                  [this](const CommandContext&) { editing_.ToggleWordWrap(); },
                  [this] { return Checked(true, view_.Settings().bWordWrap); }});
}

// Word wrap and colours are set once the view exists. Colours depend on IsReadOnly, so they are
// applied again after each load.
void EditingCommandsModule::OnViewCreated() {
    editing_.ApplyWordWrap();
    editing_.ApplyColors(view_.IsReadOnly());
}

void EditingCommandsModule::AfterTextLoaded() {
    editing_.ApplyColors(view_.IsReadOnly());
}

bool EditingCommandsModule::OnKeyFilter(const EditorKeyEvent& event) {
    // The view state is synced after every key, whether or not the filter swallows it.
    const bool swallowed = keyFilter_.OnKey(event);
    SyncViewState();
    return swallowed;
}

void EditingCommandsModule::OnFocusLost() {
    keyFilter_.OnFocusLost();
    SyncViewState();
}

void EditingCommandsModule::SyncViewState() {
    view_.SetOverwriteIndicator(keyFilter_.OverwriteIndicator());
    view_.SetCtrlHeld(keyFilter_.CtrlHeld());
    view_.SetBookmarkPosition(editing_.Bookmark());
}

void EditingCommandsModule::GotoLine() {
    TextControl& control = view_.Control();
    // With fewer than two lines there is nowhere to jump, so no prompt is shown.
    if (control.LineCount() < 2) return;
    // The prompt starts at the current line and is limited to 1..LineCount; an empty result
    // changes nothing.
    const std::optional<int> line = NumberPromptDialog::Ask(&view_, QStringLiteral("Enter Line Number"),
                                                             editing_.CurrentLineNumber(), 1, control.LineCount());
    if (line) editing_.GotoLine(*line);
}

void EditingCommandsModule::TabWidth() {
    // The prompt starts from the stored width and accepts only kMinTabWidth..kMaxTabWidth.
    const std::optional<int> width = NumberPromptDialog::Ask(&view_, QStringLiteral("Enter new Tab Width"),
                                                              view_.Settings().bTabWidth, kMinTabWidth, kMaxTabWidth);
    if (width) editing_.ApplyTabWidth(*width);
}

void EditingCommandsModule::SetFont() {
    bool ok = false;
    const CharFormat current = view_.Settings().charFormat;
    // The dialog starts from the current format's font; on OK the chosen font is merged into that
    // format.
    const QFont chosen = QFontDialog::getFont(&ok, QtTextControl::FontOf(current), &view_, QString(),
                                              QFontDialog::DontUseNativeDialog);
    if (ok) editing_.ApplyCharFormat(CharFormatOfFont(chosen, current));
}

void EditingCommandsModule::SetColors() {
    EditorSettings& settings = view_.Settings();
    TextControl& control = view_.Control();
    // The system text and window colours are what the two Auto entries show and what the preview
    // uses for them.
    EditorColorDialog dialog(&view_, {settings.nForeColor, settings.nBackColor, settings.bOverrideROColors},
                              QColorOf(control.SystemColor(SystemColorRole::WindowText)),
                              QColorOf(control.SystemColor(SystemColorRole::Window)),
                              QtTextControl::FontOf(settings.charFormat));
    // A cancelled dialog leaves the settings unchanged; on OK all three fields are written before
    // the colours are applied again.
    if (dialog.exec() != QDialog::Accepted) return;
    const ColorScheme scheme = dialog.Scheme();
    settings.nForeColor = scheme.foreground;
    settings.nBackColor = scheme.background;
    settings.bOverrideROColors = scheme.overrideReadOnly;
    editing_.ApplyColors(view_.IsReadOnly());
}

// In the form of the panes' date column, seconds included.
void EditingCommandsModule::InsertDateTime() {
    view_.Control().ReplaceSelection(DateTimeText(std::time(nullptr)), true);
}

}  // namespace quorvane
