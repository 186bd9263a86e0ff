#pragma once
// A fixture base for tests of the real main window: the settings store of the
// test's own temporary home, the general settings, the save chain and the
// namespace, the frame built on them, and the few ways tests drive it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "frame/MainFrame.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
class FileOperationRunner;
}  // namespace quorvane

namespace testing_support {

class FrameTestBench : public ::testing::Test {
protected:
    void TearDown() override { frame.reset(); }

    // Loads the general settings from the store and builds the window over
    // the two folders; it is not shown yet.
    void OpenFrame(const std::string& left, const std::string& right);
    // Shows the window and makes it the active one; false when it never becomes active.
    [[nodiscard]] bool ShowActive();
    // The panes run their file operations on runner rather than on a worker thread.
    void UseRunner(quorvane::FileOperationRunner& runner);

    quorvane::PaneView& Pane(int index) { return frame->PaneAt(index); }
    // Puts the focus into the pane's view and lets the frame see it.
    void Activate(int index);
    // Presses a key where the focus is, after the state update idle time would do.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The row of the named entry, or -1.
    static int RowOf(const quorvane::PaneList& list, const std::string& name);
    int Row(int index, const std::string& name);
    // The name of the focused entry, or "" when none.
    std::string Focused(int index);
    void Focus(int index, const std::string& name);

    std::unique_ptr<quorvane::IniSettingsStore> store = std::make_unique<quorvane::IniSettingsStore>("Quorvane ");
    quorvane::GeneralSettings general;
    quorvane::SaveChain chain;
    std::unique_ptr<quorvane::ShellNamespace> shellNamespace = quorvane::ShellNamespace::CreateDefault();
    std::unique_ptr<quorvane::MainFrame> frame;  // last: goes first, before what it refers to
};

}  // namespace testing_support
