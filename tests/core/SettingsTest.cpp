// General Settings bounds, the setting encodings and the save chain, over the
// real settings store.
#include <gtest/gtest.h>

#include <climits>

#include "TestFiles.h"
#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/SettingEncodings.h"
#include "editor/EditorSettings.h"
#include "frame/FrameSettings.h"
#include "panes/PaneSettings.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

namespace {

// The profile name with its trailing space, the one used when the command line names no profile.
constexpr const char* kProfile = "Quorvane ";

}  // namespace

// Each case stores one value and checks what Load keeps. nHistoryItems outside 2..50 becomes 15.
// eFileDateUzed above 2 or below 0 becomes 0. Any nonzero bAutoReSort, even 7 or -1, reads as 1.
TEST(GeneralSettings, BoundsAndRules) {
    struct Case {
        const char* name;
        int stored;
        int loaded;
    } cases[] = {
        {"nHistoryItems", 1, 15},  {"nHistoryItems", 51, 15}, {"nHistoryItems", 2, 2},  {"nHistoryItems", 50, 50},
        {"eFileDateUzed", 3, 0},   {"eFileDateUzed", -1, 0},  {"eFileDateUzed", 2, 2},  {"bAutoReSort", 1, 1},
        {"bAutoReSort", 7, 1},     {"bAutoReSort", -1, 1},    {"bAutoReSort", 0, 0},
    };
    for (const Case& c : cases) {
        IniSettingsStore store(kProfile);
        store.WriteSettingInt("General Settings", c.name, c.stored);
        GeneralSettings settings;
        settings.Load(store);
        // Picks the loaded field that matches the case's name; any name other than the first two
        // is read as bAutoReSort.
        int loaded = c.name == std::string("nHistoryItems") ? settings.nHistoryItems
                     : c.name == std::string("eFileDateUzed") ? settings.eFileDateUzed
                                                               : settings.bAutoReSort;
        EXPECT_EQ(loaded, c.loaded) << c.name << " stored as " << c.stored;
    }
}

// A stored switch of 1 is dropped to 0 while szExternalEditorName is empty and kept once a name is
// stored. The same record is loaded a second time.
TEST(GeneralSettings, ExternalEditorNeedsAName) {
    IniSettingsStore store(kProfile);
    store.WriteSettingInt("General Settings", "bUzeExternalEditor", 1);
    GeneralSettings settings;
    settings.Load(store);
    EXPECT_EQ(settings.bUzeExternalEditor, 0);
    store.WriteSettingString("General Settings", "szExternalEditorName", "gedit");
    settings.Load(store);
    EXPECT_EQ(settings.bUzeExternalEditor, 1);
}

TEST(GeneralSettings, EmptyStoreGivesEveryDefault) {
    IniSettingsStore store(kProfile);
    GeneralSettings settings;
    settings.Load(store);
    EXPECT_EQ(settings.bSaveSettings, 1);
    EXPECT_EQ(settings.bShowHiddenFiles, 1);
    EXPECT_EQ(settings.szDirPrintFormat, "%-25s %10s %s\r\n");
    EXPECT_EQ(settings.nMaxExtractSize, 262144);
    EXPECT_EQ(settings.lvsExtendedStyle, 16385);
    EXPECT_EQ(settings.bPlainBytesFormat, 1);
    EXPECT_EQ(settings.bKeepTreeInSync, 1);
}

// 7 is saved back as 1 and 0 stays 0. bKeepTreeInSync was never stored, yet SaveValues writes it
// with its default of 1.
TEST(GeneralSettings, SwitchesAreStoredAsOneOrZero) {
    IniSettingsStore store(kProfile);
    store.WriteSettingInt("General Settings", "bAutoReSort", 7);
    store.WriteSettingInt("General Settings", "bShowHiddenFiles", 0);
    GeneralSettings settings;
    settings.Load(store);
    settings.SaveValues(store);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "bAutoReSort", -1), 1);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "bShowHiddenFiles", -1), 0);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "bKeepTreeInSync", -1), 1);
}

