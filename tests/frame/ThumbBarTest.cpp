// The thumbnail bar: requests after the focus settles, stale results thrown
// away, items that get no preview; and in the real window Alt+P, the preview
// of a focused picture, "Copy preview" and its messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "frame/ThumbBar.h"
#include "frame/ThumbCommands.h"
#include "frame/ThumbPreviewArea.h"
#include "shell/ThumbnailCache.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// A source whose pictures wait until the test lets each path through; the picture's colour is the path's length.
class GatedSource : public PreviewSource {
public:
    // Records the path and wakes any WaitAsked caller, then blocks the calling thread until
    // Release has been called for this path. The result is a 2x1 picture whose pixels are both
    // ColourOf(path).
    std::optional<PreviewPixels> Preview(const std::string& path, int, int) override {
        std::unique_lock lock(mutex_);
        asked_.push_back(path);
        // The same condition variable serves both WaitAsked and the wait below, so notify_all is
        // needed to reach whichever of them is sleeping.
        changed_.notify_all();
        // The predicate also covers a Release that came before the ask: the first test of the
        // fixture releases "/pic.png" in advance, so each later ask of it returns at once.
        changed_.wait(lock, [&] { return released_.count(path) != 0; });
        return PreviewPixels{2, 1, {ColourOf(path), ColourOf(path)}};
    }
    // Paths stay in released_ for good, so one Release lets through every later ask of that path,
    // not just the next one.
    void Release(const std::string& path) {
        std::lock_guard lock(mutex_);
        released_.insert(path);
        changed_.notify_all();
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    // Counts asks, not distinct paths, because asked_ keeps duplicates. Returns false if fewer
    // than count asks arrive within 5 seconds.
    bool WaitAsked(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return asked_.size() >= count; });
    }
    // Only the red channel varies. "/slow/first.png" (15 characters) gives qRgb(15, 0, 0) and
    // "/fast/second-one.png" (20 characters) gives qRgb(20, 0, 0), so the shown pixel tells which
    // result won.
    static QRgb ColourOf(const std::string& path) { return qRgb(int(path.size()), 0, 0); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> asked_;
    std::set<std::string> released_;
};

// Waits in a real event loop, which goes idle between events as the program's does
// (QTest::qWaitFor only polls, so the idle check would never run).
bool WaitIdle(const std::function<bool()>& done, int milliseconds = 10000) {
    // Polls done every 20 ms until the budget is spent, then checks once more. Each step runs a
    // nested loop that a single-shot timer quits, so the bar's own idle handling runs in between.
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (done()) return true;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// Builds an existing, non-folder, file-system item of 10 bytes, with the path filling both string
// fields. With the fixture's limit of 1000 it qualifies unless a test overrides the size or flags.
FocusedPreviewItem File(const std::string& path, std::uint64_t size = 10, bool folder = false) {
    return FocusedPreviewItem{path, path, PreviewCandidate{true, folder, true, size}};
}

class ThumbBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The third argument is the size limit: the tests below refuse 1001 bytes and accept
        // exactly 1000.
        bar = std::make_unique<ThumbBar>(true, source, 1000, nullptr);
        bar->resize(220, 220);
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    }
    void TearDown() override {
        // Every Preview call still blocked in the source is let through before the bar is
        // destroyed, so none is left waiting on the condition variable.
        for (const std::string& path : source->Asked()) source->Release(path);  // no worker stays waiting
        bar.reset();
    }
    // Any pixel would do, since both pixels of each picture share one colour.
    QRgb Shown() { return bar->Preview().pixel(0, 0); }

    // Declared before bar, so it is destroyed after it: members go in reverse order.
    std::shared_ptr<GatedSource> source = std::make_shared<GatedSource>();
    std::unique_ptr<ThumbBar> bar;
};

}  // namespace

