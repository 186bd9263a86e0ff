/*
 * Drives a real main window for tests. OpenFrame must run first, because every other member goes
 * through frame, and it loads the general settings before building the window. The input helpers
 * make their change and then process pending events, so the state a test reads next already
 * reflects it.
 */
#include "FrameTestBench.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "fileops/PaneFileOperations.h"
#include "ui/CommandRouter.h"

namespace testing_support {

using namespace quorvane;

void FrameTestBench::OpenFrame(const std::string& left, const std::string& right) {
    general.Load(*store);
    frame = std::make_unique<MainFrame>(FrameServices{*shellNamespace, *store, general, chain}, left, right);
}

bool FrameTestBench::ShowActive() {
    frame->show();
    QApplication::setActiveWindow(frame.get());
    // setActiveWindow need not take effect at once; the wait gives false if the window never
    // becomes active.
    return QTest::qWaitForWindowActive(frame.get());
}

void FrameTestBench::UseRunner(FileOperationRunner& runner) {
    // Both panes, 0 and 1, get the same runner.
    for (int index : {0, 1}) frame->FileOperations(index).SetRunner(&runner);
}

void FrameTestBench::Activate(int index) {
    Pane(index).CurrentView()->setFocus();
    QApplication::processEvents();
}

void FrameTestBench::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Command states are refreshed first, so a shortcut acts on the current selection and focus.
    frame->Router().UpdateStates();
    // Falls back to the frame when nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

int FrameTestBench::RowOf(const PaneList& list, const std::string& name) {
    for (int row = 0; row < list.Count(); ++row)
        if (list.At(row)->name == name) return row;
    return -1;
}

int FrameTestBench::Row(int index, const std::string& name) { return RowOf(Pane(index).Logic().List(), name); }

std::string FrameTestBench::Focused(int index) {
    const PaneList& list = Pane(index).Logic().List();
    // A negative Focused() means no focused entry and gives "".
    return list.Focused() >= 0 ? list.At(list.Focused())->name : "";
}

void FrameTestBench::Focus(int index, const std::string& name) {
    // Fails the test, with the name in the message, when no entry of that name can be focused.
    ASSERT_TRUE(Pane(index).Logic().FocusItemByName(name, false)) << name;
}

}  // namespace testing_support