// A record's defaults live in its table alone; loading from an empty store
// must not leave a value that a default-made record lacks, or the reverse.
TEST(SettingsRecords, DefaultMadeEqualsLoadedFromEmptyStore) {
    // One store serves all four records; for the editor record the default CharFormat is passed as
    // its fallback format.
    IniSettingsStore store(kProfile);
    GeneralSettings general;
    general.Load(store);
    EXPECT_TRUE(general == GeneralSettings{});
    PaneSettings pane;
    pane.Load(store, "Left Pane Settings");
    EXPECT_TRUE(pane == PaneSettings{});
    FrameSettings frame;
    frame.Load(store);
    EXPECT_TRUE(frame == FrameSettings{});
    EditorSettings editor;
    editor.Load(store, CharFormat{});
    EXPECT_TRUE(editor == EditorSettings{});
}

// With bSaveSettings at 0, only the switch is written. No joined module runs, nHistoryItems stays
// absent and the history keeps "/old".
TEST(SaveChain, SavingOffWritesOnlyTheSwitch) {
    IniSettingsStore store(kProfile);
    store.WriteSettingString("Target Folder History", "0", "/old");
    GeneralSettings settings;
    settings.bSaveSettings = 0;
    settings.nHistoryItems = 30;
    SaveChain chain;
    int modulesCalled = 0;
    chain.Join(SaveRank::TargetFolderHistory, [&](SettingsStore& s) {
        ++modulesCalled;
        s.WriteSettingString("Target Folder History", "0", "/new");
    });
    chain.SaveAllSettings(store, settings);
    EXPECT_EQ(modulesCalled, 0);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "bSaveSettings", 1), 0);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "nHistoryItems", -1), -1);
    EXPECT_EQ(store.ReadSettingString("Target Folder History", "0", ""), "/old");
}

// Modules joined as Editor, SelectionPatternHistory, TargetFolderHistory run in rank order, 1, 2,
// 3. General Settings, defaults such as szDirPrintFormat included, are written. The file on disk
// already holds nHistoryItems=30 once the call returns.
TEST(SaveChain, SavingOnWritesGeneralSettingsThenModulesInOrder) {
    IniSettingsStore store(kProfile);
    GeneralSettings settings;
    settings.nHistoryItems = 30;
    SaveChain chain;
    std::vector<int> order;
    chain.Join(SaveRank::Editor, [&](SettingsStore&) { order.push_back(3); });
    chain.Join(SaveRank::SelectionPatternHistory, [&](SettingsStore&) { order.push_back(1); });
    chain.Join(SaveRank::TargetFolderHistory, [&](SettingsStore&) { order.push_back(2); });
    chain.SaveAllSettings(store, settings);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store.ReadSettingInt("General Settings", "nHistoryItems", -1), 30);
    EXPECT_EQ(store.ReadSettingString("General Settings", "szDirPrintFormat", ""), "%-25s %10s %s\r\n");
    EXPECT_NE(testing_support::ReadFileBytes(IniSettingsStore::FileForProfile(kProfile)).find("nHistoryItems=30"), std::string::npos);
}

TEST(WindowRect, ParsesExactlyFourIntegers) {
    EXPECT_EQ(ParseWindowRect("10,20,300,400"), (WindowRect{10, 20, 300, 400}));
    EXPECT_EQ(ParseWindowRect("-5,-6,7,8"), (WindowRect{-5, -6, 7, 8}));
    EXPECT_FALSE(ParseWindowRect("1,2,3").WasStored());
    EXPECT_FALSE(ParseWindowRect("").WasStored());
    EXPECT_FALSE(ParseWindowRect("a,b,c,d").WasStored());
    // A value that cannot be read leaves left at kUseDefault, which is what WasStored reports on.
    EXPECT_EQ(ParseWindowRect("1,2,3").left, WindowRect::kUseDefault);

    // Numbers beyond int make the value unreadable instead of wrapping into a stored-looking rectangle.
    for (const char* text :
         {"1,2,4294967396,400", "1,2,300,2147483648", "-2147483649,2,300,400", "1,2,3,99999999999999999999"}) {
        // If any field is beyond int, the whole value is unreadable. For example, 4294967396 is
        // 2^32 + 100 and would wrap to 100 in 32 bits.
        EXPECT_FALSE(ParseWindowRect(text).WasStored()) << text;
        EXPECT_EQ(ParseWindowRect(text).left, WindowRect::kUseDefault) << text;
    }
    // What "%d,%d,%d,%d" took stays readable: the int range's ends, blanks and signs before a number, a tail.
    EXPECT_EQ(ParseWindowRect("-2147483648,2147483647, +3,\t4"), (WindowRect{INT_MIN, INT_MAX, 3, 4}));
    // Text after the fourth number is ignored.
    EXPECT_EQ(ParseWindowRect("1,2,3,4,5"), (WindowRect{1, 2, 3, 4}));
    // A blank between a number and its comma is refused, and so are two signs before one number.
    EXPECT_FALSE(ParseWindowRect("1 ,2,3,4").WasStored());
    EXPECT_FALSE(ParseWindowRect("1,2,3,+-4").WasStored());

    IniSettingsStore store(kProfile);
    // Written as four comma-separated numbers under szWindowRect, then read back unchanged.
    WriteWindowRect(store, "MainFrame Settings", WindowRect{1, 2, 3, 4});
    EXPECT_EQ(store.ReadSettingString("MainFrame Settings", "szWindowRect", ""), "1,2,3,4");
    EXPECT_EQ(ReadWindowRect(store, "MainFrame Settings"), (WindowRect{1, 2, 3, 4}));
}

