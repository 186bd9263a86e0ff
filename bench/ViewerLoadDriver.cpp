// Opens a text file in the editor's viewer mode on the current Qt platform
// (offscreen in the script), lets the window settle, and quits. Prints the
// load time and the peak resident memory to stderr.
//   viewer_load_driver FILE            open, report, quit
//   viewer_load_driver --generate MB FILE   write a text file of MB megabytes
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/GeneralSettings.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "shell/IniSettingsStore.h"

namespace {

int Generate(long megabytes, const char* path) {
    std::ofstream out(path, std::ios::binary);
    const std::string line = "The quick brown fox jumps over the lazy dog; 0123456789 lorem ipsum dolor sit amet.\n";
    long long target = megabytes * 1024LL * 1024LL;
    for (long long written = 0; written < target; written += static_cast<long long>(line.size())) out << line;
    return out ? 0 : 1;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--generate") return Generate(std::atol(argv[2]), argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --generate MB FILE\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    quorvane::IniSettingsStore store("Quorvane bench");
    quorvane::GeneralSettings general;
    general.Load(store);
    general.bSaveSettings = 0;
    quorvane::EditorWindows::Instance().Attach(store, general, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    quorvane::EditorFrame* frame = quorvane::EditorWindows::Instance().OpenInternal(argv[1], true);
    if (!frame) return 1;
    QApplication::processEvents();
    qint64 elapsed = timer.elapsed();
    std::fprintf(stderr, "load+show %lld ms, peak RSS %ld MB, %lld characters\n", static_cast<long long>(elapsed),
                 PeakResidentKb() / 1024, static_cast<long long>(frame->View().Control().TextLength()));
    quorvane::EditorWindows::Instance().Reset();
    return 0;
}
