/*
 * Shows a preview of the focused item in a dock bar. Each time the event loop is about to block,
 * IdleUpdate compares the focused item with the last one seen and restarts a single-shot timer on
 * a change; when it fires, Request starts a worker thread that asks source_ for pixels sized to
 * the preview area. The worker posts back through a shared Mailbox, and ShowResult shows an answer
 * only if requests_ still holds its request as current. Without availability there is no preview
 * area or idle hook, and the bar stays an empty frame.
 */
#include "frame/ThumbBar.h"

#include <QAbstractEventDispatcher>
#include <QFrame>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "frame/ThumbPreviewArea.h"

namespace quorvane {
namespace {

// The grey frame filling the bar, holding the preview window inset on every side.
class ThumbFrame : public QFrame {
public:
    explicit ThumbFrame(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setMinimumSize(ThumbBar::kMinimumSide, ThumbBar::kMinimumSide);
    }

    // Room for a 200 × 200 preview until the bar's stored sizes say otherwise.
    QSize sizeHint() const override { return QSize(200 + 2 * ThumbBar::kInset, 200 + 2 * ThumbBar::kInset); }

protected:
    // Each direct child, the preview area, is kept kInset pixels inside the frame on all four
    // sides.
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect().adjusted(ThumbBar::kInset, ThumbBar::kInset, -ThumbBar::kInset, -ThumbBar::kInset));
    }
};

// Rows are copied one by one as width × 4 bytes; ShowResult has already checked that argb holds
// exactly width × height pixels.
QImage ImageOf(const PreviewPixels& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int row = 0; row < pixels.height; ++row)
        std::memcpy(image.scanLine(row), pixels.argb.data() + std::size_t(row) * pixels.width, std::size_t(pixels.width) * 4);
    return image;
}

}  // namespace

// How a worker reaches the bar: posting stops once the bar is gone, under the lock.
struct ThumbBar::Mailbox {
    std::mutex mutex;
    ThumbBar* bar = nullptr;

    void Post(std::uint64_t request, std::optional<PreviewPixels> pixels) {
        // The pixels go into a shared_ptr so the queued call carries a pointer rather than a copy
        // of the buffer.
        auto result = std::make_shared<std::optional<PreviewPixels>>(std::move(pixels));
        std::lock_guard lock(mutex);
        // Checking bar and queuing the call under the lock means the destructor cannot clear bar
        // in between.
        if (!bar) return;
        ThumbBar* target = bar;
        QMetaObject::invokeMethod(target, [target, request, result] { target->ShowResult(request, *result); },
                                  Qt::QueuedConnection);
    }
};

ThumbBar::ThumbBar(bool available, std::shared_ptr<PreviewSource> source, std::uint64_t maxFileSize, QWidget* parent)
    : QDockWidget(QStringLiteral("ThumbBar"), parent), source_(std::move(source)), maxFileSize_(maxFileSize),
      mailbox_(std::make_shared<Mailbox>()) {
    setObjectName(QStringLiteral("ThumbBar"));
    auto* frame = new ThumbFrame(this);
    setWidget(frame);
    mailbox_->bar = this;
    timer_.setSingleShot(true);
    timer_.setInterval(kThumbTimerMs);
    connect(&timer_, &QTimer::timeout, this, &ThumbBar::TimerExpired);
    if (!available) return;
    area_ = new ThumbPreviewArea(frame);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ThumbBar::IdleUpdate);
    // Shown again, the bar asks for the focused item even when the focus stayed where it was.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) lastSeen_.reset();
    });
}

// Takes the mailbox lock so no worker is queuing a call to this bar while bar is cleared; workers
// still running keep the mailbox alive through their shared_ptr.
ThumbBar::~ThumbBar() {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->bar = nullptr;
}

bool ThumbBar::HasPreview() const { return area_ && area_->HasImage(); }

QImage ThumbBar::Preview() const { return area_ ? area_->Image() : QImage(); }

void ThumbBar::IdleUpdate() {
    if (!area_ || !focusSource_) return;
    std::optional<FocusedPreviewItem> focused = focusSource_();
    std::optional<std::string> seen = lastSeen_ ? std::optional(lastSeen_->identity) : std::nullopt;
    std::optional<std::string> now = focused ? std::optional(focused->identity) : std::nullopt;
    // The same identity, or no item both now and before, means nothing to do; any change restarts
    // the delay, so quick focus moves start no preview.
    if (seen == now) return;
    timer_.start();
    lastSeen_ = std::move(focused);
}

void ThumbBar::TimerExpired() {
    timer_.stop();
    std::optional<FocusedPreviewItem> focused = focusSource_ ? focusSource_() : std::nullopt;
    // If focus moved away while the timer ran, the stored item is dropped and the request below
    // clears the preview; the next idle pass then sees a change and starts the timer again.
    if (lastSeen_ && (!focused || focused->identity != lastSeen_->identity)) lastSeen_.reset();
    Request(lastSeen_);
}

void ThumbBar::Request(const std::optional<FocusedPreviewItem>& item) {
    if (!area_ || !area_->isVisible()) return;
    // A missing, pathless or non-qualifying item clears the preview and resets requests_ instead
    // of starting a worker.
    if (!item || item->path.empty() || !PreviewQualifies(item->candidate, maxFileSize_)) {
        ClearPreview();
        requests_.Forget();
        return;
    }
    std::uint64_t request = requests_.Start();
    try {
        // The area's size is read now on the UI thread; the worker only gets copies.
        std::thread([source = source_, mailbox = mailbox_, request, path = item->path, width = area_->width(),
                     height = area_->height()] { mailbox->Post(request, source->Preview(path, width, height)); })
            .detach();
    } catch (const std::system_error&) {
        // If no thread can be started, the preview is cleared as if nothing qualified.
        ClearPreview();
        requests_.Forget();
    }
}

void ThumbBar::ShowResult(std::uint64_t request, const std::optional<PreviewPixels>& pixels) {
    if (!requests_.IsCurrent(request) || !area_) return;
    // A missing or malformed answer shows an empty image rather than leaving the previous one.
    bool whole = pixels && pixels->width > 0 && pixels->height > 0 &&
                 pixels->argb.size() == std::size_t(pixels->width) * std::size_t(pixels->height);
    area_->SetImage(whole ? ImageOf(*pixels) : QImage());
}

void ThumbBar::ClearPreview() { area_->SetImage(QImage()); }

}  // namespace quorvane
