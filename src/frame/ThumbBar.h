#pragma once
// The thumbnail bar: a docking bar that shows a preview of the item focused in
// the active pane. When the application is idle it looks at the focused item;
// 300 ms after the focus settles a short-lived worker thread makes the picture
// and hands it back to this thread, where only the newest request's result is
// used. Without an image format plug-in the bar shows only its frame.
#include <QDockWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/ThumbPreviewRules.h"
#include "shell/PreviewSource.h"

namespace quorvane {

class ThumbPreviewArea;

// The focused item as the bar sees it.
struct FocusedPreviewItem {
    std::string identity;  // tells items apart across panes and folders
    std::string path;      // empty when the item has no file-system path
    PreviewCandidate candidate;
};

class ThumbBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kBarId = 59403;  // its "SizeBar %X" name ends in E80B
    static constexpr int kInset = 7;
    static constexpr int kMinimumSide = 80;

    // Without available the bar has no preview window. maxFileSize 0: no limit.
    ThumbBar(bool available, std::shared_ptr<PreviewSource> source, std::uint64_t maxFileSize, QWidget* parent);
    ~ThumbBar() override;

    using FocusSource = std::function<std::optional<FocusedPreviewItem>()>;
    void SetFocusSource(FocusSource source) { focusSource_ = std::move(source); }

    bool Available() const { return area_ != nullptr; }
    // The preview window, none when not available.
    ThumbPreviewArea* Area() const { return area_; }
    bool HasPreview() const;
    QImage Preview() const;

    // The idle check: a newly focused item (re)starts the 300 ms timer.
    void IdleUpdate();
    // Asks for the item's picture (none: the preview empties).
    void Request(const std::optional<FocusedPreviewItem>& item);

private:
    struct Mailbox;
    void TimerExpired();
    void ShowResult(std::uint64_t request, const std::optional<PreviewPixels>& pixels);
    void ClearPreview();

    ThumbPreviewArea* area_ = nullptr;
    std::shared_ptr<PreviewSource> source_;
    std::uint64_t maxFileSize_;
    FocusSource focusSource_;
    std::optional<FocusedPreviewItem> lastSeen_;
    QTimer timer_;
    PreviewRequests requests_;
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace quorvane
