// The pane's navigation commands and keys: parent, root, desktop, previous
// and next, the special folders, Same folder, mirror browsing, Find target,
// the bookmarks, opening items, and the keys that move between the panes.
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>

#include "ui/CommandIds.h"
#include "panes/PaneCaptionStrip.h"
#include "panes/PaneListModel.h"
#include "panes/PaneView.h"

namespace quorvane {
namespace {

// A special-folder row: id, caption, key (an empty combination for none) and the folder to open.
struct SpecialFolderCommand {
    int id;
    const char* caption;
    QKeyCombination key;
    SpecialFolder folder;
};

const SpecialFolderCommand kSpecialFolderCommands[] = {
    {command::SpecialNetwork, "Networ&k", Qt::CTRL | Qt::Key_N, SpecialFolder::Network},
    {command::SpecialDocuments, "Docu&ments", Qt::CTRL | Qt::Key_K, SpecialFolder::Documents},
    {command::SpecialControlPanel, "&Control Panel", {}, SpecialFolder::ControlPanel},
    {command::SpecialPrinters, "Pr&inters", {}, SpecialFolder::Printers},
    {command::SpecialRecycleBin, "Rec&ycle bin", {}, SpecialFolder::RecycleBin},
    {command::SpecialStartMenu, "&Start menu", {}, SpecialFolder::StartMenu},
    {command::SpecialStartupMenu, "S&tartup menu", {}, SpecialFolder::StartupMenu},
};

// A key and the same key with Alt (the inactive pane).
QList<QKeySequence> WithAlt(QKeyCombination key) {
    // The second sequence adds Alt to the key's own modifiers, so Ctrl+Backspace also gives
    // Ctrl+Alt+Backspace. It is used by the commands whose handlers resolve their pane through
    // TargetPane.
    return {QKeySequence(key), QKeySequence(key.keyboardModifiers() | Qt::AltModifier | key.key())};
}

// Only Alt decides the target here; the second field is always false for keys handled in this
// file.
CommandContext ContextOf(const QKeyEvent* key) { return CommandContext{(key->modifiers() & Qt::AltModifier) != 0, false}; }

}  // namespace

// Alt picks the other pane only when one is set; without one it falls back to this pane. Every
// call, even one that returns this pane, records the chosen pane as the mirror's source, which is
// why handlers call it before acting.
PaneView& PaneView::TargetPane(const CommandContext& context) {
    PaneView& target = context.altHeld && other_ ? *other_ : *this;
    pane_->Navigator().Shared().mirror.SetSourcePane(&target.Logic());
    return target;
}

void PaneView::BuildNavigationCommands() {
    // Whatever reads a folder into this pane (the other pane's mirror, Same folder) shows in the caption.
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] { UpdateCaption(); });
    // A double click on the caption strip is the Parent command.
    connect(caption_, &PaneCaptionStrip::doubleClicked, this, [this] { TargetPane({}).Logic().Navigator().GoToParent(); });
    // The state callbacks below hold this reference and read this pane's navigator, even when Alt
    // sends the action elsewhere.
    PaneNavigator& navigator = pane_->Navigator();
    commands_.Add({command::ParentFolder, QStringLiteral("&Parent"), WithAlt(Qt::Key_Backspace),
                   QStringLiteral("Go to the parent folder"),
                   [this](const CommandContext& context) { TargetPane(context).Logic().Navigator().GoToParent(); },
                   [&navigator] { return CommandState{navigator.CanGoToParent(), std::nullopt}; }});
    commands_.Add({command::GoRoot, QStringLiteral("&Root"), WithAlt(Qt::SHIFT | Qt::Key_Backspace),
                   QStringLiteral("Go to the root folder of the drive"),
                   [this](const CommandContext& context) { TargetPane(context).Logic().Navigator().GoToRoot(); },
                   [&navigator] { return CommandState{navigator.CanGoToRoot(), std::nullopt}; }});
    commands_.Add({command::GoDesktop, QStringLiteral("&Desktop"), WithAlt(Qt::CTRL | Qt::Key_Backspace),
                   QStringLiteral("Go to the desktop"),
                   [this](const CommandContext& context) { TargetPane(context).Logic().Navigator().GoToDesktop(); },
                   [&navigator] { return CommandState{navigator.CanGoToDesktop(), std::nullopt}; }});
    commands_.Add({command::GoPrevious, QStringLiteral("Pr&evious"), {QKeySequence(Qt::ALT | Qt::Key_Left)},
                   QStringLiteral("Go back to the previous folder"),
                   [this, &navigator](const CommandContext&) {
                       // Called only so this pane becomes the mirror source. Previous and Next
                       // always walk this pane's own history, and they have no Alt variant.
                       TargetPane({});
                       navigator.GoToPrevious();
                   },
                   [&navigator] { return CommandState{navigator.HasPrevious(), std::nullopt}; }});
    commands_.Add({command::GoNext, QStringLiteral("&Next"), {QKeySequence(Qt::ALT | Qt::Key_Right)},
                   QStringLiteral("Go forward to the next folder"),
                   [this, &navigator](const CommandContext&) {
                       TargetPane({});
                       navigator.GoToNext();
                   },
                   [&navigator] { return CommandState{navigator.HasNext(), std::nullopt}; }});
    commands_.Add({command::SameFolder, QStringLiteral("Same &folder"), WithAlt(Qt::CTRL | Qt::Key_I),
                   QStringLiteral("Show the folder of the pane in the other pane (Alt: the other way round)"),
                   [this](const CommandContext& context) {
                       PaneView& target = TargetPane(context);
                       // Without Alt the target is this pane and its folder goes to the other
                       // pane. With Alt it is the reverse. With no other pane, other is null and
                       // nothing happens.
                       PaneView* other = &target == this ? other_ : this;
                       if (other) target.Logic().Navigator().ShowFolderIn(other->Logic());
                   },
                   [this] { return CommandState{other_ != nullptr, std::nullopt}; }});
    commands_.Add({command::MirrorBrowsing, QStringLiteral("&Mirror browsing"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                   QStringLiteral("The other pane follows the moves of this one"),
                   [&navigator](const CommandContext&) { navigator.ToggleMirror(); },
                   [&navigator] { return CommandState{navigator.CanToggleMirror(), navigator.Shared().mirror.IsOn()}; }});
    commands_.Add({command::FindTarget, QStringLiteral("&Find target"), WithAlt(Qt::CTRL | Qt::Key_L),
                   QStringLiteral("Show the target of the focused link"),
                   [this](const CommandContext& context) { TargetPane(context).Logic().Navigator().FindTarget(); },
                   [&navigator] { return CommandState{navigator.CanFindTarget(), std::nullopt}; }});
    commands_.Add({command::OpenItem, QStringLiteral("&Open"), {}, QStringLiteral("Open the selected item"),
                   [this](const CommandContext& context) { OpenItem(true, context); }});
    BuildSpecialFolderCommands();
    BuildBookmarkCommands();
}