TEST(WindowRect, GeometryNeverPassesTheRangeOfInt) {
    // Right and bottom become width and height: 310 − 10 = 300 and 420 − 20 = 400.
    EXPECT_EQ(WindowGeometryOf(10, 20, 310, 420), (WindowGeometry{10, 20, 300, 400}));
    // A width of 15 − 10 = 5 is raised to the minimum width of 40 given by the last two arguments.
    EXPECT_EQ(WindowGeometryOf(10, 20, 15, 420, 40, 40), (WindowGeometry{10, 20, 40, 400}));
    // INT_MAX − (INT_MAX − 300) = 300 is reached without overflow.
    EXPECT_EQ(WindowGeometryOf(INT_MAX - 300, 0, INT_MAX, 100), (WindowGeometry{INT_MAX - 300, 0, 300, 100}));
    const struct {
        int left, top, right, bottom, minimum;
    } refused[] = {
        {10, 20, 10, 420, 1},                     // empty
        {10, 420, 310, 20, 1},                    // inverted
        {-2000000000, 0, 2000000000, 100, 1},     // wider than int
        {0, -2000000000, 100, 2000000000, 1},     // higher than int
        {INT_MIN, 0, 100, 100, 1},                // the default position's left
        {INT_MAX - 10, 0, INT_MAX - 5, 100, 40},  // grown past the largest coordinate
    };
    // Each refused rectangle must give a result that tests false; the last case would need a right
    // edge past INT_MAX once its width of 5 is raised to 40.
    for (const auto& r : refused)
        EXPECT_FALSE(WindowGeometryOf(r.left, r.top, r.right, r.bottom, r.minimum, r.minimum))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

TEST(CharFormat, HeightZeroMeansFixedFontAndWritesNothing) {
    IniSettingsStore store(kProfile);
    CharFormat fixed{200, false, false, false, 0, 1, "Monospace"};
    // With nothing stored, the fallback format passed in is returned whole.
    EXPECT_EQ(ReadCharFormatSetting(store, "Editor Character Format", fixed), fixed);
    // A height of 0 writes no nHeight at all, so the key still reads as its default of -1.
    WriteCharFormatSetting(store, "Editor Character Format", CharFormat{0});
    EXPECT_EQ(store.ReadSettingInt("Editor Character Format", "nHeight", -1), -1);

    CharFormat stored{240, true, false, true, 1, 49, "A face name that is far longer than thirty-one characters"};
    WriteCharFormatSetting(store, "Editor Character Format", stored);
    CharFormat read = ReadCharFormatSetting(store, "Editor Character Format", fixed);
    EXPECT_EQ(read.height, 240);
    EXPECT_TRUE(read.bold);
    EXPECT_TRUE(read.underline);
    EXPECT_FALSE(read.italic);
    EXPECT_EQ(read.pitchAndFamily, 49);
    // The face name is cut to its first 31 characters, the last of which is the blank after
    // "longer".
    EXPECT_EQ(read.faceName, "A face name that is far longer ");
}
