// Selecting the files of a pane that contain a text, on a real folder with a
// scripted port: display order, the progress in steps of 10 %, Esc keeping
// what was found, the closing messages, and the settings kept for the run.
#include "search/PaneTextSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "FifoUnblocker.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestArchives.h"
#include "TestFiles.h"
#include "panes/Pane.h"
#include "search/GrepSettings.h"

using namespace quorvane;
using testing_support::WriteFileBytes;
using Names = std::set<std::string>;

namespace {

// Each test works in a fresh "work" folder under the test root. The port, store, general and
// MakePane come from PaneTestBench.
class PaneTextSearchTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/work";
        std::filesystem::create_directories(root);
        // general is loaded from store before any test runs, so each test starts from the stored
        // settings.
        general.Load(store);
    }
    void Open() {
        pane = MakePane(0);
        ASSERT_NE(pane->ReadFolder(root), ReadResult::Failed);
        // Sorting by name makes display order follow file names; the tests rely on this for the
        // first row shown and for the Esc cut-off.
        pane->SetSortKey(SortKey::Name);
    }
    Names Selected() const {
        Names names;
        for (PaneItem* item : pane->List().SelectedItems()) names.insert(item->name);
        return names;
    }
    // Returns the row last passed to the scroll callback, or -1 if the search brought no row into
    // view.
    int Run(const std::string& text, const std::string& types, TextScanOptions options = {}) {
        int shown = -1;
        SelectFilesContainingText(*pane, {text, types, options}, [&shown](int row) { shown = row; });
        return shown;
    }

    std::string root;
    std::unique_ptr<Pane> pane;
};

// With i % 4 == 1 the needle goes into f11, f15, f19, f23 and f27. Together with the folder and
// z.log, that makes 20 entries.
TEST_F(PaneTextSearchTest, SelectsMatchingFilesInDisplayOrderAndStepsTheProgressByTenths) {
    // 20 entries: every one adds 5 %, so the bar steps 10 times.
    for (int i = 0; i < 18; ++i)
        WriteFileBytes(root + "/f" + std::to_string(10 + i) + ".txt", i % 4 == 1 ? "a needle here" : "hay only");
    std::filesystem::create_directories(root + "/needle.txt");  // a folder: never scanned, never selected
    WriteFileBytes(root + "/z.log", "needle, but not a text type");
    Open();
    // This row is not in the expected set, which shows that the search replaces any earlier
    // selection.
    pane->List().SetSelected(0, true);
    // Cleared so that the single message checked below is the search's own.
    port.messages.clear();

    const int shown = Run("needle", "*.txt");
    EXPECT_EQ(Selected(), (Names{"f11.txt", "f15.txt", "f19.txt", "f23.txt", "f27.txt"}));
    EXPECT_EQ(shown, pane->FindItemIndex(pane->Folder()->FindByName("f11.txt"))) << "the first found comes into view";
    EXPECT_EQ(port.progressTexts, std::vector<std::string>{std::string(kScanningContentsText)});
    EXPECT_EQ(port.steps, 10);
    EXPECT_EQ(port.progressEnds, 1);
    EXPECT_EQ(port.waitDepth, 0);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kFilesSelectedMessage);
    EXPECT_TRUE(port.messages[0].alert);
}

TEST_F(PaneTextSearchTest, EscKeepsWhatWasFoundAndReportsIt) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) WriteFileBytes(root + "/" + name, "needle");
    Open();
    // Polls: before a's block, after a, before b's block, after b, before c's block.
    port.escapeAfterPolls = 5;
    Run("needle", "*");
    // Both files scanned before the fifth poll stay selected, and the closing message and the end
    // of progress still come.
    EXPECT_EQ(Selected(), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(port.LastMessage(), kFilesSelectedMessage);
    EXPECT_EQ(port.progressEnds, 1);

    // Esc right after the first file: nothing else is scanned.
    port.polls = 0;
    port.escapeAfterPolls = 2;
    Run("needle", "*");
    EXPECT_EQ(Selected(), (Names{"a.txt"}));
}

