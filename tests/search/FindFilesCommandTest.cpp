// Ctrl+F in the main window: the dialog on the active pane's folder, then a
// results window that finds what find(1) finds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "WhenDialogShows.h"
#include "panes/PaneView.h"
#include "search/FindFilesDialog.h"
#include "search/FindResultsModel.h"
#include "search/FindResultsWindow.h"
#include "search/FoundItems.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

using namespace quorvane;
using testing_support::WriteFileBytes;

namespace {

// Names match patterns without regard to case, so the reference is find -iname.
std::vector<std::string> FindByName(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> paths;
    // -mindepth 1 leaves the starting folder itself out, and -print0 ends every path with a NUL
    // byte, so names holding spaces or newlines still split correctly below.
    std::string command = "find '" + folder + "' -mindepth 1 -iname '" + pattern + "' -print0";
    // If popen fails, pipe is null, both loops below do nothing and the reference list comes back
    // empty.
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Appends exactly the bytes each fread returned and stops when it returns 0 at the end of the
    // output.
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    if (pipe) ::pclose(pipe);
    // Splits on each NUL; because every path ends with one, output holding a, NUL, b, NUL yields
    // "a" and "b" and no trailing empty entry.
    for (std::size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
        paths.push_back(output.substr(start, end - start));
    // Sorted so the comparison does not depend on the order in which either side lists paths.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class FindFilesCommandTest : public testing_support::FrameTestBench {
protected:
    void TearDown() override {
        // Collected first: deleting a window takes other top-level widgets with it.
        std::vector<QPointer<FindResultsWindow>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<FindResultsWindow*>(widget)) windows.emplace_back(window);
        // A window deleted along with an earlier one leaves its QPointer null, so data() gives
        // nullptr and deleting it does nothing.
        for (const QPointer<FindResultsWindow>& window : windows) delete window.data();
        FrameTestBench::TearDown();
    }
    // Returns the first results window among the top-level widgets, or nullptr when the command
    // opened none.
    static FindResultsWindow* OpenResults() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<FindResultsWindow*>(widget)) return window;
        return nullptr;
    }
};

TEST_F(FindFilesCommandTest, CtrlFFindsWhatFindFindsBelowTheActivePanesFolder) {
    const std::string root = testing_support::CurrentTestRoot() + "/tree";
    // d.TXT must match because case is ignored, b.log and f.txt.bak must not because the pattern
    // covers the whole name, and the names two levels down show that the search recurses.
    for (const char* name : {"a.txt", "b.log", "sub/c.txt", "sub/deeper/d.TXT", "sub/deeper/e.txt", "odd \xff.txt",
                             "other/f.txt.bak"})
        WriteFileBytes(root + "/" + name, "x");
    // A folder named like a match: find lists directories too, so the results must include it.
    std::filesystem::create_directories(root + "/folder.txt");
    OpenFrame(root, testing_support::CurrentTestRoot());
    ASSERT_TRUE(ShowActive());
    // Pane 0 becomes the active pane; the dialog's Look in must then show root, the folder that
    // pane was opened on.
    Activate(0);

    bool asked = false;
    // Registered before Execute because the dialog is shown and answered inside that call, which
    // asked confirms once Execute returns.
    WhenDialogShows<FindFilesDialog>([&](FindFilesDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.LookInCombo()->currentText().toStdString(), root);
        dialog.NamedCombo()->setEditText(QStringLiteral("*.txt"));
        dialog.FindButton()->click();
    });
    ASSERT_TRUE(frame->Router().Execute(command::FindFiles));
    ASSERT_TRUE(asked);
    QPointer<FindResultsWindow> window = OpenResults();
    ASSERT_TRUE(window);
    // The search goes on after the dialog closes; this waits up to 10000 ms for it to end, so the
    // comparison never sees partial results.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Running(); }, 10000));

    std::vector<std::string> found;
    const FoundItems& items = window->Model().Items();
    for (int row = 0; row < items.Count(); ++row) found.push_back(items.At(row).Path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, FindByName(root, "*.txt"));
    // Equality alone would also hold if both lists lacked this file, so its presence is checked on
    // its own.
    EXPECT_NE(std::find(found.begin(), found.end(), root + "/odd \xff.txt"), found.end());
}

}  // namespace
