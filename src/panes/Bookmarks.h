#pragma once
// The six program-wide bookmarks: file-system folder paths (or empty),
// stored as values "0" to "5" of section "BookMarks".
#include <array>
#include <string>

#include "core/SettingsStore.h"

namespace quorvane {

class Bookmarks {
public:
    static constexpr int kCount = 6;
    static constexpr const char* kSection = "BookMarks";

    void Load(SettingsStore& store);
    void Save(SettingsStore& store) const;

    const std::string& At(int index) const { return paths_[static_cast<std::size_t>(index)]; }
    bool IsSet(int index) const { return !At(index).empty(); }
    void Set(int index, const std::string& path) { paths_[static_cast<std::size_t>(index)] = path; }

    // "&0: "/path"\tCtrl+0", or "(press Ctrl+Shift+0 to set)" while unset.
    std::string MenuText(int index) const;

private:
    std::array<std::string, kCount> paths_;
};

}  // namespace quorvane
