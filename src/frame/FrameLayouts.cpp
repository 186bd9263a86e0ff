/*
 * Keeps numbered window layouts in slots 1 to kSlots, loaded from and saved to the settings store.
 * Store captures the screen size, the window placement, the splitter position, both panes' view
 * styles, the tree bar's sizes and the dock state. Apply restores the same items in order:
 * geometry first, then maximizing, the splitter, the bar state, the tree bar's sizes and the view
 * styles. Before it does, it asks for confirmation when the screen size differs from the one that
 * was stored.
 */
#include "frame/FrameLayouts.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>

#include "core/SettingEncodings.h"
#include "frame/MainFrame.h"
#include "frame/PaneSplitter.h"
#include "frame/ResizableBarSizes.h"
#include "frame/TreeBar.h"
#include "panes/PaneSettings.h"

namespace quorvane {
namespace {

// A layout keeps a bar's sizes floating first, then docked across, then docked at a side.
std::array<std::int32_t, 6> LayoutOrder(const BarSizes& sizes) {
    // For example, floating 300x400 comes first in the array as {300, 400, ...}.
    return {sizes.floating.cx, sizes.floating.cy, sizes.horizontal.cx, sizes.horizontal.cy, sizes.vertical.cx,
            sizes.vertical.cy};
}

BarSizes FromLayoutOrder(const std::array<std::int32_t, 6>& numbers) {
    // This undoes LayoutOrder: BarSizes takes the sizes in the order horizontal, vertical,
    // floating.
    return {{numbers[2], numbers[3]}, {numbers[4], numbers[5]}, {numbers[0], numbers[1]}};
}

QSize ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, QSize() gives -1 by -1, which no real screen matches in Apply.
    return screen ? screen->geometry().size() : QSize();
}

Bytes ToBytes(const QByteArray& data) { return Bytes(data.begin(), data.end()); }

QByteArray ToByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::optional<std::string> AskLayoutName(QWidget* parent, const std::string& prefill) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Quorvane"));
    dialog.setLabelText(QStringLiteral("Layout name ?"));
    dialog.setTextValue(QString::fromStdString(prefill));
    // The line edit's length limit keeps a typed name within what a record stores.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(int(LayoutRecord::kMaxNameCharacters));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::string name = dialog.textValue().toStdString();
    // Both a cancelled dialog and an empty name give nullopt, and the caller then stores nothing.
    if (name.empty()) return std::nullopt;
    return LayoutName(name);
}

}  // namespace

void FrameLayouts::Load(SettingsStore& store) {
    // Slot numbers start at 1, while the array index starts at 0.
    for (int slot = 1; slot <= kSlots; ++slot) slots_[slot - 1] = LayoutRecord::Load(store, slot);
}

void FrameLayouts::Save(SettingsStore& store) const {
    // Empty slots are not written.
    for (int slot = 1; slot <= kSlots; ++slot)
        if (slots_[slot - 1]) slots_[slot - 1]->Save(store, slot);
}

void FrameLayouts::Define(int slot) {
    const std::optional<LayoutRecord>& current = Slot(slot);
    // An empty or undefined slot 3 offers "Layout 3".
    std::string prefill = current && !current->name.empty() ? current->name : "Layout " + std::to_string(slot);
    std::optional<std::string> name = AskLayoutName(&frame_, prefill);
    if (!name) return;
    Store(slot, *name);
    frame_.Port().ShowStatusMessage("Layout stored ok.", false);
}

void FrameLayouts::Store(int slot, const std::string& name) {
    LayoutRecord record;
    record.name = LayoutName(name);
    QSize screen = ScreenSize();
    record.screenWidth = screen.width();
    record.screenHeight = screen.height();
    record.firstPaneSize = frame_.Splitter().FirstPaneSize();
    record.leftViewMode = static_cast<int>(frame_.PaneAt(0).CurrentViewStyle());
    record.rightViewMode = static_cast<int>(frame_.PaneAt(1).CurrentViewStyle());
    // While the window is maximized, normalGeometry holds the restored rectangle; when it is
    // invalid, the current geometry is used instead.
    QRect normal = frame_.normalGeometry().isValid() ? frame_.normalGeometry() : frame_.geometry();
    record.placement.left = normal.left();
    record.placement.top = normal.top();
    // QRect's right() is left+width-1, so adding 1 makes the edge exclusive: left 100 with width
    // 800 stores right as 900.
    record.placement.right = normal.right() + 1;
    record.placement.bottom = normal.bottom() + 1;
    record.placement.showCommand = frame_.isMaximized() ? LayoutRecord::kShowMaximized : 1;
    if (ResizableBarSizes* tree = frame_.ResizableBar(TreeBar::kBarId)) record.treeBarSizes = LayoutOrder(tree->Sizes());
    record.dockState = ToBytes(frame_.BarState());
    slots_[slot - 1] = std::move(record);
}

void FrameLayouts::Apply(int slot) {
    const std::optional<LayoutRecord>& record = Slot(slot);
    if (!record) return;
    QSize screen = ScreenSize();
    // A size mismatch goes ahead only on an explicit Yes; No and any other answer leave the window
    // unchanged.
    if (screen.width() != record->screenWidth || screen.height() != record->screenHeight) {
        Question question;
        question.title = "Quorvane";
        question.text =
            "This layout was not defined at current screen resolution.\nApplying it may have suboptimal results; "
            "Continue anyway?";
        question.icon = QuestionIcon::Warning;
        question.buttons = {Answer::Yes, Answer::No};
        question.defaultButton = Answer::No;
        if (frame_.Port().Ask(question) != Answer::Yes) return;
    }
    const WindowPlacementRecord& placement = record->placement;
    // When WindowGeometryOf yields nothing for the stored edges, the window keeps its place.
    if (std::optional<WindowGeometry> normal =
            WindowGeometryOf(placement.left, placement.top, placement.right, placement.bottom)) {
        // Calling showNormal before setGeometry applies the rectangle to the normal window;
        // maximizing, if stored, follows afterwards.
        frame_.showNormal();
        frame_.setGeometry(normal->x, normal->y, normal->width, normal->height);
    }
    if (placement.showCommand == LayoutRecord::kShowMaximized) frame_.showMaximized();
    // The splitter never gets less than the minimum pane size.
    frame_.Splitter().SetFirstPaneSize(std::max(record->firstPaneSize, PaneSplitter::kMinimumPaneSize));
    frame_.RestoreBarState(ToByteArray(record->dockState));
    if (ResizableBarSizes* tree = frame_.ResizableBar(TreeBar::kBarId))
        tree->SetSizes(FromLayoutOrder(record->treeBarSizes));
    // A stored view mode is applied only when it names a known view style.
    if (IsViewStyle(record->leftViewMode)) frame_.PaneAt(0).SetViewStyle(static_cast<ViewStyle>(record->leftViewMode));
    if (IsViewStyle(record->rightViewMode)) frame_.PaneAt(1).SetViewStyle(static_cast<ViewStyle>(record->rightViewMode));
}

}  // namespace quorvane
