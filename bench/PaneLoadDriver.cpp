// Loads the real main window (offscreen) and measures it under load.
//
//   pane_load_driver open FOLDER
//     Browses the left pane to FOLDER through the address bar and times the
//     open, then select all, each sort key both ways, a filter and a refresh,
//     each until the window has processed and painted the result. Prints the
//     peak resident memory after the open.
//
//   pane_load_driver burst FOLDER [FILES_PER_SECOND] [SECONDS]
//     Shows FOLDER (empty, or already full) in the left pane while a writer thread makes
//     FILES_PER_SECOND new files a second for SECONDS (default 1000 for 10).
//     Prints how long after the last file the pane listed them all, and the
//     longest stall of the UI thread (the largest gap between the ticks of a
//     2 ms timer) during the burst and its catch-up.
//
//   pane_load_driver make FOLDER COUNT
//     Fills the new FOLDER with COUNT empty-but-sized (sparse) files of mixed
//     extensions, sizes and times, so that every sort key has work to do.
//
// The settings go to $HOME, so run it with a throwaway HOME (the scripts do).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "frame/MainFrame.h"
#include "panes/PaneView.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace {

using namespace quorvane;

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "/tmp";
}

long PeakMegabytes() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Runs step, lets the window process and paint what it did, and prints the time both took.
void Timed(const char* what, const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    std::printf("%-28s %8.3f s\n", what, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
}

struct Window {
    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    SaveChain chain;
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    std::unique_ptr<MainFrame> frame;

    Window(const std::string& left, const std::string& right) {
        general.Load(store);
        frame = std::make_unique<MainFrame>(FrameServices{*shellNamespace, store, general, chain}, left, right);
        frame->resize(1200, 800);
        frame->show();
        frame->PaneAt(0).CurrentView()->setFocus();
        QApplication::processEvents();
    }
    Pane& Left() { return frame->PaneAt(0).Logic(); }
};

int OpenLoad(const std::string& folder) {
    Window window(HomeFolder(), HomeFolder());
    long before = PeakMegabytes();
    Timed("open", [&] { window.frame->OpenAddressText(folder); });
    std::printf("%-28s %8zu\n", "items listed", static_cast<std::size_t>(window.Left().List().Count()));
    std::printf("%-28s %8ld MB (%ld MB before the open)\n", "peak resident", PeakMegabytes(), before);
    Timed("select all", [&] { window.frame->Router().Execute(command::SelectAll); });
    Timed("unselect all", [&] { window.frame->Router().Execute(command::UnselectAll); });
    const std::pair<const char*, SortKey> keys[] = {
        {"name", SortKey::Name}, {"type", SortKey::Type}, {"size", SortKey::Size}, {"date", SortKey::Date}};
    for (const auto& [name, key] : keys) {
        Timed((std::string("sort by ") + name).c_str(), [&] { window.Left().SetSortKey(key); });
        Timed((std::string("sort by ") + name + ", reversed").c_str(), [&] { window.Left().ToggleAscending(); });
        window.Left().ToggleAscending();
    }
    window.Left().SetSortKey(SortKey::Name);
    Timed("filter *7.dat", [&] { window.Left().ApplyFilter("*7.dat"); });
    std::printf("%-28s %8zu\n", "items shown by the filter", static_cast<std::size_t>(window.Left().List().Count()));
    Timed("filter cleared (*)", [&] { window.Left().ApplyFilter("*"); });
    std::printf("%-28s %8zu\n", "items shown again", static_cast<std::size_t>(window.Left().List().Count()));
    Timed("refresh", [&] { window.Left().RefreshCommand(); });
    std::printf("%-28s %8ld MB\n", "peak resident at the end", PeakMegabytes());
    return 0;
}

// Makes rate files a second in folder for the given seconds, paced by the clock.
void WriteBurst(const std::string& folder, int rate, int seconds, std::atomic<int>& made, std::atomic<bool>& done) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    int total = rate * seconds;
    for (int index = 0; index < total; ++index) {
        auto due = start + std::chrono::microseconds(static_cast<long long>(index) * 1000000 / rate);
        std::this_thread::sleep_until(due);
        char name[32];
        std::snprintf(name, sizeof name, "/burst-%06d.dat", index);
        int descriptor = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            std::perror("open");
            std::exit(1);
        }
        ::close(descriptor);
        ++made;
    }
    done = true;
}

int BurstLoad(const std::string& folder, int rate, int seconds) {
    Window window(folder, HomeFolder());
    // The folder may hold files already: only the new ones are waited for.
    const int already = window.Left().List().Count();
    std::size_t expected = static_cast<std::size_t>(already) + static_cast<std::size_t>(rate) * seconds;

    // The longest gap between the ticks of a 2 ms timer is the longest stall.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    ticker.start(2);

    std::atomic<int> made = 0;
    std::atomic<bool> done = false;
    std::thread writer(WriteBurst, folder, rate, seconds, std::ref(made), std::ref(done));
    // The most files made but not yet listed at any moment of the burst.
    int largestBacklog = 0;
    QElapsedTimer afterBurst;
    bool burstOver = false;
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < (seconds + 30) * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        largestBacklog = std::max(largestBacklog, made - (window.Left().List().Count() - already));
        if (!burstOver && done) {
            burstOver = true;
            afterBurst.start();
        }
        if (burstOver && static_cast<std::size_t>(window.Left().List().Count()) >= expected) break;
        QThread::usleep(200);
    }
    writer.join();
    std::size_t listed = window.Left().List().Count();
    std::printf("files there before           %8d\n", already);
    std::printf("files made                   %8d (%d a second for %d s)\n", rate * seconds, rate, seconds);
    std::printf("files listed                 %8zu\n", listed);
    if (listed >= expected)
        std::printf("listed after the burst       %8.3f s\n", static_cast<double>(afterBurst.nsecsElapsed()) / 1e9);
    std::printf("largest backlog              %8d files\n", largestBacklog);
    std::printf("longest UI-thread stall      %8lld ms (2 ms timer)\n", static_cast<long long>(longestStall));
    return listed >= expected ? 0 : 1;
}

int MakeFolder(const std::string& folder, long count) {
    if (::mkdir(folder.c_str(), 0755) != 0) {
        std::perror(folder.c_str());
        return 1;
    }
    const char* extensions[] = {"dat", "txt", "jpg", "cpp", "log", "tar.gz", "md"};
    unsigned state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (long index = 0; index < count; ++index) {
        char name[64];
        std::snprintf(name, sizeof name, "/file-%07ld.%s", index, extensions[next() % 7]);
        std::string path = folder + name;
        int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0 || ::ftruncate(descriptor, next() % 1000000) != 0) {
            std::perror(path.c_str());
            return 1;
        }
        struct timespec times[2] = {{static_cast<time_t>(1600000000 + next() % 100000000), 0}, {0, UTIME_OMIT}};
        times[1] = times[0];
        if (::futimens(descriptor, times) != 0 || ::close(descriptor) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s open FOLDER | burst FOLDER [FILES_PER_SECOND] [SECONDS] | make FOLDER COUNT\n",
                     argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "make") == 0) return MakeFolder(argv[2], argc > 3 ? std::atol(argv[3]) : 1000000);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (std::strcmp(argv[1], "open") == 0) return OpenLoad(argv[2]);
    if (std::strcmp(argv[1], "burst") != 0) return 2;
    int rate = argc > 3 ? std::atoi(argv[3]) : 1000;
    int seconds = argc > 4 ? std::atoi(argv[4]) : 10;
    return BurstLoad(argv[2], rate, seconds);
}
