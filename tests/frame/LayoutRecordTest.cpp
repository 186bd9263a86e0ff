// The stored form of window layouts and its acceptance rules.
#include <gtest/gtest.h>

#include "frame/LayoutRecord.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

namespace {

// Sample gives each field a distinct value so the header test can find every one of them at its
// own offset. The dock state is 100 bytes of 7, so its length shows up as 100 in the header.
LayoutRecord Sample() {
    LayoutRecord record;
    record.screenWidth = 1024;
    record.screenHeight = 768;
    record.name = "Work";
    record.firstPaneSize = 300;
    record.leftViewMode = 59411;
    record.rightViewMode = 59408;
    record.placement.left = 10;
    record.placement.bottom = 500;
    record.treeBarSizes = {1, 2, 3, 4, 5, 6};
    record.dockState = Bytes(100, 7);
    return record;
}

// IntAt reads four bytes as a little-endian 32-bit integer. The top byte is widened to unsigned
// before the shift by 24, so a byte above 0x7F cannot overflow a signed int. For example, bytes 00
// 04 00 00 give 1024.
std::int32_t IntAt(const Bytes& bytes, std::size_t offset) {
    return std::int32_t(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | std::uint32_t(bytes[offset + 3]) << 24);
}

}  // namespace

TEST(LayoutRecord, HeaderIs156LittleEndianBytesAtTheTabledOffsets) {
    Bytes header = Sample().EncodeHeader();
    ASSERT_EQ(header.size(), 156u);
    EXPECT_EQ(IntAt(header, 0), 1);
    EXPECT_EQ(IntAt(header, 4), 1024);
    EXPECT_EQ(IntAt(header, 8), 768);
    // The name is read as a NUL-terminated string starting at byte 12. The span from 12 to 44 is
    // 32 bytes, which leaves room for a terminator after the 31 bytes LayoutName keeps at most.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header[12])), "Work");
    EXPECT_EQ(IntAt(header, 44), 300);
    EXPECT_EQ(IntAt(header, 48), 59411);
    EXPECT_EQ(IntAt(header, 52), 59408);
    // The value 44 stored at offset 56 equals the length of the block from 56 up to the tree-bar
    // sizes at 100. In that block, placement.left is the eighth integer (56 + 28 = 84) and
    // placement.bottom is the eleventh (56 + 40 = 96).
    EXPECT_EQ(IntAt(header, 56), 44);
    EXPECT_EQ(IntAt(header, 56 + 4 * 7), 10);
    EXPECT_EQ(IntAt(header, 56 + 4 * 10), 500);
    // The six tree-bar sizes fill offsets 100 to 123, so the sixth one, 6, sits at 120. The
    // dock-state length sits at 148, and the header ends at 156.
    EXPECT_EQ(IntAt(header, 100), 1);
    EXPECT_EQ(IntAt(header, 120), 6);
    EXPECT_EQ(IntAt(header, 148), 100);

    std::uint32_t dockLength = 0;
    // DecodeHeader hands back the dock-state length through the out parameter, so Load can compare
    // it with the stored dock bytes.
    std::optional<LayoutRecord> decoded = LayoutRecord::DecodeHeader(header, &dockLength);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, "Work");
    EXPECT_EQ(decoded->placement, Sample().placement);
    EXPECT_EQ(dockLength, 100u);
}

TEST(LayoutRecord, LoadAcceptsOnlyWellFormedSlots) {
    IniSettingsStore store("Quorvane ");
    // A slot is stored as the "Layout N" section with the keys "InfoHeader" and "DockState", which
    // is why the later steps can corrupt one key at a time.
    ASSERT_TRUE(Sample().Save(store, 1));
    ASSERT_TRUE(LayoutRecord::Load(store, 1));
    EXPECT_EQ(LayoutRecord::Load(store, 1)->dockState, Bytes(100, 7));

    // Dropping one byte leaves 155. The dock state written next still matches, so only the header
    // length can cause the rejection.
    Bytes shortHeader = Sample().EncodeHeader();
    shortHeader.pop_back();
    store.WriteSettingBinary("Layout 2", "InfoHeader", shortHeader);
    store.WriteSettingBinary("Layout 2", "DockState", Bytes(100, 7));
    EXPECT_FALSE(LayoutRecord::Load(store, 2)) << "155 bytes";

    Bytes versionTwo = Sample().EncodeHeader();
    versionTwo[0] = 2;
    store.WriteSettingBinary("Layout 2", "InfoHeader", versionTwo);
    EXPECT_FALSE(LayoutRecord::Load(store, 2)) << "version 2";

    LayoutRecord big = Sample();
    big.dockState = Bytes(4096, 1);
    // The oversized dock state still gets written, and the result of Save is not checked here.
    // Load then refuses the slot.
    big.Save(store, 3);
    EXPECT_FALSE(LayoutRecord::Load(store, 3)) << "dock state of 4096 bytes";

    Sample().Save(store, 3);
    // Only the dock bytes are replaced, so the header still records 100 while 99 bytes are stored.
    store.WriteSettingBinary("Layout 3", "DockState", Bytes(99, 7));
    EXPECT_FALSE(LayoutRecord::Load(store, 3)) << "length differs from the header";
}

TEST(LayoutRecord, NameIsCutAtACharacterAndReadsBackTheSame) {
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // LayoutName keeps at most 31 bytes and never splits a UTF-8 sequence. Sixteen 2-byte
    // characters (32 bytes) keep 15, which is 30 bytes. Thirty-one 3-byte characters keep 10,
    // because 11 would be 33 bytes. Eight 4-byte characters keep 7, which is 28 bytes.
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {repeat("\xC3\xA4", 16), repeat("\xC3\xA4", 15)},              // 32 bytes: the last character does not fit
        {repeat("\xE2\x82\xAC", 31), repeat("\xE2\x82\xAC", 10)},      // 31 characters, 93 bytes
        {"x" + repeat("\xC3\xA4", 15), "x" + repeat("\xC3\xA4", 15)},  // exactly 31 bytes
        {repeat("\xF0\x9F\x98\x80", 8), repeat("\xF0\x9F\x98\x80", 7)},
    };
    for (const auto& c : cases) {
        LayoutRecord record = Sample();
        record.name = LayoutName(c.typed);
        EXPECT_EQ(record.name, c.kept);
        // A null out pointer is allowed when the caller does not need the dock length.
        std::optional<LayoutRecord> decoded = LayoutRecord::DecodeHeader(record.EncodeHeader(), nullptr);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->name, record.name) << "the name a restart reads";
    }
}

TEST(LayoutRecord, NamesAndMenuTexts) {
    EXPECT_EQ(LayoutName(std::string(40, 'x')), std::string(31, 'x'));
    EXPECT_EQ(LayoutName("äöü"), "äöü");
    // Slot 1 has an empty prompt naming Ctrl+Shift+7, and slot 3 gets Ctrl+9. The shortcut digit
    // is therefore the slot number plus 6, and "&3" marks the menu mnemonic.
    EXPECT_EQ(LayoutMenuText(1, std::nullopt), "(press Ctrl+Shift+7 to define)");
    EXPECT_EQ(LayoutMenuText(3, Sample()), "&3: Work\tCtrl+9");
}
