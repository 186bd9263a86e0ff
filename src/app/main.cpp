// Quorvane: a two-pane file manager.
#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/QuitSignals.h"
#include "app/QuorvaneApplication.h"
#include "frame/MainFrame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // What Qt leaves of the command line once it took its own options (-style,
    // -platform ...); bytes, as folder names need not be UTF-8.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    // The desktop matches the windows to the installed entry by this name; the
    // icon of an installed theme wins over the one built in.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvane"), QIcon(QStringLiteral(":/quorvane/quorvane.svg"))));

    quorvane::QuorvaneApplication quorvane(arguments);
    quorvane.Start();
    auto closeMainWindow = [&quorvane] {
        if (quorvane.Frame()) quorvane.Frame()->close();
    };
    quorvane::QuitSignals quitSignals(closeMainWindow);
    // A session manager's quit (or any other quit) closes the window the normal way.
    QObject::connect(&application, &QApplication::aboutToQuit, closeMainWindow);
    int exitCode = application.exec();
    quorvane.Finish();
    return exitCode;
}
