// The viewer's file model: detection, rows, the line index, hex rows and the
// streamed search, on small files and on the bad input a viewer meets.
#include "editor/FileTextModel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/FileFinder.h"
#include "editor/FileTextSearch.h"
#include "editor/HexDump.h"
#include "editor/TextFinder.h"

namespace quorvane {
namespace {

// Test files live in the per-test root, so names may repeat across tests.
std::string PathFor(const std::string& name) { return testing_support::CurrentTestRoot() + "/" + name; }

// Writes the bytes and opens them; on failure the error code is streamed into the failed check and
// a null pointer is returned.
std::unique_ptr<FileTextModel> ModelOf(const std::string& bytes, const std::string& name = "file.txt") {
    testing_support::WriteFileBytes(PathFor(name), bytes);
    int error = 0;
    auto model = FileTextModel::Open(PathFor(name), error);
    EXPECT_TRUE(model) << error;
    return model;
}

// Every row from the first, decoded back to UTF-8 (a CR stays "\r").
std::vector<std::string> RowsOf(FileTextModel& model) {
    std::vector<std::string> rows;
    FileRow row = model.RowAt(0);
    for (;;) {
        std::u32string chars = model.DecodeRow(row).chars;
        std::string text;
        // ASCII is kept and anything else becomes its code point number in angle brackets, so rows
        // compare as plain strings.
        for (char32_t c : chars) text += c < 0x80 ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
        rows.push_back(text);
        // The last row is decoded before the loop stops, so an empty file still gives one row.
        if (model.IsLastRow(row)) break;
        row = model.RowAfter(row);
    }
    return rows;
}

TEST(FileTextModel, DetectsTheFormatAndSplitsRowsAsTheLoaderDoes) {
    struct Case {
        std::string bytes;
        TextFileFormat format;
        std::vector<std::string> rows;
    };
    // {} is the format a BOM-less UTF-8 file with LF ends gets, as the second case shows; an empty
    // file has one empty row, and a final break is followed by an empty row.
    const Case cases[] = {
        {"", {}, {""}},
        {"one\ntwo\n", {}, {"one", "two", ""}},
        {"one\r\ntwo", {TextEncoding::Utf8, false, false, LineEndStyle::Crlf}, {"one", "two"}},
        {"a\rb\r", {TextEncoding::Utf8, false, false, LineEndStyle::Cr}, {"a", "b", ""}},
        {"cr\rinside\nlf", {}, {"cr\rinside", "lf"}},  // a mix: CR stays a character
        {"\xEF\xBB\xBFx\xC3\xA9\n", {TextEncoding::Utf8, true, false, LineEndStyle::Lf}, {"x<233>", ""}},
        {"caf\xE9\n", {TextEncoding::Latin1, false, false, LineEndStyle::Lf}, {"caf<233>", ""}},
        {"\xC3\xA9\xC3\xA9 \xFF", {TextEncoding::Utf8, false, true, LineEndStyle::Lf}, {"<233><233> <61439>"}},
        {std::string(5, '\0'), {}, {std::string(5, '\0')}},
    };
    for (const Case& c : cases) {
        auto model = ModelOf(c.bytes);
        EXPECT_EQ(model->Format(), c.format) << c.bytes;
        EXPECT_EQ(RowsOf(*model), c.rows) << c.bytes;
    }
}

TEST(FileTextModel, LongLinesAreCutIntoChunkRowsFoundFromAnyOffset) {
    const std::uint64_t chunk = FileTextModel::kRowChunk;
    auto model = ModelOf("ab\n" + std::string(3 * chunk, 'x') + "\nend");
    // Cut at the same file offsets whichever way the rows are walked.
    const FileRow first = model->RowAt(3);
    // The long line starts at 3, after "ab\n", but its first cut falls at offset chunk, counted
    // from the file start rather than from the line start.
    EXPECT_EQ(first, (FileRow{3, chunk, chunk}));
    EXPECT_EQ(model->RowAt(chunk + 17), (FileRow{chunk, 2 * chunk, 2 * chunk}));
    EXPECT_EQ(model->RowAfter(model->RowAt(chunk + 17)), (FileRow{2 * chunk, 3 * chunk, 3 * chunk}));
    // The last piece ends at the newline at 3 + 3·chunk, and the next row starts one byte later.
    EXPECT_EQ(model->RowAt(3 + 3 * chunk), (FileRow{3 * chunk, 3 + 3 * chunk, 4 + 3 * chunk}));
    EXPECT_EQ(model->RowBefore(model->RowAt(3 * chunk)), (FileRow{2 * chunk, 3 * chunk, 3 * chunk}));
    // Stepping back from the long line's first piece reaches "ab": text 0..2, next row at 3.
    EXPECT_EQ(model->RowBefore(first), (FileRow{0, 2, 3}));
    // Offset Length() falls in the last row, "end", which has no break, so its end and next are
    // both Length().
    EXPECT_EQ(model->RowAt(model->Length()), (FileRow{4 + 3 * chunk, 7 + 3 * chunk, 7 + 3 * chunk}));
    // A chunk edge never splits a UTF-8 character.
    auto wide = ModelOf("\xC3\xA9" + std::string(chunk - 3, 'y') + "\xE2\x82\xAC" + "tail");
    const FileRow second = wide->RowAfter(wide->RowAt(0));
    // The cut moves past the whole character, to chunk + 2, and the row before ends with that
    // character.
    EXPECT_EQ(second.start, chunk + 2);
    EXPECT_EQ(wide->DecodeRow(wide->RowBefore(second)).chars.back(), U'\u20AC');
}

TEST(FileTextModel, TextOfARangeDecodesAsALoadedFile) {
    auto model = ModelOf("one\r\ntwo\r\n");
    EXPECT_EQ(model->TextOf(0, model->Length()), "one\ntwo\n");
    // Bytes 3..7 are "\r\ntw", which decodes to "\ntw".
    EXPECT_EQ(model->TextOf(3, 7), "\ntw");
}

TEST(FileLineIndex, CountsLinesExactlyOnceScannedAndEstimatesBefore) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += "line " + std::to_string(i) + "\n";
    // A 3 MiB line with no breaks, then "last" with no final newline: 10000 + 1 + 1 = 10002 lines.
    bytes += std::string(3 << 20, 'z') + "\nlast";
    auto model = ModelOf(bytes);
    FileLineIndex& index = model->Index();
    EXPECT_FALSE(index.Progress().complete);
    bool exact = true;
    // Before the scan starts the line number is only an estimate, and the exact flag says so.
    index.LineOf(model->Length() / 2, model->Bytes(), &exact);
    EXPECT_FALSE(exact);
    model->StartIndexing();
    // Waits up to 1000 × 5 ms for the background scan to finish.
    for (int i = 0; i < 1000 && !index.Progress().complete; ++i) usleep(5000);
    ASSERT_TRUE(index.Progress().complete);
    EXPECT_EQ(index.LineCount(), 10002);
    const std::uint64_t line777 = bytes.find("line 777\n");
    EXPECT_EQ(index.LineOf(line777 + 3, model->Bytes(), &exact), 777);
    EXPECT_TRUE(exact);
    EXPECT_EQ(index.LineStart(777, model->Bytes()), line777);
    // Line numbers start at zero: the long line is number 10000 and "last" is 10001.
    EXPECT_EQ(index.LineOf(model->Length() - 10, model->Bytes()), 10000);  // inside the long line
    EXPECT_EQ(index.LineStart(10001, model->Bytes()), model->Length() - 4);
    // Past the last line there is no line start.
    EXPECT_EQ(index.LineStart(10002, model->Bytes()), std::nullopt);
}

TEST(FileLineIndex, EstimatesConvergeAsTheScanGoesOn) {
    std::string bytes;
    for (int i = 0; i < 400000; ++i) bytes += "0123456789abcdefghijklmnopqrstu\n";  // 32 bytes a line
    auto model = ModelOf(bytes);
    // Built directly on the file descriptor over 0..Length with '\n' as the break, so the scan can
    // be watched from the start.
    FileLineIndex index(model->Bytes().Fd(), 0, model->Length(), '\n');
    // Before any byte is scanned the count falls back to 1.
    EXPECT_EQ(index.LineCount(), 1);  // nothing seen: no lines to go by
    index.Start();
    // Busy-polls the progress; once anything is scanned the estimate must be within 1% of 400001,
    // the 400000 lines plus the empty one after the last break.
    while (!index.Progress().complete) {
        const bool started = index.Progress().scanned > 0;
        const std::int64_t estimate = index.LineCount();
        if (started) EXPECT_LE(std::llabs(estimate - 400001), 400001 / 100);
    }
    EXPECT_EQ(index.LineCount(), 400001);
}

TEST(FileTextModel, RefusesWhatIsNoRegularFile) {
    int error = 0;
    const std::string fifo = PathFor("fifo");
    // A FIFO is not a regular file and must be refused with kNotRegularFile.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileTextModel::Open(fifo, error));
    EXPECT_EQ(error, kNotRegularFile);
    // /dev/zero is a character device and is refused with the same code.
    EXPECT_FALSE(FileTextModel::Open("/dev/zero", error));
    EXPECT_EQ(error, kNotRegularFile);
    EXPECT_FALSE(FileTextModel::Open(PathFor("missing"), error));
    EXPECT_EQ(error, ENOENT);
    // Root ignores file permission bits, so the EACCES case is checked only for other users.
    if (::geteuid() != 0) {
        testing_support::WriteFileBytes(PathFor("secret"), "x");
        ::chmod(PathFor("secret").c_str(), 0);
        EXPECT_FALSE(FileTextModel::Open(PathFor("secret"), error));
        EXPECT_EQ(error, EACCES);
    }
}

TEST(FileTextModel, AFileCutShortOrGrownWhileViewedReadsWhatIsThere) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += "row " + std::to_string(i) + "\n";
    auto model = ModelOf(bytes, "log.txt");
    const std::uint64_t oldLength = model->Length();
    // The file shrinks to 100 bytes under the open model, which still holds the old length.
    ASSERT_EQ(::truncate(PathFor("log.txt").c_str(), 100), 0);
    // Rows past the new end come out empty, no fault.
    const FileRow late = model->RowAt(oldLength - 5);
    EXPECT_TRUE(model->DecodeRow(late).chars.empty());
    EXPECT_EQ(model->HexRow(model->HexRowCount() - 1), "");
    FileTextSearch search(*model, "row 199999", FindOptions{true, false});
    EXPECT_FALSE(search.First(0, oldLength).Found());
    model->StartIndexing();
    // Refresh picks up the new length, and ScanNow then indexes it at once.
    model->Refresh();
    EXPECT_EQ(model->Length(), 100u);
    model->Index().ScanNow();
    // 100 bytes hold "row 0" to "row 9" at 6 bytes each (60), "row 10" to "row 14" at 7 each (35),
    // and 5 bytes of a partial line: 10 + 5 + 1 = 16.
    EXPECT_EQ(model->Index().LineCount(), 16);
    // Appending "grown\n" ends the partial line, and the empty line after it makes 17.
    std::ofstream(PathFor("log.txt"), std::ios::app) << "grown\n";
    model->Refresh();
    model->Index().ScanNow();
    EXPECT_EQ(model->Index().LineCount(), 17);
    EXPECT_EQ(RowsOf(*model).back(), "");
}

