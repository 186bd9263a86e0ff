/*
 * Builds the thumbnail bar and registers its two commands. The constructor loads the stored size
 * limit and works out availability from a supplied preview source or a present image plug-in. It
 * then gives the bar a callback that turns the active pane's focused row into a
 * FocusedPreviewItem. The show/hide command and Copy pre&view both check the bar's Available
 * state, and copying passes through CopyPreviewRefusal before it touches the clipboard.
 */
#include "frame/ThumbCommands.h"

#include <QMenu>

#include "frame/MainFrame.h"
#include "frame/ThumbBar.h"
#include "shell/DesktopPreviewSource.h"
#include "shell/ImageClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

// Returns nullopt when no row is focused or the pane has no folder, which empties the preview. The
// identity joins the pane index, folder location and item name with newlines: pane 1 in /home on
// a.png gives "1\na.png" preceded by "/home\n". So the same name in another pane or folder counts
// as a new item.
std::optional<FocusedPreviewItem> FocusedItemOf(PaneView& view) {
    Pane& pane = view.Logic();
    int row = pane.List().Focused();
    if (row < 0 || !pane.Folder()) return std::nullopt;
    const PaneItem& item = *pane.List().At(row);
    std::optional<std::string> path = pane.ItemPath(item);
    FocusedPreviewItem focused;
    focused.identity = std::to_string(pane.Index()) + '\n' + pane.Folder()->Location() + '\n' + item.name;
    focused.path = path.value_or(std::string());
    focused.candidate = PreviewCandidate{true, item.IsFolder(), path.has_value(), item.size};
    return focused;
}

}  // namespace

ThumbCommands::ThumbCommands(MainFrame& frame, SettingsStore& store, std::shared_ptr<PreviewSource> source)
    : frame_(frame) {
    std::uint64_t limit = std::uint64_t(LoadMaxFileSizeThumb(store));
    // A supplied source makes the bar available even without a plug-in; the desktop source is
    // created only when none was given.
    bool available = source || ImageFormatPluginPresent();
    if (available && !source) source = std::make_shared<DesktopPreviewSource>();
    bar_ = new ThumbBar(available, std::move(source), limit, &frame_);
    // The lambda reads the frame's active pane on each call, so it follows pane switches.
    bar_->SetFocusSource([this] { return FocusedItemOf(frame_.ActivePane()); });
}

ThumbCommands::~ThumbCommands() = default;

void ThumbCommands::AddTo(CommandTable& commands) {
    commands.AddPlain(command::ShowThumbBar, "T&humb bar", {QKeySequence(Qt::ALT | Qt::Key_P)},
                      "Show or hide the thumbnail bar", [this] {
                          if (bar_->Available()) bar_->setVisible(!bar_->isVisible());
                      },
                      [this] { return CommandState{bar_->Available(), bar_->isVisible()}; });
    commands.AddPlain(command::CopyPreview, "Copy pre&view", {}, "Copy the thumbnail bar's preview to the clipboard",
                      [this] { CopyPreview(); });
}

void ThumbCommands::DockBar() {
    bar_->setFloating(true);
    bar_->move(20, 20);
    bar_->hide();
}

void ThumbCommands::AddToMenus(QMenu* edit, QMenu* bars, CommandRouter& router) {
    router.AddToMenu(edit, {0, command::CopyPreview});
    router.AddToMenu(bars, {command::ShowThumbBar});
}

void ThumbCommands::CopyPreview() {
    UserPort& port = frame_.Port();
    // A refusal is reported as an error message, while a failed clipboard write only beeps.
    if (std::optional<std::string> refusal = CopyPreviewRefusal(bar_->Available(), bar_->isVisible(), bar_->HasPreview())) {
        port.ReportMessage(*refusal, true);
        return;
    }
    if (PutClipboardImage(bar_->Preview()))
        port.ReportMessage(kPreviewCopiedText, false);
    else
        port.Beep();
}

}  // namespace quorvane