TEST_F(ThumbBarTest, TheBarIsInsetAndAResultForAnItemNoLongerWantedIsThrownAway) {
    EXPECT_EQ(bar->objectName(), QStringLiteral("ThumbBar"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("ThumbBar"));
    QWidget* frame = bar->widget();
    // The preview area sits 7 pixels inside the dock's widget on every side.
    EXPECT_EQ(bar->Area()->geometry(), frame->rect().adjusted(7, 7, -7, -7));

    bar->Request(File("/slow/first.png"));
    bar->Request(File("/fast/second-one.png"));
    // Both requests reach the source before either is released, so two Preview calls are blocked
    // at the same time.
    ASSERT_TRUE(source->WaitAsked(2));
    source->Release("/fast/second-one.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->HasPreview(); }));
    EXPECT_EQ(Shown(), GatedSource::ColourOf("/fast/second-one.png"));
    // The older request finishes after the newer one is already shown. The 100 ms wait gives its
    // result time to arrive, and the check after it shows the result was dropped.
    source->Release("/slow/first.png");  // arrives late
    QTest::qWait(100);
    EXPECT_EQ(Shown(), GatedSource::ColourOf("/fast/second-one.png"));
}

TEST_F(ThumbBarTest, MovingOverFiveItemsWithinTheDelayStartsOneRequestForTheLast) {
    std::optional<FocusedPreviewItem> focused;
    bar->SetFocusSource([&] { return focused; });
    for (const char* name : {"/a.png", "/b.png", "/c.png", "/d.png", "/e.png"}) {
        focused = File(name);
        bar->IdleUpdate();
        // Each move comes 40 ms after the last, inside the bar's delay, so no item but the last is
        // ever requested.
        QTest::qWait(40);
    }
    source->Release("/e.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->HasPreview(); }));
    // The extra 400 ms shows that no request for an earlier item follows late.
    QTest::qWait(400);
    EXPECT_EQ(source->Asked(), std::vector<std::string>{"/e.png"});

    // The focus leaving every item empties the preview once the delay is over.
    focused.reset();
    // No IdleUpdate is called here. The bar's own idle check must notice the empty focus, which
    // only happens in the idling loop that WaitIdle runs.
    EXPECT_TRUE(WaitIdle([&] { return !bar->HasPreview(); }));
}

TEST_F(ThumbBarTest, FoldersEmptyFilesLargeFilesAndVirtualItemsEmptyThePreviewWithoutAWorker) {
    source->Release("/pic.png");
    FocusedPreviewItem virtualItem = File("");
    virtualItem.candidate.fileSystem = false;
    // In order: a folder, a zero-byte file, a file one byte over the 1000-byte limit, and an item
    // outside the file system with an empty path.
    const FocusedPreviewItem refused[] = {File("/folder", 10, true), File("/empty.png", 0), File("/large.png", 1001),
                                          virtualItem};
    for (const FocusedPreviewItem& item : refused) {
        // A preview is shown first each time, so the check below proves that the refused item
        // emptied it.
        bar->Request(File("/pic.png"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->HasPreview(); }));
        bar->Request(item);
        // Checked at once, with no wait: a refused item clears the preview without any request
        // reaching the source.
        EXPECT_FALSE(bar->HasPreview()) << item.identity;
    }
    bar->Request(File("/limit.png", 1000));  // at the limit still qualifies
    // Four "/pic.png" asks plus "/limit.png" make five; the refused items add none.
    ASSERT_TRUE(source->WaitAsked(5));
    std::vector<std::string> asked = source->Asked();
    EXPECT_EQ(asked.back(), "/limit.png");
    // Only these two paths ever reached the source, so none of the refused items was asked for.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"/pic.png", "/limit.png"}));
}

TEST(ThumbBarUnavailable, WithoutImagePluginsTheBarHasOnlyItsFrame) {
    // With false and no source there is no preview area, and Request and IdleUpdate leave the bar
    // without a preview.
    ThumbBar bar(false, nullptr, 1000, nullptr);
    EXPECT_FALSE(bar.Available());
    EXPECT_EQ(bar.Area(), nullptr);
    bar.Request(File("/a.png"));
    bar.IdleUpdate();
    EXPECT_FALSE(bar.HasPreview());
}

namespace {

// Opens the real main window on a folder holding a 400x300 solid red PNG, an empty text file and a
// subfolder, with both panes on that folder.
class ThumbBarWindow : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        folder = root + "/pictures";
        std::filesystem::create_directories(folder + "/sub");
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(qRgb(220, 30, 30));
        ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/photo.png")));
        std::ofstream(folder + "/empty.txt");
        OpenFrame(folder, folder);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    ThumbBar& Bar() { return frame->Thumbs().Bar(); }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }
    // UpdateStates runs first so the action's enabled state matches the current focus. A disabled
    // QAction ignores trigger().
    void Run(int id) {
        frame->Router().UpdateStates();
        frame->Router().Action(id)->trigger();
        QApplication::processEvents();
    }

    std::string root, folder;
};

}  // namespace

