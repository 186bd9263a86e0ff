// A long operation walking a pane's items while Esc is polled between them:
// the real window, the real folder and its real watcher.
#include "panes/LongPaneOperation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <string>
#include <vector>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "panes/PaneView.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::WriteFileBytes;

class LongPaneOperationTest : public testing_support::FrameTestBench {};

std::vector<const PaneItem*> ItemsOf(const PaneList& list) {
    std::vector<const PaneItem*> items;
    for (int row = 0; row < list.Count(); ++row) items.push_back(list.At(row));
    return items;
}

// Files of the folder go from outside while the operation polls between items: the
// items it walks stay, and the pane catches up once the operation is over.
TEST_F(LongPaneOperationTest, ItemsStayWhileTheFolderChangesAndThePaneCatchesUpAfter) {
    const std::string folder = CurrentTestRoot() + "/walked";
    constexpr int kFiles = 12;
    for (int i = 0; i < kFiles; ++i) WriteFileBytes(folder + "/file" + std::to_string(i), std::string(i + 1, 'x'));
    OpenFrame(folder, CurrentTestRoot());
    quorvane::Pane& pane = frame->PaneAt(0).Logic();
    ASSERT_EQ(pane.List().Count(), kFiles);
    const std::vector<const PaneItem*> before = ItemsOf(pane.List());
    {
        LongPaneOperation operation(frame->Port(), {&pane});
        ASSERT_EQ(::unlink((folder + "/file0").c_str()), 0);
        ASSERT_EQ(::unlink((folder + "/file1").c_str()), 0);
        std::size_t sizes = 0;
        for (const PaneItem* item : before) {
            // Long enough between items for the watcher's quiet period to pass and its notice to arrive.
            QElapsedTimer unit;
            unit.start();
            while (unit.elapsed() < 60) frame->Port().PollEscape();
            sizes += item->size + item->name.size();
            ASSERT_EQ(ItemsOf(pane.List()), before) << "the pane changed under the operation";
        }
        EXPECT_GT(sizes, 0u);
    }
    EXPECT_EQ(pane.List().Count(), kFiles) << "no refresh before the operation has returned to the event loop";
    QElapsedTimer wait;
    wait.start();
    while (pane.List().Count() != kFiles - 2 && wait.elapsed() < 3000) QTest::qWait(20);
    EXPECT_EQ(pane.List().Count(), kFiles - 2) << "the change reported meanwhile was lost";
}

}  // namespace
}  // namespace quorvane
