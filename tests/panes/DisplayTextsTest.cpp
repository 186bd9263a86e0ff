// Size, date, column, status and caption texts.
#include <gtest/gtest.h>

#include "panes/CaptionText.h"
#include "panes/DisplayTexts.h"
#include "panes/PaneSettings.h"

using namespace quorvane;

TEST(FormatSize, PlainAndUnitForms) {
    // The unit form divides by 1024 per step, keeps three decimals cut rather than rounded and
    // drops trailing zeros, staying in kB below 1 MB: 999 / 1024 = 0.9755 gives "0.975", 1536
    // gives "1.5", 1048575 gives "1023.999", and UINT64_MAX / 2^60 gives "15.999 EB".
    struct Case {
        std::uint64_t size;
        const char* plain;
        const char* unit;
    } cases[] = {
        {0, "0", "0 kB"},
        {500, "500", "0.488 kB"},
        {999, "999", "0.975 kB"},
        {1000, "1,000", "0.976 kB"},
        {1536, "1,536", "1.5 kB"},
        {1048575, "1,048,575", "1023.999 kB"},
        {1048576, "1,048,576", "1 MB"},
        {3ULL << 30, "3,221,225,472", "3 GB"},
        {5ULL << 40, "5,497,558,138,880", "5 TB"},
        {UINT64_MAX, "18,446,744,073,709,551,615", "15.999 EB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSize(c.size, true), c.plain) << c.size;
        EXPECT_EQ(FormatSize(c.size, false), c.unit) << c.size;
    }
}

TEST(SizeColumnText, ByKindOfItemAndFolder) {
    // A file without a size shows "0"; a folder shows "<folder>" until it has a size; an item
    // outside the file system shows "<n/a>" in a special folder but a unit size in a shell
    // extension folder.
    PaneItem file;
    file.attributes = attr::FileSystem;
    PaneItem folder;
    folder.attributes = attr::FileSystem | attr::Folder;
    PaneItem virtualItem;
    EXPECT_EQ(SizeColumnText(file, FolderKind::FileSystemFolder, true), "0");
    EXPECT_EQ(SizeColumnText(folder, FolderKind::FileSystemFolder, true), "<folder>");
    folder.size = 4096;
    EXPECT_EQ(SizeColumnText(folder, FolderKind::FileSystemFolder, true), "4,096") << "a measured folder shows its size";
    EXPECT_EQ(SizeColumnText(virtualItem, FolderKind::SpecialFolder, true), "<n/a>");
    EXPECT_EQ(SizeColumnText(virtualItem, FolderKind::ShellExtensionFolder, false), "0 kB");
    // A zero time has no date to show.
    EXPECT_EQ(DateColumnText(0), "<n/a>");
}

TEST(SelectionStatusText, AllCases) {
    // Every date reads "DATE" so the texts do not depend on the clock or locale; the formatter is
    // reset at the end for the other tests.
    SetDateTimeFormatter([](std::time_t) { return std::string("DATE"); });
    PaneItem big, small, folder, link;
    big.size = 5ULL << 30;
    // times[0] is the time shown as Modified and times[2] the one shown as Accessed, as the link's
    // text below bears out.
    big.times[0] = 1;
    small.size = 1234;
    small.times[0] = 1;
    folder.attributes = attr::Folder;
    folder.times[0] = 1;
    link.attributes = attr::Link;
    link.size = 10;
    link.times[2] = 1;

    SelectionSummary summary;
    summary.entryCount = 4;
    summary.shownTotal = 1234;
    // The same item selected twice is counted twice: 2 × 5 GiB + 1234 = 10,737,419,474 bytes.
    summary.selected = {&big, &small, &big};
    EXPECT_EQ(SelectionStatusText(summary), "3 objects selected, 10,737,419,474 bytes in total");
    summary.plainBytes = false;
    EXPECT_EQ(SelectionStatusText(summary), "3 objects selected, 10 GB in total");
    summary.plainBytes = true;
    summary.selected = {&small};
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: 1,234 bytes, Modified DATE");
    summary.selected = {&folder};
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: Folder, Modified DATE");
    folder.size = 7;
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: Folder, 7 bytes, Modified DATE");
    summary.selected = {&link};
    summary.dateKind = DateKind::Accessed;
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: Shortcut, 10 bytes, Accessed DATE");
    summary.dateKind = DateKind::Modified;
    // In a special folder the item's kind replaces its size and date: the link reads as a shell
    // extension, the folder as a special folder.
    summary.folderKind = FolderKind::SpecialFolder;
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: Shell extension");
    summary.selected = {&folder};
    EXPECT_EQ(SelectionStatusText(summary), "Selected object: Special folder");

    summary.folderKind = FolderKind::FileSystemFolder;
    // With nothing selected the text uses entryCount and shownTotal, unless stickySelection and a
    // focused item make it describe that item.
    summary.selected = {};
    EXPECT_EQ(SelectionStatusText(summary), "4 Objects, 1,234 bytes in total");
    summary.stickySelection = true;
    summary.focused = &small;
    EXPECT_EQ(SelectionStatusText(summary), "Focused object: 1,234 bytes, Modified DATE");
    summary.stickySelection = false;
    summary.entryCount = 1;
    summary.plainBytes = false;
    // One entry takes the singular, and 1234 / 1024 = 1.205 kB.
    EXPECT_EQ(SelectionStatusText(summary), "1 Object, 1.205 kB in total");
    summary.entryCount = 0;
    EXPECT_EQ(SelectionStatusText(summary), "Empty folder");
    SetDateTimeFormatter(nullptr);
}

TEST(FreeSpaceText, UnitFormUnknownOrNone) {
    EXPECT_EQ(FreeSpaceText(FolderKind::FileSystemFolder, 1048576), "1 MB free");
    EXPECT_EQ(FreeSpaceText(FolderKind::FileSystemFolder, std::nullopt), "???");
    EXPECT_EQ(FreeSpaceText(FolderKind::SpecialFolder, 1048576), "");
}

TEST(CaptionText, FilterAndShortening) {
    // The "*" filter is left out of the caption; any other follows in brackets.
    EXPECT_EQ(CaptionText("/home/u", "*"), "/home/u");
    EXPECT_EQ(CaptionText("/home/u", "*.cpp"), "/home/u [*.cpp]");
    // Width counts bytes here, so the limits below are character counts.
    auto width = [](const std::string& text) { return static_cast<int>(text.size()); };
    std::string path = "/home/user/projects/quorvane/src";
    EXPECT_EQ(ShortenCaption(path, 100, false, width), path);
    // "/.../quorvane/src" is 17 wide and fits 18, while adding "projects" would not.
    EXPECT_EQ(ShortenCaption(path, 18, false, width), "/.../quorvane/src");
    EXPECT_EQ(ShortenCaption(path, 5, false, width), "/.../src") << "at least one element";
    // With the filter flag two elements stay, even past the width.
    EXPECT_EQ(ShortenCaption(path + " [*.h]", 5, true, width), "/.../quorvane/src [*.h]") << "two with a filter";
    // "/.../b" would be longer than "/a/b", so the full text stays.
    EXPECT_EQ(ShortenCaption("/a/b", 2, false, width), "/a/b") << "never longer than the full text";
}

TEST(PaneSettings, ColumnWidthsNeedOnePerColumnWithinBounds) {
    std::vector<int> defaults{150, 70, 120};
    EXPECT_EQ(ParseColumnWidths("200,80,130", defaults, 1920), (std::vector<int>{200, 80, 130}));
    // Fewer values than columns give all the defaults.
    EXPECT_EQ(ParseColumnWidths("200,80", defaults, 1920), defaults);
    EXPECT_EQ(ParseColumnWidths("", defaults, 1920), defaults);
    // A width outside the bounds for a 1920 screen takes its own column's default, while the
    // in-bounds 100 stays.
    EXPECT_EQ(ParseColumnWidths("5,3000,100", defaults, 1920), (std::vector<int>{150, 70, 100}));
    // A number beyond int is unreadable, not wrapped into a width that looks right (2^32 + 200).
    EXPECT_EQ(ParseColumnWidths("4294967496,80,99999999999999999999", defaults, 1920),
              (std::vector<int>{150, 80, 120}));
    // A leading space and trailing characters after the digits are accepted, while "x" falls back
    // to its default.
    EXPECT_EQ(ParseColumnWidths(" 200,x,130px", defaults, 1920), (std::vector<int>{200, 70, 130}));
    EXPECT_EQ(FormatColumnWidths({1, 2, 3}), "1,2,3");
}
