/*
 * Lets the address bar double as a command line. Text starting with ">" or "$" after leading
 * spaces goes to a CommandRunner, together with macro values taken from both panes and the focused
 * item. Any other text is opened as an address, through ExpandEnvironmentStrings when
 * HasPercentPair holds. The class registers four commands and filters key events on the combo box
 * and its edit field. There it handles Return, Ctrl+Return, Tab, Escape and Ctrl+arrows before the
 * widgets do, and it also swallows the releases of those keys.
 */
#include "frame/AddressCommandLine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "fileops/CopiedNames.h"
#include "frame/AddressBar.h"
#include "frame/EnvironmentStrings.h"
#include "frame/MainFrame.h"
#include "ui/CommandIds.h"
#include "ui/HistoryPickerDialog.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

std::string FolderPathOf(PaneView& view) {
    const PaneFolder* folder = view.Logic().Folder();
    // A pane without a folder gives an empty path in the macros.
    return folder ? folder->Path() : std::string();
}

bool IsCommandText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Leading spaces are skipped: "  > ls" is command text, while all-space text is not.
    return first != std::string::npos && (text[first] == '>' || text[first] == '$');
}

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

// A name that the command line reads as one word as it stands.
bool NeedsNoQuotes(const std::string& name) {
    // Example: "notes.txt" needs no quotes; "my file", "-x" and the empty name do.
    return !name.empty() && name.front() != '-' &&
           name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.+,@:") ==
               std::string::npos;
}

}  // namespace

AddressCommandLine::AddressCommandLine(MainFrame& frame, SettingsStore& store, const GeneralSettings& general,
                                       std::unique_ptr<ProgramStarter> starter)
    : frame_(frame), general_(general), starter_(std::move(starter)) {
    // The runner is given *starter_, so starter_ must already hold the moved-in starter at this
    // point.
    runner_ = std::make_unique<CommandRunner>(store, general_, frame_.Port(), *starter_);
    Bar().SetExecuteHandler([this] { ExecuteAddressText(); });
    // Both widgets are filtered, since key presses can reach either one.
    Bar().Combo()->installEventFilter(this);
    Bar().Edit()->installEventFilter(this);
}

AddressCommandLine::~AddressCommandLine() = default;

AddressBar& AddressCommandLine::Bar() const { return frame_.Address(); }

void AddressCommandLine::AddTo(CommandTable& commands) {
    commands.AddPlain(command::RunCommand, "&Run Command", {}, "Type a program and its arguments to run",
                      [this] { StartCommand("> "); });
    commands.AddPlain(command::DosCommand, "DOS &Command", {QKeySequence(Qt::Key_F10)},
                      "Type a command for the shell, run in a terminal window", [this] { StartCommand("$ "); });
    commands.AddPlain(command::RunHistory, "Run &History...", {QKeySequence(Qt::CTRL | Qt::Key_F10)},
                      "Pick a command from the command history", [this] { PickFromHistory(); });
    commands.AddPlain(command::RepeatCommand, "R&epeat command", {QKeySequence(Qt::ALT | Qt::Key_F10)},
                      "Run the most recent command again", [this] { runner_->RepeatCommand(Macros()); });
}

MacroValues AddressCommandLine::Macros() const {
    MacroValues values{FolderPathOf(frame_.PaneAt(0)), FolderPathOf(frame_.PaneAt(1)),
                       FolderPathOf(frame_.ActivePane()), FolderPathOf(frame_.InactivePane()), std::nullopt};
    const PaneList& list = frame_.ActivePane().Logic().List();
    // With no focused item the index is negative and focusedName stays empty.
    if (list.Focused() >= 0) values.focusedName = list.At(list.Focused())->name;
    return values;
}