TEST(FileTextModel, HexRowsAreTheLinesOfTheDump) {
    // Sizes around the 16-byte row width, from empty up to 16385.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 33u, 256u, 16385u}) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 7 + 3));
        auto model = ModelOf(bytes, "bytes.bin");
        testing_support::ScriptedUserPort port;
        // The model's hex rows must match the ConvertFileToHexDump output with LF ends, line for
        // line.
        const std::string dump = ConvertFileToHexDump(PathFor("bytes.bin"), port, HexDumpLineEnd::Lf).text;
        std::string rows;
        for (std::uint64_t r = 0; r < model->HexRowCount(); ++r) rows += model->HexRow(r) + "\n";
        EXPECT_EQ(rows, dump) << size;
        // One row per started 16 bytes, so 0 bytes give 0 rows and 17 bytes give 2.
        EXPECT_EQ(model->HexRowCount(), (size + 15) / 16);
    }
}

// first and last are the offsets First and Last must return, with -1 where there is no match.
struct SearchCase {
    std::string text;
    std::string needle;
    FindOptions options;
    std::int64_t first;
    std::int64_t last;
};

TEST(FileTextSearch, FindsTheMatchesOfTheControlInTheBytes) {
    // FindOptions is {match case, whole word}, as the cases show: case-sensitive "hello" matches
    // only at 6, and whole-word "cat" skips "concat" and "cat_s", leaving 0 and 17.
    const SearchCase cases[] = {
        {"Hello hello HELLO", "hello", {false, false}, 0, 12},
        {"Hello hello HELLO", "hello", {true, false}, 6, 6},
        {"cat concat cat_s cat.", "cat", {false, true}, 0, 17},
        {"one\r\ntwo\r\none", "e\ntw", {false, false}, 2, 2},   // a break is the file's CR LF
        {"x\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\xA9", "\xC3\xA9t\xC3\xA9", {false, false}, 1, 7},
        {"\xD0\xAF\xD1\x8F", "\xD1\x8F", {false, false}, 0, 2},  // Cyrillic cases differ in lead byte
        {"na\xC3\xAFve na", "na", {false, true}, 7, 7},  // a non-ASCII letter is a word character
        {"abc", "abcd", {false, false}, -1, -1},
    };
    for (const SearchCase& c : cases) {
        auto model = ModelOf(c.text);
        FileTextSearch search(*model, c.needle, c.options);
        // Offsets are file byte offsets, so the CRLF case finds "e\ntw" at 2, where the file holds
        // "e\r\ntw".
        EXPECT_EQ(search.First(0, model->Length()).offset, c.first) << c.text << " / " << c.needle;
        EXPECT_EQ(search.Last(0, model->Length()).offset, c.last) << c.text << " / " << c.needle;
    }
    auto latin = ModelOf("Caf\xC9 caf\xE9");
    FileTextSearch search(*latin, "caf\xC3\xA9", {false, false});
    // The UTF-8 needle is matched against the Latin-1 file without case, and the last match is the
    // second word, at 5.
    EXPECT_EQ(search.Last(0, latin->Length()).offset, 5);
    // A character Latin-1 cannot hold can never occur in this file, so CanMatch is false.
    EXPECT_FALSE(FileTextSearch(*latin, "\xE2\x82\xAC", {}).CanMatch());
}

