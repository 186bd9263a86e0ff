#pragma once
// The settings all editor/viewer windows share: one process-wide record,
// loaded by the first editor view and written back at exit through the save
// chain. Commands change it in place; the next window shows the new values.
#include <string_view>

#include "core/SettingEncodings.h"
#include "core/SettingsStore.h"

namespace quorvane {

inline constexpr std::string_view kEditorSettingsSection = "Editor/Viewer Settings";
inline constexpr std::string_view kEditorCharFormatSection = "Editor Character Format";
inline constexpr std::string_view kPageMarginsSection = "Page Margins";
inline constexpr int kDefaultPageMarginTwips = 310;
inline constexpr int kSystemColor = -1;  // nForeColor/nBackColor: the system's colour

struct PageMargins {
    int left = kDefaultPageMarginTwips;
    int top = kDefaultPageMarginTwips;
    int right = kDefaultPageMarginTwips;
    int bottom = kDefaultPageMarginTwips;
    bool operator==(const PageMargins&) const = default;
};

struct EditorSettings {
    bool bSearchBackwards = false;
    bool bCyclicSearch = true;
    bool bSelectionBar = false;
    bool bHorizScroll = false;
    bool bWordWrap = true;
    bool bAutoFill = false;
    int bTabWidth = 3;
    int nForeColor = kSystemColor;  // COLORREF, or -1
    int nBackColor = kSystemColor;
    bool bOverrideROColors = false;
    CharFormat charFormat;
    PageMargins margins;
    // Find options that live for the run only (not stored).
    bool matchCase = false;
    bool wholeWords = false;

    // Reads every value; a missing character format becomes fixedFontFallback.
    void Load(SettingsStore& store, const CharFormat& fixedFontFallback);
    void Save(SettingsStore& store) const;

    // Only the low five bits count, and 0 becomes 3.
    static int ValidTabWidth(int stored);
};

}  // namespace quorvane
