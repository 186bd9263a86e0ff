// The viewer's hex dump of a file with the real window port: progress in a
// status bar and an Esc poll (which lets pending events run) per line, on
// the offscreen platform; prints the seconds the conversion took.
//   hex_dump_window_driver FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

#include "editor/HexDump.h"
#include "ui/ProgressSBar.h"
#include "ui/WidgetUserPort.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QMainWindow window;
    auto* statusBar = new quorvane::ProgressSBar(&window);
    window.setStatusBar(statusBar);
    window.show();
    quorvane::WidgetUserPort port(statusBar, &window);
    QElapsedTimer timer;
    timer.start();
    const quorvane::HexDumpResult result =
        quorvane::ConvertFileToHexDump(argv[1], port, quorvane::HexDumpLineEnd::Lf);
    std::printf("%s: %.3f s, %zu bytes of dump\n",
                result.status == quorvane::HexDumpStatus::Converted ? "converted" : "not converted",
                static_cast<double>(timer.nsecsElapsed()) / 1e9, result.text.size());
    return result.status == quorvane::HexDumpStatus::Converted ? 0 : 1;
}