TEST(FileTextSearch, AMatchAcrossAWindowEdgeIsFound) {
    const std::uint64_t window = FileTextSearch::kWindow;
    std::string bytes(window + 100, '.');
    // "needle" straddles the window edge, spanning bytes window - 3 to window + 3.
    bytes.replace(window - 3, 6, "needle");
    auto model = ModelOf(bytes);
    FileTextSearch search(*model, "NEEDLE", {false, true});
    EXPECT_EQ(search.First(0, model->Length()).offset, static_cast<std::int64_t>(window - 3));
    EXPECT_EQ(search.Last(0, model->Length()).offset, static_cast<std::int64_t>(window - 3));
    // The match ends at window + 3, one past the range end window + 2, so it does not count.
    EXPECT_FALSE(search.First(0, window + 2).Found());  // the range must hold the whole match
}

TEST(FileFinder, SearchesFromTheSelectionWrapsAndStopsOnEscape) {
    // A 40 MiB file, so the search shows progress and can be stopped by Escape before it ends.
    std::string bytes(40u << 20, 'a');
    bytes.replace(5, 4, "mark");
    bytes.replace(bytes.size() - 10, 4, "mark");
    auto model = ModelOf(bytes);
    testing_support::ScriptedUserPort port;
    EditorSettings settings;
    settings.bSearchBackwards = false;
    settings.bCyclicSearch = true;
    FileFinder finder(*model, port, settings);
    // The second mark as a byte range whose end is exclusive.
    const ByteRange atEnd{model->Length() - 10, model->Length() - 6};
    // Searching forward from the first mark finds the one near the end, with one progress display
    // shown and closed.
    EXPECT_EQ(finder.Search("mark", {5, 9}, true), atEnd);
    EXPECT_EQ(port.progressTexts.back(), kSearchingText);
    EXPECT_EQ(port.progressEnds, 1);
    // Searching forward from the last mark wraps around to the first and tells the user so.
    EXPECT_EQ(finder.Search("mark", atEnd, true), (ByteRange{5, 9}));
    EXPECT_EQ(port.LastMessage(), kCursorWarpedText);
    settings.bSearchBackwards = true;
    // Searching backwards from the last mark reaches the first.
    EXPECT_EQ(finder.Search("mark", atEnd, false), (ByteRange{5, 9}));
    settings.bSearchBackwards = false;
    // The scripted port reports Escape two polls from now, which stops the search partway.
    port.escapeAfterPolls = port.polls + 2;
    port.messages.clear();
    EXPECT_EQ(finder.Search("mark", {5, 9}, true), std::nullopt);
    EXPECT_TRUE(finder.WasStopped());
    EXPECT_TRUE(port.messages.empty());  // stopped: neither a wrap nor a miss is told
}

}  // namespace
}  // namespace quorvane
