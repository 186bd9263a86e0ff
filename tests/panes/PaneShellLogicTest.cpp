/*
 * Checks the pane logic under the shell widgets without a window. It covers the rules that turn
 * typed text into a rename, the rename itself against a real folder, link pastes through
 * FileTransfers, and the naming and size limits of temporary copies. Fixture tests build a folder
 * on disk in SetUp and read it into a Pane wired to the bench's services and host. They then check
 * the files, the pane's entries and selection, and the status messages the scripted port recorded.
 * The rules and temporary-copy tests need no pane and run on plain values.
 */
#include "PaneTestBench.h"
#include "panes/InPlaceRename.h"

#include <gtest/gtest.h>

#include "FileOperationTestSupport.h"
#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "panes/TemporaryCopy.h"
#include "core/TemporaryFiles.h"
#include "fileops/FileTransfers.h"
#include "shell/IniSettingsStore.h"
#include "shell/ItemRenamer.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// NameToApply trims spaces and tabs from both ends. It yields nothing when the result is empty or
// equals the current name, so "  old.txt  " counts as unchanged, while inner spaces are kept.
// IsAcceptableName refuses the dot names, any slash and an embedded NUL. It accepts dots inside or
// leading, a leading dash and bytes that are not UTF-8.
TEST(InPlaceRenameRulesTest, TypedTextIsTrimmedAndBadNamesRefused) {
    struct Case {
        std::string typed;
        std::optional<std::string> applied;
    } cases[] = {
        {"new.txt", "new.txt"}, {"  new.txt \t", "new.txt"}, {"old.txt", std::nullopt},
        {"  old.txt  ", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {"in ner", "in ner"},
    };
    for (const Case& c : cases) EXPECT_EQ(InPlaceRename::NameToApply(c.typed, "old.txt"), c.applied) << c.typed;
    for (const char* bad : {".", "..", "a/b", "/", ""}) {
        EXPECT_FALSE(InPlaceRename::IsAcceptableName(bad)) << bad;
    }
    // Built with an explicit length of 3 so the NUL byte stays inside the string instead of ending
    // it.
    EXPECT_FALSE(InPlaceRename::IsAcceptableName(std::string("a\0b", 3)));
    for (const char* good : {"...", ".hidden", "a..b", "-rf", "\xff\xfe"}) EXPECT_TRUE(InPlaceRename::IsAcceptableName(good)) << good;
}

class InPlaceRenameTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // Settings are loaded before the Pane is built, and the host points at the pane before the
    // folder is read. The port's messages are cleared last, so each test sees only the messages it
    // caused.
    void SetUp() override {
        folder_ = testing_support::CurrentTestRoot() + "/f";
        MakeFolder(folder_);
        WriteBytes(folder_ + "/old.txt", "old");
        WriteBytes(folder_ + "/taken.txt", "keep me");
        // A name whose bytes are not valid UTF-8, used by the byte-exact rename test.
        WriteBytes(folder_ + "/\xe9t\xe9.txt", "latin1");
        general.Load(store);
        pane_ = std::make_unique<Pane>(0, Services());
        host.first = pane_.get();
        pane_->ReadFolder(folder_);
        port.messages.clear();
    }
    // Looks the entry up by exact name in the folder the pane shows and returns the pane's own
    // object, so a test can later check that the same object survived.
    PaneItem& Item(const std::string& name) {
        PaneItem* item = pane_->Folder()->FindByName(name);
        EXPECT_TRUE(item) << name;
        return *item;
    }

    std::string folder_;
    std::unique_ptr<Pane> pane_;
};

TEST_F(InPlaceRenameTest, RenameKeepsTheEntryItsTimesAndSelection) {
    PaneItem& item = Item("old.txt");
    int row = pane_->FindItemIndex(&item);
    pane_->List().SetSelected(row, true);
    FileTime modified = item.Time(DateKind::Modified);
    // Begin pauses the folder watcher, where there is one, and End turns it back on; the checks on
    // both sides pin that bracket.
    ASSERT_TRUE(InPlaceRename::Begin(*pane_));
    if (FolderWatcher* watcher = pane_->Folder()->Watcher()) {
        EXPECT_FALSE(watcher->NotificationsEnabled());
    }
    // Leading and trailing spaces are trimmed before the rename, so the file on disk becomes "new
    // name.txt".
    EXPECT_EQ(InPlaceRename::Commit(*pane_, item, "  new name.txt "), RenameOutcome::Renamed);
    InPlaceRename::End(*pane_);
    if (FolderWatcher* watcher = pane_->Folder()->Watcher()) {
        EXPECT_TRUE(watcher->NotificationsEnabled());
    }
    EXPECT_EQ(ReadBytes(folder_ + "/new name.txt"), "old");
    EXPECT_FALSE(Exists(folder_ + "/old.txt"));
    EXPECT_EQ(item.name, "new name.txt");
    // Same PaneItem object, same row, same selection and same modified time: the rename updates
    // the entry in place.
    EXPECT_EQ(pane_->FindItemIndex(&item), row);
    EXPECT_TRUE(pane_->List().IsSelected(row));
    EXPECT_EQ(item.Time(DateKind::Modified), modified);
    // Exactly two status messages: the plain renaming notice, then an empty text that clears it.
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0].text, InPlaceRename::kRenaming);
    EXPECT_FALSE(port.messages[0].alert);
    EXPECT_EQ(port.messages[1].text, "");
}

