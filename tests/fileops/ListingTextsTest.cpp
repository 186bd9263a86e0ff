// The listing line format's check and layout, the text of a selection
// listing, and the copied names with their shell quoting.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fileops/CopiedNames.h"
#include "fileops/ListingFormat.h"
#include "fileops/SelectionListing.h"

using namespace quorvane;

namespace {

// This is the line for "a", "12", "d" in a "%-25s %10s %s\r\n" layout: "a" padded to 25, a space,
// "12" right-aligned in 10 (8 spaces + "12"), a space, the date, then CRLF.
const std::string kDefaultLine = "a" + std::string(24, ' ') + " " + std::string(8, ' ') + "12 d\r\n";

// Only formats with exactly three %s fields are valid, with optional '-', width and precision up
// to a bound, plus literal %%. A width of 1000 passes while 1001 and 99999 fail. Conversions other
// than s, length modifiers, '*', positional fields and a lone trailing % are all rejected.
TEST(ListingFormat, AcceptsOnlyThreeStringFieldsAndPlainText) {
    struct Case {
        const char* format;
        bool valid;
    };
    const Case cases[] = {
        {"%-25s %10s %s\r\n", true},
        {"%s|%s|%s", true},
        {"100%% %s %.2s %-1000s", true},
        {"%s%s%s%s", false},   // a fourth field would read past the arguments
        {"%s%s", false},
        {"", false},
        {"%n%s%s%s", false},   // writes to memory in printf
        {"%s %s %d", false},
        {"%s %s %99999s", false},  // width past the bound
        {"%s %s %1001s", false},
        {"%s %s %.99999s", false},
        {"%s %s %*s", false},
        {"%s %s %ls", false},
        {"%s %s %+s", false},
        {"%s %s %1$s", false},
        {"%s %s %s%", false},  // a lone % at the end
        {"%s %s %", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ListingFormat::Parse(c.format).has_value(), c.valid) << c.format;
}

// FromSetting falls back to the default layout whenever Parse rejects the setting, so every
// hostile entry gives kDefaultLine.
TEST(ListingFormat, LaysOutFieldsAsPrintfWouldAndFallsBackToTheDefault) {
    ListingFormat format = ListingFormat::FromSetting(kDefaultListingFormat);
    EXPECT_EQ(format.Apply("a", "12", "d"), kDefaultLine);
    // A long name pushes the size column to the right; sizes right-align.
    std::string longName(30, 'n');
    // The 30-character name overflows its 25-character width unpadded. Then comes the separating
    // space, and "1,234" padded to 10 adds 5 more spaces, giving 6 spaces in all.
    EXPECT_EQ(format.Apply(longName, "1,234", "x"), longName + "      1,234 x\r\n");
    // "%%" prints one %, "%.3s" cuts "abcdef" to "abc", "%-4s" gives "b   " and "%3s" gives "  c".
    EXPECT_EQ(ListingFormat::FromSetting("100%% [%.3s] %-4s|%3s").Apply("abcdef", "b", "c"), "100% [abc] b   |  c");
    for (const char* hostile : {"%s%s%s%s", "%n", "%99999s", "%d", "no fields"})
        EXPECT_EQ(ListingFormat::FromSetting(hostile).Apply("a", "12", "d"), kDefaultLine) << hostile;
}

// The listing is a title, a dash line, a heading built from the format with NAME, SIZE and the
// date kind's title, one line per entry, another dash line and a total. The total adds the numeric
// sizes, 1000 + 0 + 2500 = 3,500, shown in bytes when plainBytes is set and in kB otherwise.
TEST(SelectionListing, TitleHeadingLinesAndTotal) {
    ListingRequest request;
    request.folder = "/home/u/docs";
    request.format = *ListingFormat::Parse("%s|%s|%s\r\n");
    request.plainBytes = true;
    std::vector<ListingEntry> entries{{"a.txt", "1,000", "d1", 1000}, {"sub", "", "d2", 0}, {"b", "2,500", "d3", 2500}};
    EXPECT_EQ(SelectionListingText(request, entries),
              "LISTING OF '/home/u/docs'\r\n---------------\r\n"
              "NAME|SIZE|MODIFIED\r\n"
              "a.txt|1,000|d1\r\nsub||d2\r\nb|2,500|d3\r\n"
              "---------------\r\n3 item(s); 3,500 bytes in total\r\n");

    request.plainBytes = false;
    request.dateKind = DateKind::Accessed;
    EXPECT_EQ(SelectionListingText(request, {}),
              "LISTING OF '/home/u/docs'\r\n---------------\r\n"
              "NAME|SIZE|ACCESSED\r\n"
              "---------------\r\n0 item(s); 0 kB in total\r\n");
    request.dateKind = DateKind::Created;
    EXPECT_NE(SelectionListingText(request, {{"x", "2 KB", "d", 2048}}).find("NAME|SIZE|CREATED\r\n"), std::string::npos);
}

// What sh makes of the quoted text as one argument.
std::string ShellWord(const std::string& quoted) {
    // The pipe carries the child shell's standard output back to the test.
    int out[2];
    if (::pipe(out) != 0) return "<pipe failed>";
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // The quoted text becomes the positional parameters and $1 is printed. If the quoting
        // split into more or fewer words than one, the count is appended, so a bad quote cannot
        // pass unnoticed.
        std::string script = "set -- " + quoted + "; printf %s \"$1\"; [ $# -eq 1 ] || printf '<%d words>' $#";
        ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string result;
    char buffer[256];
    // The loop reads until end of file, which arrives only after the child exits, because the
    // parent closed its own write end first.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    // The child is reaped, but its exit status is not examined.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

// Paths are joined by newlines with no trailing newline, and an empty list gives "". In shell mode
// each path is wrapped in single quotes. Each tricky name (quotes, blanks, newline, command text,
// globs, raw bytes, a leading dash) must come back from sh as exactly one unchanged word.
TEST(CopiedNames, LinesBetweenPathsAndShellQuotingThatRoundTrips) {
    EXPECT_EQ(CopiedNamesText({"/a/one", "/a/two", "/a/three"}, false), "/a/one\n/a/two\n/a/three");
    EXPECT_EQ(CopiedNamesText({}, false), "");
    EXPECT_EQ(CopiedNamesText({"/a/b c", "/x"}, true), "'/a/b c'\n'/x'");
    const std::string nasty[] = {"/t/it's here",       "/t/two  blanks ",  "/t/new\nline",   "/t/'",
                                 "/t/\"$(rm -rf x)`x`\"", "/t/back\\slash*?", "/t/bad\xff\xfe", "/t/-n"};
    for (const std::string& name : nasty) EXPECT_EQ(ShellWord(ShellQuoted(name)), name);
}

}  // namespace
