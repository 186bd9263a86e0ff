/*
 * Implements the address bar, a tool bar around an editable folder combo box. The constructor
 * reads its sizes from "MainFrame Settings", loads the folder history into the list, and wires
 * Return and list picks to the execute handler. ApplyComboWidth sets the combo box to the saved
 * width, or when docked in a horizontal row to the room the row's other bars leave, and it runs
 * again after the parent window resizes or relayouts. ShowFolder keeps the list most recent first,
 * SaveHistory writes it back, and the event filter turns file drops into calls to the entered
 * handler.
 */
#include "frame/AddressBar.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>

#include "frame/FolderComboWidth.h"
#include "ui/HistoryComboBehaviour.h"
#include "core/HistoryList.h"
#include "shell/FileClipboard.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

constexpr const char* kMainFrameSettings = "MainFrame Settings";

// A bounded value: out of bounds takes the default, and the store holds a valid value at once.
int ReadValidated(SettingsStore& store, const char* name, int defaultValue, int lowest, int highest) {
    int value = store.ReadSettingInt(kMainFrameSettings, name, defaultValue);
    // Example: a stored width of 2000 is outside 50..1000, so 280 is used and written back.
    if (value < lowest || value > highest) value = defaultValue;
    store.WriteSettingInt(kMainFrameSettings, name, value);
    return value;
}

}  // namespace

AddressBar::AddressBar(SettingsStore& store, int historyCapacity, QWidget* parent)
    : QToolBar(QStringLiteral("Address Bar"), parent), combo_(new QComboBox(this)), historyCapacity_(historyCapacity) {
    setObjectName(QStringLiteral("AddressBar"));
    combo_->setObjectName(QStringLiteral("FolderCombo"));
    HistoryComboBehaviour::Attach(combo_);
    comboWidth_ = ReadValidated(store, "nFolderComboWidth", kDefaultComboWidth, 50, 1000);
    int comboHeight = ReadValidated(store, "nFolderComboHeight", kDefaultComboHeight, 50, 600);
    int rowHeight = std::max(1, combo_->fontMetrics().height() + 4);
    // The pixel height becomes a count of rows: with height 180, a combo hint of 24 and a row of
    // 18, (180 - 24) / 18 gives 8 visible items, and never fewer than 1.
    combo_->setMaxVisibleItems(std::max(1, (comboHeight - combo_->sizeHint().height()) / rowHeight));
    addWidget(combo_);
    setAcceptDrops(true);
    // Filtering both the bar and its line edit lets HandleDrop see drags over either of them.
    installEventFilter(this);
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
    // The saved width holds until ApplyComboWidth first finds the bar docked in a row.
    combo_->setFixedWidth(comboWidth_);
    // The row changes with the window's size and with the bars around this one.
    if (parent) parent->installEventFilter(this);
    connect(this, &QToolBar::orientationChanged, this, &AddressBar::ApplyComboWidth);
    connect(this, &QToolBar::topLevelChanged, this, &AddressBar::ApplyComboWidth);

    HistoryList history;
    history.Load(store, historyCapacity_, kFolderComboHistorySection);
    HistoryComboBehaviour::FillCombo(combo_, history, historyCapacity_);

    auto execute = [this] {
        // The handler may be unset, in which case Return does nothing.
        if (onExecute_) onExecute_();
    };
    connect(combo_->lineEdit(), &QLineEdit::returnPressed, this, execute);
    // A pick from the drop-down list runs once the list has closed.
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this, execute] { QTimer::singleShot(0, this, execute); });
}

void AddressBar::AddButtons(const std::vector<QAction*>& buttons) {
    addSeparator();
    for (QAction* button : buttons) {
        if (button)
            addAction(button);
        else
            addSeparator();
    }
    // The new buttons take room in the row, so the combo width is worked out again.
    ApplyComboWidth();
}

// The combo box is resized only when its width changes, so the bar's own relayout does not come back here.
void AddressBar::ApplyComboWidth() {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // Only a visible, non-floating, horizontal bar inside a main window takes the row's leftover
    // width; otherwise the saved width applies.
    bool docked = window && !isFloating() && orientation() == Qt::Horizontal && isVisible();
    int width = docked ? DockedComboWidth() : comboWidth_;
    // The width is fixed again even when it matches but the minimum differs, since setFixedWidth
    // sets both.
    if (width != combo_->width() || combo_->minimumWidth() != width) combo_->setFixedWidth(width);
}

