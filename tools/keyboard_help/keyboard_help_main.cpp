// Writes the help file "Keyboard.txt" from the command tables of the real
// main window and editor window, built offscreen in a home of its own.
//   keyboard_help OUTPUT_FILE
#include <stdlib.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "editor/EditorFrame.h"
#include "editor/EditorWindows.h"
#include "frame/KeyboardHelp.h"
#include "frame/MainFrame.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"
#include "ui/CommandRouter.h"

using namespace quorvane;

// Exits with 2 unless given exactly one argument, the output path; temporary-directory or write
// failure exits with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyboard_help OUTPUT_FILE\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    // Nothing of the user's own settings is read or written.
    QByteArray root = home.path().toLocal8Bit();
    // Every home-like variable points at the temporary directory, which is deleted when home
    // leaves scope at the end of main.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        ::setenv(name, root.constData(), 1);
    QApplication application(argc, argv);

    std::string text;
    {
        IniSettingsStore store("Quorvane ");
        GeneralSettings general;
        SaveChain chain;
        std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
        // Both path arguments are the temporary root, so the frame starts on an empty folder.
        MainFrame frame(FrameServices{*shellNamespace, store, general, chain}, root.toStdString(), root.toStdString());
        std::string sample = root.toStdString() + "/sample.txt";
        // The editor needs an existing file to open, so a one-line sample is written first.
        std::ofstream(sample) << "sample\n";
        EditorFrame* editor = EditorWindows::Instance().OpenInternal(sample, false);
        std::vector<KeyboardHelpSection> sections{{"Main window", frame.Router().Tables()}};
        // The editor section is added only if opening the sample succeeded.
        if (editor) sections.push_back({"Editor and viewer windows", editor->Router().Tables()});
        text = KeyboardHelpText(sections);
        // Editor windows are closed and pending events run inside the block, before the frame and
        // settings are destroyed; Reset follows after.
        EditorWindows::Instance().CloseAll();
        QApplication::processEvents();
    }
    EditorWindows::Instance().Reset();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    // A failed write gives exit status 1.
    return out.good() ? 0 : 1;
}