TEST_F(ThumbBarWindow, StartsHiddenAndFloatingWithItsCommandsInPlace) {
    EXPECT_TRUE(Bar().isFloating());
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(frame->findChild<QDockWidget*>(QStringLiteral("ThumbBar")), &Bar());
    frame->Router().UpdateStates();
    QAction* toggle = frame->Router().Action(command::ShowThumbBar);
    EXPECT_EQ(toggle->text(), QStringLiteral("T&humb bar"));
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    // On the tool bar right before "Same folder".
    QList<QAction*> buttons = frame->ToolBar().actions();
    qsizetype same = buttons.indexOf(frame->Router().Action(command::SameFolder));
    ASSERT_GE(same, 0);
    EXPECT_EQ(buttons.value(same - 1), toggle);
    QStringList menus;
    // Records the top menu for "Copy preview" and "menu/submenu" for the toggle, so a duplicate
    // entry or a wrong place changes the list compared below.
    for (QAction* menu : frame->menuBar()->actions())
        for (QAction* item : menu->menu()->actions()) {
            if (item->menu())
                for (QAction* inner : item->menu()->actions())
                    if (inner == toggle) menus << menu->text() + QStringLiteral("/") + item->text();
            if (item == frame->Router().Action(command::CopyPreview)) menus << menu->text();
        }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Edit"), QStringLiteral("&View/Tool&bars")}));
}

TEST_F(ThumbBarWindow, AltPShowsTheFocusedPictureAndCopyPreviewPutsItOnTheClipboard) {
    // Before the bar has ever been shown, the command refuses with the bar message.
    Run(command::CopyPreview);
    EXPECT_EQ(Message(), "Please select the thumbnail bar from View | Toolbars menu");

    Focus(0, "photo.png");
    // Alt+P both shows the bar and lets the idle check request the focused picture.
    Key(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(Bar().isVisible());
    ASSERT_TRUE(WaitIdle([&] { return Bar().HasPreview(); }));
    QImage shown = Bar().Preview();
    QSize area = Bar().Area()->size();
    // The 400x300 picture is scaled down to fit the area, so its centre pixel must still be the
    // fill colour.
    EXPECT_TRUE(shown.width() <= area.width() && shown.height() <= area.height());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(220, 30, 30));
    // Made once, it is in the shared cache where other programs look.
    ThumbnailCache cache;
    std::string uri = ThumbnailCache::FileUri(folder + "/photo.png");
    // The cache file's size bucket is chosen from the longer side of the area.
    EXPECT_TRUE(std::filesystem::exists(cache.PathOf(ThumbnailCache::SizeFor(std::max(area.width(), area.height())), uri)));

    Run(command::CopyPreview);
    EXPECT_EQ(Message(), "Preview image placed in the clipboard");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("image/png")));
    QImage pasted = QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG");
    // The pasted image has the shown size, not the source picture's 400x300.
    EXPECT_EQ(pasted.size(), shown.size());

    Focus(0, "empty.txt");
    // The zero-byte file does not qualify, so the preview empties once the delay is over.
    ASSERT_TRUE(WaitIdle([&] { return !Bar().HasPreview(); }));
    Run(command::CopyPreview);
    EXPECT_EQ(Message(), "This item doesn't have a preview");

    // Pressed again, Alt+P hides the bar.
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(Bar().isVisible());
}
