// The editor window on the offscreen platform, timed from the start of the
// process to the point asked for; prints milliseconds, peak resident memory
// and what was found to stderr.
//   viewer_open_driver viewer FILE        open in the viewer, paint the first screen
//   viewer_open_driver hex FILE           ... then F4 and Ctrl+End, painted
//   viewer_open_driver find FILE TEXT     ... then Find from the start (the default options)
//   viewer_open_driver editor FILE        open in the editor, painted
//   viewer_open_driver --generate MB FILE [TAIL]   a text file of MB MiB, TAIL as its last line
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/GeneralSettings.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "editor/FileViewport.h"
#include "shell/IniSettingsStore.h"

namespace {

int Generate(long megabytes, const char* path, const char* tail) {
    std::ofstream out(path, std::ios::binary);
    const std::string line = "2026-12-13 03:14:15 INFO worker-7 request served in 12 ms; bytes=4096 status=200\n";
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    const long long target = megabytes * 1024LL * 1024LL - (tail ? static_cast<long long>(std::strlen(tail)) + 1 : 0);
    long long written = 0;
    for (; written + static_cast<long long>(block.size()) <= target; written += static_cast<long long>(block.size())) out << block;
    out << block.substr(0, static_cast<std::size_t>(target - written));
    if (tail) out << tail << '\n';
    return out ? 0 : 1;
}

long PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void Paint(quorvane::EditorFrame& frame) {
    QApplication::processEvents();
    frame.View().repaint();
    if (quorvane::FileViewport* viewport = frame.View().Viewport()) viewport->viewport()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--generate") return Generate(std::atol(argv[2]), argv[3], argc > 4 ? argv[4] : nullptr);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s viewer|hex|editor FILE | find FILE TEXT | --generate MB FILE [TAIL]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    quorvane::IniSettingsStore store("Quorvane bench");
    quorvane::GeneralSettings general;
    general.Load(store);
    general.bSaveSettings = 0;
    quorvane::EditorWindows::Instance().Attach(store, general, nullptr, nullptr);
    quorvane::EditorFrame* frame = quorvane::EditorWindows::Instance().OpenInternal(argv[2], mode != "editor");
    if (!frame) return 1;
    Paint(*frame);
    std::string result = "first screen at " + std::to_string(timer.elapsed()) + " ms";
    if (mode == "hex") {
        frame->RunCommand(quorvane::editor_command::Hexadecimal);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(frame->View().Viewport(), &end);
        Paint(*frame);
        result += ", " + frame->PositionPaneText().toStdString();
    } else if (mode == "find" && argc > 3) {
        const qint64 before = timer.elapsed();
        frame->View().SearchText(argv[3]);
        result += ", selection at " + std::to_string(frame->View().Control().GetSelection().start) + ", the search itself " +
                 std::to_string(timer.elapsed() - before) + " ms";
    }
    std::fprintf(stderr, "%s %lld ms, peak RSS %ld MB %s\n", mode.c_str(), static_cast<long long>(timer.elapsed()), PeakResidentMb(),
                 result.c_str());
    quorvane::EditorWindows::Instance().Reset();
    return 0;
}
