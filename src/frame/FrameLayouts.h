#pragma once
// The three user layouts of the main window: loaded at creation, defined
// with Ctrl+Shift+7..9 (named by the user), applied with Ctrl+7..9 (asking
// first when the screen size differs), saved at close.
#include <array>
#include <optional>

#include "frame/LayoutRecord.h"

namespace quorvane {

class MainFrame;

class FrameLayouts {
public:
    static constexpr int kSlots = 3;

    explicit FrameLayouts(MainFrame& frame) : frame_(frame) {}

    void Load(SettingsStore& store);
    void Save(SettingsStore& store) const;

    // slot 1..3
    void Define(int slot);
    void Apply(int slot);
    // Stores the window's present arrangement under name (no prompt).
    void Store(int slot, const std::string& name);
    const std::optional<LayoutRecord>& Slot(int slot) const { return slots_[slot - 1]; }
    std::string MenuText(int slot) const { return LayoutMenuText(slot, Slot(slot)); }

private:
    MainFrame& frame_;
    std::array<std::optional<LayoutRecord>, kSlots> slots_;
};

}  // namespace quorvane