void AddressCommandLine::ExecuteAddressText() {
    std::string typed = Bar().Text();
    // Example: for "   cd" the first non-space is at 3, so 3 characters go; for all spaces npos is
    // capped at the size, so the text becomes empty.
    typed.erase(0, std::min(typed.find_first_not_of(' '), typed.size()));
    if (typed.empty()) {
        FocusActivePane();
        return;
    }
    bool done = false;
    if (typed.front() == '>' || typed.front() == '$') {
        done = runner_->RunCommandLine(typed, Macros());
    } else {
        // A failed open puts back the text as typed, before any expansion.
        done = frame_.OpenAddressText(HasPercentPair(typed) ? ExpandEnvironmentStrings(typed, false) : typed);
        if (!done) Bar().SetText(typed);
    }
    if (done) {
        FocusActivePane();
        return;
    }
    // Failed: the whole text selected, to be retyped.
    Bar().Combo()->setFocus(Qt::OtherFocusReason);
    Bar().Edit()->selectAll();
}

void AddressCommandLine::StartCommand(const char* prefix) {
    Bar().setVisible(true);
    Bar().SetText(prefix);
    // The caret goes after the prefix so typing continues the command.
    FocusEditWithCaretAtEnd();
    frame_.Port().ShowStatusMessage(kStartPrompt, false);
}

void AddressCommandLine::PickFromHistory() {
    Bar().setVisible(true);
    std::optional<std::string> chosen = HistoryPickerDialog::PickFromHistory(
        kHistoryTitle, runner_->History(), general_.nHistoryItems, frame_.Port(), &frame_);
    if (!chosen) return;
    Bar().SetText(*chosen);
    frame_.activateWindow();  // back from the picker
    FocusEditWithCaretAtEnd();
}

void AddressCommandLine::FocusEditWithCaretAtEnd() {
    Bar().Combo()->setFocus(Qt::ShortcutFocusReason);
    Bar().Edit()->deselect();
    // end(false) moves the caret to the end without selecting anything.
    Bar().Edit()->end(false);
}

void AddressCommandLine::FocusActivePane() { frame_.ActivePane().CurrentView()->setFocus(Qt::OtherFocusReason); }

// In a command the name goes in as one word; typed as a folder it stays as it is.
void AddressCommandLine::InsertFocusedName() {
    std::optional<std::string> name = Macros().focusedName;
    if (!name) return;
    // The name is quoted only inside command text, and only when NeedsNoQuotes rejects it.
    const bool quote = IsCommandText(Bar().Text()) && !NeedsNoQuotes(*name);
    Bar().Edit()->insert(QStringFromBytes(quote ? ShellQuoted(*name) : *name));
}

bool AddressCommandLine::eventFilter(QObject* watched, QEvent* event) {
    // A key press is consumed only when HandleKeyPress returns true; other presses go on to the
    // widget.
    if (event->type() == QEvent::KeyPress) return HandleKeyPress(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease) return IsSwallowedRelease(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool AddressCommandLine::HandleKeyPress(QKeyEvent* key) {
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Return inserts the focused item's name instead of running the text.
            if (ctrl) {
                InsertFocusedName();
                return true;
            }
            // An open list is closed first, so Return runs the text instead of picking from the
            // list.
            Bar().Combo()->hidePopup();
            ExecuteAddressText();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Shift+Tab and Ctrl+Tab go to the folder tree while it shows, else to the pane.
            if ((key->key() == Qt::Key_Backtab || ctrl) && frame_.FocusTreeBar()) return true;
            // Plain Tab, or Shift+Tab and Ctrl+Tab while the tree is not shown, goes to the active
            // pane.
            FocusActivePane();
            return true;
        case Qt::Key_Escape:
            FocusActivePane();
            return true;
        default:
            break;
    }
    if (ctrl && IsArrow(key->key())) {
        // A copy goes to the active pane's view, so the view handles Ctrl+arrows while the focus
        // stays in the bar.
        QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(frame_.ActivePane().CurrentView(), &forwarded);
        return true;
    }
    return false;
}

bool AddressCommandLine::IsSwallowedRelease(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Releases of keys that were handled on press are swallowed as well, so the widgets
            // never see only half of a keystroke.
            return true;
        default:
            return (key->modifiers() & Qt::ControlModifier) && IsArrow(key->key());
    }
}

}  // namespace quorvane