int AddressBar::DockedComboWidth() const {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // Called only when ApplyComboWidth found a main window, so window is not null; the const_cast
    // is needed because toolBarArea takes a non-const pointer.
    Qt::ToolBarArea area = window->toolBarArea(const_cast<AddressBar*>(this));
    std::vector<int> others;
    for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar == this || !bar->isVisible() || bar->isFloating() || window->toolBarArea(bar) != area) continue;
        // Their wanted widths: a neighbour squeezed for the moment gets its room back.
        if (bar->geometry().top() == geometry().top()) others.push_back(bar->sizeHint().width());
    }
    // The bar's hint minus the combo's fixed width is the room its separator, buttons and margins
    // need.
    int ownButtonsAndBorders = sizeHint().width() - combo_->minimumWidth();
    return DockedFolderComboWidth(window->width(), others, ownButtonsAndBorders);
}

QLineEdit* AddressBar::Edit() const { return combo_->lineEdit(); }

void AddressBar::SetText(const std::string& text) { combo_->setEditText(QStringFromBytes(text)); }

std::string AddressBar::Text() const { return HistoryComboBehaviour::EditText(combo_); }

std::string AddressBar::EntryAt(int index) const {
    QVariant bytes = combo_->itemData(index, HistoryComboBehaviour::kBytesRole);
    // An entry with raw bytes in kBytesRole returns those exact bytes; otherwise the item text is
    // returned as UTF-8.
    return bytes.isValid() ? bytes.toByteArray().toStdString() : combo_->itemText(index).toUtf8().toStdString();
}

std::vector<std::string> AddressBar::Entries() const {
    std::vector<std::string> entries;
    for (int index = 0; index < combo_->count(); ++index) entries.push_back(EntryAt(index));
    return entries;
}

void AddressBar::ShowFolder(const std::string& text, const std::string* fileSystemPath) {
    if (fileSystemPath) {
        // Walking backwards keeps removals from shifting indexes not yet checked, so every
        // duplicate of the path goes.
        for (int index = combo_->count() - 1; index >= 0; --index)
            if (EntryAt(index) == *fileSystemPath) combo_->removeItem(index);
        combo_->insertItem(0, QStringFromBytes(*fileSystemPath));
        // The exact bytes are stored beside the display text, so EntryAt returns the path
        // unchanged.
        combo_->setItemData(0, QByteArray(fileSystemPath->data(), qsizetype(fileSystemPath->size())),
                            HistoryComboBehaviour::kBytesRole);
        while (combo_->count() > historyCapacity_) combo_->removeItem(combo_->count() - 1);
    }
    SetText(text);
}

void AddressBar::SaveHistory(SettingsStore& store) const {
    HistoryList history;
    std::vector<std::string> entries = Entries();
    // Entries are handed to the history from the last one to the first, so the list's first entry
    // is added last.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) history.Add(historyCapacity_, *entry);
    history.Save(store, historyCapacity_, kFolderComboHistorySection);
}

void AddressBar::FocusEdit() {
    combo_->setFocus(Qt::ShortcutFocusReason);
    combo_->lineEdit()->selectAll();
}

bool AddressBar::FocusCombo() {
    // A hidden bar takes no focus, and the caller learns this from the false result.
    if (!isVisible()) return false;
    FocusEdit();
    return true;
}

bool AddressBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, &AddressBar::ApplyComboWidth);
        // Events of the parent window are only observed, never consumed.
        return false;
    }
    if (HandleDrop(event)) return true;
    return QToolBar::eventFilter(watched, event);
}

bool AddressBar::HandleDrop(QEvent* event) {
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    FileListData files = FileClipboard::Read(drop->mimeData());
    if (files.paths.empty()) return false;  // plain text still drops into the edit field
    // Accepting the enter and move events is what allows the drop to arrive.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop && onEntered_) {
        // Only the first dropped path is used, and the handler's answer is not checked here.
        SetText(files.paths.front());
        onEntered_(files.paths.front());
    }
    return true;
}

}  // namespace quorvane