void PaneView::BuildSpecialFolderCommands() {
    for (const SpecialFolderCommand& special : kSpecialFolderCommands) {
        SpecialFolder folder = special.folder;
        QList<QKeySequence> keys;
        // Rows given {} skip the key pair. Of the seven rows, only Network and Documents get keys,
        // each with its Alt variant.
        if (special.key.key() != Qt::Key_unknown && special.key.toCombined() != 0) keys = WithAlt(special.key);
        commands_.Add({special.id, QString::fromUtf8(special.caption), keys, QStringLiteral("Go to a special folder"),
                       [this, folder](const CommandContext& context) {
                           TargetPane(context).Logic().Navigator().OpenSpecialFolder(folder);
                       }});
    }
}

void PaneView::BuildBookmarkCommands() {
    const Bookmarks& bookmarks = pane_->Navigator().Shared().bookmarks;
    // For index 3, Ctrl+3 goes to the bookmark, Ctrl+Alt+3 does so in the other pane, and
    // Ctrl+Shift+3 sets it.
    for (int index = 0; index < Bookmarks::kCount; ++index) {
        Qt::Key digit = static_cast<Qt::Key>(Qt::Key_0 + index);
        // The caption is read from the bookmarks once, when the command is built.
        commands_.Add({command::GoToBookmark0 + index, QString::fromStdString(bookmarks.MenuText(index)),
                       WithAlt(Qt::CTRL | digit), QStringLiteral("Go to the bookmarked folder"),
                       [this, index](const CommandContext& context) {
                           TargetPane(context).Logic().Navigator().GoToBookmark(index);
                       },
                       [&bookmarks, index] { return CommandState{bookmarks.IsSet(index), std::nullopt}; }});
        commands_.Add({command::SetBookmark0 + index, QStringLiteral("Set bookmark %1").arg(index),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | digit)}, QStringLiteral("Bookmark the folder of the pane"),
                       [this, index](const CommandContext&) { pane_->Navigator().SetBookmark(index); }});
    }
}

void PaneView::OpenItem(bool fromReturn, const CommandContext& context) {
    // TargetPane is resolved first. The item is taken from this pane's navigator, and a folder
    // opens in the target.
    Pane& target = TargetPane(context).Logic();
    pane_->Navigator().OpenItem(fromReturn, target);
}

void PaneView::ActivateOtherPane() {
    // Focus moves to the other pane's current view with the tab reason; with no other pane,
    // nothing happens.
    if (other_) other_->CurrentView()->setFocus(Qt::TabFocusReason);
}

bool PaneView::HandleNavigationKey(QKeyEvent* key) {
    // Modifiers other than Shift, Ctrl and Alt, such as keypad or Meta, are masked off and do not
    // affect the checks below.
    Qt::KeyboardModifiers modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Shift or Ctrl with Return leaves the key unhandled. A bare Return opens the item,
            // and with Alt a folder opens in the other pane.
            if (modifiers & ~Qt::KeyboardModifiers(Qt::AltModifier)) return false;
            OpenItem(true, ContextOf(key));
            return true;
        case Qt::Key_Tab:
            // Tab is always handled here, so it never moves focus within the view.
            ActivateOtherPane();
            return true;
        case Qt::Key_Backtab:
            // Shift+Tab tries the address bar first. It falls back to the other pane when no
            // handler is set or the handler returns false.
            if (!addressFocus_ || !addressFocus_()) ActivateOtherPane();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Left and Right switch panes only in Details with no modifiers. In the other styles,
            // or with a modifier, the key goes on to the view.
            if (modifiers != Qt::NoModifier || CurrentViewStyle() != ViewStyle::Details) return false;
            ActivateOtherPane();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Only Alt+Up or Alt+Down is handled: it moves the focus among the selected items,
            // with Up as -1 and Down as +1.
            if (modifiers != Qt::AltModifier) return false;
            pane_->Navigator().MoveFocusAmongSelected(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        default:
            break;
    }
    // Both Ctrl and Shift must be held. Alt may be held as well, and then TargetPane sends the
    // drive to the other pane.
    bool ctrlShift = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrlShift && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
        // Qt's letter keys are consecutive, so Ctrl+Shift+D gives 'A' + 3 = 'D'.
        char letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
        TargetPane(ContextOf(key)).Logic().Navigator().BrowseToDrive(letter);
        return true;
    }
    return false;
}

}  // namespace quorvane
