#pragma once
// The settings all editor/viewer windows share: one process-wide record,
// loaded by the first editor view and written back at exit through the save
// chain. Commands change it in place; the next window shows the new values.
#include <string_view>

#include "core/SettingEncodings.h"
#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr std::string_view kEditorSettingsSection = "Editor/Viewer Settings";
inline constexpr std::string_view kEditorCharFormatSection = "Editor Character Format";
inline constexpr std::string_view kPageMarginsSection = "Page Margins";
inline constexpr int kDefaultPageMarginTwips = 310;
inline constexpr int kSystemColor = -1;  // nForeColor/nBackColor: the system's colour
inline constexpr int kDefaultTabWidth = 3;

struct PageMargins {
    int left = kDefaultPageMarginTwips;
    int top = kDefaultPageMarginTwips;
    int right = kDefaultPageMarginTwips;
    int bottom = kDefaultPageMarginTwips;
    bool operator==(const PageMargins&) const = default;
};

struct EditorSettings {
    // Every value at its default (the plain values from Table()).
    EditorSettings();

    bool bSearchBackwards;
    bool bCyclicSearch;
    bool bSelectionBar;
    bool bHorizScroll;
    bool bWordWrap;
    bool bAutoFill;
    int bTabWidth;   // a width, whatever its stored name says
    int nForeColor;  // COLORREF, or kSystemColor
    int nBackColor;
    bool bOverrideROColors;
    CharFormat charFormat;
    PageMargins margins;
    // Find options that live for the run only (not stored).
    bool matchCase = false;
    bool wholeWords = false;

    // The values of kEditorSettingsSection; the character format and the
    // margins have sections of their own.
    static const SettingsTable<EditorSettings>& Table();
    // Reads every value; a missing character format becomes fixedFontFallback.
    void Load(SettingsStore& store, const CharFormat& fixedFontFallback);
    void Save(SettingsStore& store) const;

    // Only the low five bits count, and 0 becomes the default width.
    static int ValidTabWidth(int stored);

    bool operator==(const EditorSettings&) const = default;
};

}  // namespace quorvane