// Each case runs on the same three files and checks the one alert message and the selection left
// behind. Options are given as {matchCase, wholeWords, searchNonText}.
TEST_F(PaneTextSearchTest, ClosingMessagesTellWhatWasMissing) {
    WriteFileBytes(root + "/a.txt", "Some Text");
    ::mkfifo((root + "/pipe.txt").c_str(), 0600);
    WriteFileBytes(root + "/utf8.txt", "\xEF\xBB\xBFSome Text");  // a byte-order mark makes it non-text
    Open();
    testing_support::FifoUnblocker unblocker(root + "/pipe.txt");
    struct Case {
        const char* text;
        const char* types;
        TextScanOptions options;
        std::string_view message;
        Names selected;
    } cases[] = {
        {"Text", "*.doc, -*.txt", {}, kNoTypeMatchMessage, {}},
        {"absent", "*.txt", {}, kNoFileContainsMessage, {}},
        {"some text", "*.txt", {}, kFilesSelectedMessage, {"a.txt"}},
        {"some text", "*.txt", {true, false, false}, kNoFileContainsMessage, {}},
        {"Text", "*.txt", {false, true, true}, kFilesSelectedMessage, {"a.txt", "utf8.txt"}},
        {"Text", " , ,", {}, kInvalidFileFilterMessage, {"a.txt", "utf8.txt"}},  // the selection stays
        {"Tex", "*.txt", {false, true, true}, kNoFileContainsMessage, {}},
    };
    for (const Case& c : cases) {
        port.messages.clear();
        Run(c.text, c.types, c.options);
        ASSERT_EQ(port.messages.size(), 1u) << c.text << " in " << c.types;
        EXPECT_EQ(port.messages[0].text, c.message) << c.text << " in " << c.types;
        EXPECT_TRUE(port.messages[0].alert);
        EXPECT_EQ(Selected(), c.selected) << c.text << " in " << c.types;
    }
    EXPECT_FALSE(unblocker.Unblocked()) << "the fifo was opened for reading";
}

TEST(FileTypesFromInput, DropsLeadingBlanksAndDefaultsToEveryTypedFile) {
    // Only leading blanks and tabs are dropped; the trailing space of the input stays.
    EXPECT_EQ(FileTypesFromInput("  \t*.txt, *.h "), "*.txt, *.h ");
    EXPECT_EQ(FileTypesFromInput(" \t "), "*.*");
    EXPECT_EQ(FileTypesFromInput(""), "*.*");
}

// Changes made before Load are not saved. Load replaces the options wholesale, so bMatchCase, set
// earlier, reads back false. Find-history entries added in memory stay ahead of the stored ones,
// and an empty stored types history begins with "*.*".
TEST_F(PaneTextSearchTest, SettingsAreSavedOnlyOnceLoadedAndAnEmptyTypesHistoryStartsWithEveryTypedFile) {
    SaveChain chain;
    auto grep = std::make_shared<GrepSettings>();
    GrepSettings::JoinSaveChain(grep, chain, general);
    grep->options.bMatchCase = true;
    grep->FileTypesHistory().Add(15, "*.c");
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingInt(kGrepSettingsSection, "bMatchCase", -1), -1) << "not loaded, not saved";
    EXPECT_EQ(store.ReadSettingString(kGrepFileTypesHistorySection, "0", ""), "");

    store.WriteSettingInt(kGrepSettingsSection, "bWordsOnly", 1);
    store.WriteSettingString(kGrepFindHistorySection, "0", "older");
    grep->FindHistory().Load(store, 15, kGrepFindHistorySection);  // the editor read it first
    grep->FindHistory().Add(15, "newer");
    // Load reads the bWordsOnly written just above. The "*.c" added before Load is not kept among
    // the file types.
    grep->Load(store, 15);
    GrepOptions stored;
    stored.bWordsOnly = true;
    EXPECT_EQ(grep->options, stored);
    EXPECT_EQ(grep->FindHistory().MostRecent(), "newer") << "what the editor added stays";
    ASSERT_EQ(grep->FileTypesHistory().Count(), 1);
    EXPECT_EQ(grep->FileTypesHistory().At(0), "*.*");

    grep->options.bSearchBinFiles = true;
    grep->FileTypesHistory().Add(15, "*.cpp");
    // Once loaded, a save writes every option and both histories, newest first: "*.cpp" ahead of
    // "*.*", and "newer" at 0 ahead of "older".
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingInt(kGrepSettingsSection, "bSearchBinFiles", -1), 1);
    EXPECT_EQ(store.ReadSettingInt(kGrepSettingsSection, "bMatchCase", -1), 0);
    EXPECT_EQ(store.ReadSettingString(kGrepFileTypesHistorySection, "0", ""), "*.cpp");
    EXPECT_EQ(store.ReadSettingString(kGrepFileTypesHistorySection, "1", ""), "*.*");
    EXPECT_EQ(store.ReadSettingString(kGrepFindHistorySection, "1", ""), "older");
}

}  // namespace

// Defined outside the anonymous namespace, but it uses the same fixture. Members are searched
// through extracted copies. With nMaxExtractSize at 1000, the 3000-byte big.txt gets no copy, so
// "nnn", which only big.txt contains, selects nothing.
TEST_F(PaneTextSearchTest, FindsTextInTheFilesOfAnArchiveThroughTheirCopies) {
    testing_support::WriteTestArchive(root + "/pack.zip", testing_support::TestArchiveKind::Zip,
                                      {{"a.txt", "a needle inside"}, {"b.txt", "hay"}, {"big.txt", std::string(3000, 'n')}});
    general.nMaxExtractSize = 1000;  // big.txt gets no copy, so it is not searched
    pane = MakePane(0);
    ASSERT_NE(pane->ReadFolder(root + "/pack.zip"), ReadResult::Failed);
    Run("needle", "*.txt");
    EXPECT_EQ(Selected(), Names{"a.txt"});
    Run("nnn", "*.txt");
    EXPECT_EQ(Selected(), Names{});
}