// Blank or unchanged text returns Unchanged before any message is shown or the disk is touched.
TEST_F(InPlaceRenameTest, NothingHappensForTheSameNameOrBlanks) {
    for (const char* typed : {"old.txt", "  old.txt ", "", "   "})
        EXPECT_EQ(InPlaceRename::Commit(*pane_, Item("old.txt"), typed), RenameOutcome::Unchanged) << typed;
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(Exists(folder_ + "/old.txt"));
}

// Covers an existing file, an existing folder, the dot names and names with a slash that would
// move the file elsewhere. Each must fail with the alert message and leave every file as it was.
TEST_F(InPlaceRenameTest, ATakenNameOrAPathIsRefusedAndNothingIsReplaced) {
    MakeFolder(folder_ + "/sub");
    for (const char* typed : {"taken.txt", "sub", ".", "..", "sub/escaped.txt", "../out.txt"}) {
        port.messages.clear();
        EXPECT_EQ(InPlaceRename::Commit(*pane_, Item("old.txt"), typed), RenameOutcome::Failed) << typed;
        EXPECT_EQ(port.LastMessage(), InPlaceRename::kFailed) << typed;
        EXPECT_TRUE(port.messages.back().alert);
    }
    EXPECT_EQ(ReadBytes(folder_ + "/old.txt"), "old");
    EXPECT_EQ(ReadBytes(folder_ + "/taken.txt"), "keep me");
    EXPECT_FALSE(Exists(folder_ + "/sub/escaped.txt"));
    EXPECT_FALSE(Exists(testing_support::CurrentTestRoot() + "/out.txt"));
    // The rename itself refuses to replace, whatever the caller checked before.
    EXPECT_EQ(ItemRenamer::Rename(folder_, "old.txt", "taken.txt"), EEXIST);
    // EEXIST also comes back when a folder would take the place of an existing file.
    EXPECT_EQ(ItemRenamer::Rename(folder_, "sub", "taken.txt"), EEXIST);
}

// The old and new names hold bytes that are not UTF-8. The rename must pass them through
// unchanged, and NamesIn must list the folder with exactly those bytes.
TEST_F(InPlaceRenameTest, NamesThatAreNotUtf8RenameByteExact) {
    EXPECT_EQ(InPlaceRename::Commit(*pane_, Item("\xe9t\xe9.txt"), "summer \xff.txt"), RenameOutcome::Renamed);
    EXPECT_EQ(ReadBytes(folder_ + "/summer \xff.txt"), "latin1");
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"old.txt", "summer \xff.txt", "taken.txt"}));
}

TEST_F(InPlaceRenameTest, VirtualFoldersDoNotRename) {
    // The trash has no path on disk, so Begin refuses at once and shows kNotSupported as an alert.
    pane_->ReadFolder("trash:");
    port.messages.clear();
    EXPECT_FALSE(InPlaceRename::Begin(*pane_));
    EXPECT_EQ(port.LastMessage(), InPlaceRename::kNotSupported);
    EXPECT_TRUE(port.messages.back().alert);
}

TEST_F(InPlaceRenameTest, PasteShortcutMakesLinksBesideNamesakes) {
    std::string other = testing_support::CurrentTestRoot() + "/other";
    MakeFolder(other);
    WriteBytes(other + "/old.txt", "elsewhere");
    RecordingRunner runner;
    FileTransfers transfers(port, general, runner);
    // Two sources: old.txt has a namesake in the target folder and new.txt does not.
    TransferData data{{other + "/old.txt", other + "/new.txt"}, 0};
    WriteBytes(other + "/new.txt", "n");
    // The namesake case gets a "Link to " prefix instead of replacing the existing old.txt;
    // new.txt keeps its own name.
    EXPECT_EQ(transfers.DropInto(*pane_, *pane_, folder_, Transfer::Link, data, true).done, Transfer::Link);
    // Zero-filled and read with one byte to spare, so the link target always ends in a NUL.
    char target[512] = {};
    ASSERT_GT(::readlink((folder_ + "/Link to old.txt").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), other + "/old.txt");
    // Read through the link, so "n" shows that new.txt points at the other folder's file.
    EXPECT_EQ(ReadBytes(folder_ + "/new.txt"), "n");
    EXPECT_EQ(ReadBytes(folder_ + "/old.txt"), "old");  // the namesake stays
    EXPECT_TRUE(runner.requests.empty());               // links need no engine job
    std::vector<std::string> selected;
    // Both new links must end up selected; the names are sorted because selection order is not
    // fixed.
    for (const PaneItem* item : pane_->List().SelectedItems()) selected.push_back(item->name);
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"Link to old.txt", "new.txt"}));
}

