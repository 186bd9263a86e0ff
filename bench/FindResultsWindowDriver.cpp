// Opens the real Find files results window (beside the real main window, on
// the offscreen platform) on a folder and prints the seconds from the start
// of the search to "item(s) found", with the window's status text.
//   find_results_window_driver [--show] PATTERNS FOLDER
// --show uses the desktop's display and leaves the window open to look at.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frame/MainFrame.h"
#include "search/FindResultsModel.h"
#include "search/FindResultsWindow.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;

int main(int argc, char** argv) {
    int at = 1;
    const bool show = argc > 1 && std::strcmp(argv[1], "--show") == 0;
    if (show) ++at;
    if (argc - at != 2) {
        std::fprintf(stderr, "usage: %s [--show] PATTERNS FOLDER\n", argv[0]);
        return 2;
    }
    if (!show) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    IniSettingsStore store("Quorvane ");
    GeneralSettings general;
    general.Load(store);
    SaveChain chain;
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    const std::string folder = argv[at + 1];
    MainFrame frame(FrameServices{*shellNamespace, store, general, chain}, folder, folder);
    frame.show();

    FindRecord record;
    record.patterns = FindPatternList(argv[at], true);
    record.lookInText = folder;
    record.lookInFolders = {folder};
    FindResultsServices services{store,
                                 nullptr,
                                 general,
                                 frame.Port(),
                                 [&frame]() -> Pane& { return frame.ActivePane().Logic(); },
                                 [&frame](int index) -> Pane& { return frame.PaneAt(index).Logic(); }};
    QElapsedTimer timer;
    timer.start();
    QPointer<FindResultsWindow> window = FindResultsWindow::Open(record, services);
    while (window && window->Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (!window) return 1;
    std::printf("%.3f s to \"%s\" (%d rows)\n", seconds, window->StatusText().c_str(), window->Model().rowCount());
    if (show) return application.exec();
    return 0;
}
