// The settings store: values of every kind across instances, and what a
// damaged file reads as.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "core/GeneralSettings.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

namespace {

// The trailing space belongs to the profile name and survives into the settings file name, as the
// FileForProfile check below shows.
constexpr const char* kProfile = "Quorvane ";

}  // namespace

// The first store is destroyed before the second is made, so the reads prove the values reached
// the file. The values cover separators inside strings, non-UTF-8 bytes, a negative int, binary
// bytes 0 and 255, and a backslash in a section name.
TEST(SettingsStore, ValuesRoundTripAcrossInstancesByKind) {
    {
        IniSettingsStore store(kProfile);
        store.WriteSettingInt("General Settings", "nHistoryItems", 20);
        store.WriteSettingInt("General Settings", "lvsExtendedStyle", -5);
        store.WriteSettingString("Left Pane Settings", "szInitialFolder", "/tmp/a b,c=d;e");
        store.WriteSettingString("Left Pane Settings", "szOdd", std::string("/tmp/\xff\xfe name"));
        store.WriteSettingBinary("Layout 1", "InfoHeader", Bytes{0, 1, 2, 255});
        store.WriteSettingString("AutoText Settings\\01", "szText", "hello");
    }
    IniSettingsStore store(kProfile);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "nHistoryItems", 15), 20);
    EXPECT_EQ(store.ReadSettingInt("General Settings", "lvsExtendedStyle", 0), -5);
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szInitialFolder", ""), "/tmp/a b,c=d;e");
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szOdd", ""), std::string("/tmp/\xff\xfe name"));
    EXPECT_EQ(store.ReadSettingBinary("Layout 1", "InfoHeader"), (Bytes{0, 1, 2, 255}));
    EXPECT_EQ(store.ReadSettingString("AutoText Settings\\01", "szText", ""), "hello");
    // Absent keys give nullopt for binary reads and the caller's default for int and string reads.
    EXPECT_EQ(store.ReadSettingBinary("Layout 1", "Missing"), std::nullopt);
    EXPECT_EQ(store.ReadSettingInt("Nowhere", "nothing", 77), 77);
    EXPECT_EQ(store.ReadSettingString("Nowhere", "nothing", "fallback"), "fallback");
    EXPECT_NE(IniSettingsStore::FileForProfile(kProfile).find("/Morvathel Plc/Quorvane .conf"), std::string::npos);
}

TEST(SettingsStore, GarbageFileYieldsDefaults) {
    std::string path = IniSettingsStore::FileForProfile(kProfile);
    // The explicit length 40 keeps the embedded zero byte in the garbage. Then a well-formed
    // section follows whose values cannot be parsed as the kinds asked for.
    testing_support::WriteFileBytes(path, std::string("\x01\x02[General%20Settings\nnHistoryItems=abc\n[[[\n=\n\xff\xfe\x00garbage", 40) +
                        "\n[General%20Settings]\neFileDateUzed=@ByteArray(zz)\nbAutoReSort=99999999999999\n");
    IniSettingsStore store(kProfile);
    GeneralSettings settings;
    settings.Load(store);
    // Each unparsable value falls back to its default of 15, 0 or 0, and a text value read as
    // binary gives nullopt.
    EXPECT_EQ(settings.nHistoryItems, 15);
    EXPECT_EQ(settings.eFileDateUzed, 0);
    EXPECT_EQ(settings.bAutoReSort, 0);
    EXPECT_EQ(store.ReadSettingBinary("General Settings", "bAutoReSort"), std::nullopt);
}

TEST(SettingsStore, TwoInstancesKeepEachOthersValues) {
    // Both stores are open together and each flushes only its own key. A fresh reader sees both
    // keys, so a flush does not overwrite the file with a stale copy.
    IniSettingsStore first(kProfile);
    IniSettingsStore second(kProfile);
    first.WriteSettingInt("A", "x", 1);
    first.Flush();
    second.WriteSettingInt("B", "y", 2);
    second.Flush();
    IniSettingsStore reader(kProfile);
    EXPECT_EQ(reader.ReadSettingInt("A", "x", 0), 1);
    EXPECT_EQ(reader.ReadSettingInt("B", "y", 0), 2);
}
