/*
 * Builds one QAction per command id on demand, parented to the window, and routes its trigger to
 * whichever owner table answers the id at that moment. owners_ is asked again on every Route, so a
 * change of active pane changes the handler without rebuilding actions. States are refreshed when
 * a menu opens, before shortcuts are matched in this window, and after each command runs.
 */
#include "ui/CommandRouter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace quorvane {

CommandRouter::CommandRouter(QWidget* window, std::function<std::vector<const CommandTable*>()> owners)
    : QObject(window), window_(window), owners_(std::move(owners)) {
    // The filter sees every event of the application; eventFilter narrows it to widgets of this
    // window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool CommandRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
        UpdateStates();
    // Always false: the event goes on to the shortcut system after the refresh.
    return false;
}

const Command* CommandRouter::Route(int id) const {
    for (const CommandTable* table : owners_())
        if (const Command* command = table ? table->Find(id) : nullptr) return command;
    return nullptr;
}

QAction* CommandRouter::Action(int id) {
    if (QAction* existing = actions_.value(id)) return existing;
    const Command* command = Route(id);
    // An id no table knows still gets an action, captioned with its number and disabled at the
    // next UpdateStates.
    auto* action = new QAction(command ? command->caption : QString::number(id), window_);
    if (command) {
        if (keysEnabled_) action->setShortcuts(command->keys);
        action->setStatusTip(command->prompt);
    }
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] {
        CommandContext context;
        // Modifiers are read when the action fires, so Alt held while clicking a menu item or
        // pressing its key reaches the handler.
        Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
        context.altHeld = modifiers & Qt::AltModifier;
        context.shiftHeld = modifiers & Qt::ShiftModifier;
        Execute(id, context);
    });
    window_->addAction(action);
    actions_.insert(id, action);
    return action;
}

void CommandRouter::SetKeysEnabled(bool enabled) {
    if (keysEnabled_ == enabled) return;
    keysEnabled_ = enabled;
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        // Routed again, because the owner of an id may have changed since its action was made.
        const Command* command = Route(it.key());
        it.value()->setShortcuts(enabled && command ? command->keys : QList<QKeySequence>{});
    }
}

void CommandRouter::AddToMenu(QMenu* menu, const std::vector<int>& ids) {
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(Action(id));
    }
    // UniqueConnection keeps repeated calls for the same menu from running UpdateStates more than
    // once per opening.
    connect(menu, &QMenu::aboutToShow, this, &CommandRouter::UpdateStates, Qt::UniqueConnection);
}

void CommandRouter::UpdateStates() {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const Command* command = Route(it.key());
        CommandState state = command ? command->update() : CommandState{false, std::nullopt};
        it.value()->setEnabled(state.enabled);
        it.value()->setCheckable(state.checked.has_value());
        if (state.checked) it.value()->setChecked(*state.checked);
    }
}

bool CommandRouter::Execute(int id, const CommandContext& context) {
    const Command* command = Route(id);
    // A disabled command is refused here too, so a call from a tool bar or test obeys the same
    // state as the menu.
    if (!command || !command->update().enabled) return false;
    command->handler(context);
    // A command may enable others (Previous enables Next): their keys work at once.
    UpdateStates();
    return true;
}

}  // namespace quorvane