// With 70000 bytes of content, a limit of 69999 refuses the copy and 262144 allows it. The name is
// the 12-character prefix, eight more characters, then "_readme.txt", so the folder part of the
// item name is dropped.
TEST(TemporaryCopyTest, CopiesFollowTheNamePatternAndTheSizeLimit) {
    PaneItem item;
    item.name = "inner/readme.txt";
    std::string contents(70000, 'x');
    item.size = contents.size();
    std::size_t offset = 0;
    std::vector<std::size_t> asked;
    // Serves the content in pieces of at most the requested size and logs each requested size, so
    // the size of the first read can be checked against kBlockSize.
    auto reader = [&](char* buffer, std::size_t size) -> long long {
        asked.push_back(size);
        std::size_t count = std::min(size, contents.size() - offset);
        std::copy_n(contents.data() + offset, count, buffer);
        offset += count;
        return static_cast<long long>(count);
    };
    EXPECT_FALSE(TemporaryCopy::Make(item, 69999, reader)) << "above nMaxExtractSize";
    std::optional<std::string> path = TemporaryCopy::Make(item, 262144, reader);
    ASSERT_TRUE(path);
    std::string name = path->substr(path->rfind('/') + 1);
    EXPECT_EQ(name.substr(0, 12), "QuorvaneTMP_");
    EXPECT_EQ(name.substr(20), "_readme.txt");
    EXPECT_EQ(path->substr(0, path->rfind('/')), TemporaryFiles::Folder());
    EXPECT_EQ(ReadBytes(*path), contents);
    EXPECT_EQ(asked.front(), TemporaryCopy::kBlockSize);
    // A second call must return the path of the first copy.
    EXPECT_EQ(TemporaryCopy::Make(item, 262144, reader), path) << "made once";

    PaneItem broken;
    broken.name = "bad.bin";
    broken.size = 100;
    // A reader that fails at once must yield no path, record no temp file on the item and leave no
    // file in the temporary folder.
    EXPECT_FALSE(TemporaryCopy::Make(broken, 262144, [](char*, std::size_t) -> long long { return -1; }));
    EXPECT_TRUE(!broken.extras || broken.extras->tempFile.empty());
    for (const std::string& left : NamesIn(TemporaryFiles::Folder()))
        EXPECT_EQ(left.find("_bad.bin"), std::string::npos) << "a failure leaves no file";
    // Names near 255 bytes still make a copy: the stem is cut, the extension kept.
    const std::string prefix = "QuorvaneTMP_0000001a_";
    // The prefix is 21 bytes (12 + 8 + 1), so 234 bytes remain for the name. With ".txt" kept, the
    // stem keeps 230 of its 251 bytes.
    const std::string longStem(251, 'L'), longExtension = "." + std::string(100, 'e');
    // 250 bytes of two-byte characters, 125 in all.
    const std::string accents = [] {
        std::string text;
        while (text.size() < 250) text += "\xC3\xA9";
        return text;
    }();
    // Rows: a plain name; a name with a folder part; a long stem with a 4-byte extension; 255
    // bytes with no dot, cut to 234; and a 101-byte extension that fits whole (21 + 1 + 101 =
    // 123). For the two-byte characters 255 - 21 - 3 = 231 is odd, so 230 are kept.
    const std::pair<std::string, std::string> names[] = {
        {"x.txt", prefix + "x.txt"},
        {"dir/x.txt", prefix + "x.txt"},
        {longStem + ".txt", prefix + longStem.substr(0, 255 - prefix.size() - 4) + ".txt"},
        {longStem + "xxxx", prefix + longStem.substr(0, 255 - prefix.size())},
        {"x" + longExtension, (prefix + "x" + longExtension).substr(0, 255)},
        {accents + ".md", prefix + accents.substr(0, 230) + ".md"},  // 234 would split a character
    };
    for (const auto& [name, expected] : names) EXPECT_EQ(TemporaryCopy::NameFor(0x1a, name), expected) << name;
}

}  // namespace
}  // namespace quorvane
