/*
 * Tests the conversions between local paths and the file-list formats used for copy, cut and drop.
 * These cover file URIs, the uri-list text, the GNOME copied-files text, the KDE cut marker, plain
 * text, and the mapping from a preferred drop effect to a paste operation. Paths are byte strings,
 * so each conversion must hold for any bytes, UTF-8 or not.
 */
#include "shell/FileListFormats.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Each case must hold both ways. A path is percent-encoded one byte at a time with upper-case hex:
// a space becomes %20 and % itself becomes %25. Decoding the URI gives back the exact bytes.
TEST(FileListFormatsTest, PathsBecomeFileUrisByteForByte) {
    struct Case {
        std::string path, uri;
    } cases[] = {
        {"/home/u/a.txt", "file:///home/u/a.txt"},
        {"/home/u/two words", "file:///home/u/two%20words"},
        {"/x/100%#?;&=", "file:///x/100%25%23%3F%3B%26%3D"},
        {"/x/caf\xc3\xa9", "file:///x/caf%C3%A9"},
        {"/x/latin1-\xe9", "file:///x/latin1-%E9"},  // not UTF-8: stays one byte
        {"/x/line\nbreak", "file:///x/line%0Abreak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileListFormats::PathToUri(c.path), c.uri) << c.path;
        EXPECT_EQ(FileListFormats::UriToPath(c.uri), c.path) << c.uri;
    }
}

// Decoding accepts the spellings other programs write: a "localhost" host, a single slash after
// "file:", and lower-case hex. It gives nullopt for another host, another scheme, a bad or cut-off
// escape, or an escaped zero byte.
TEST(FileListFormatsTest, UrisOfOtherProgramsAreReadAndForeignOnesLeftOut) {
    EXPECT_EQ(FileListFormats::UriToPath("file://localhost/a/b"), "/a/b");
    EXPECT_EQ(FileListFormats::UriToPath("file:/a/b%20c"), "/a/b c");
    EXPECT_EQ(FileListFormats::UriToPath("file:///a/%c3%a9"), "/a/\xc3\xa9");
    EXPECT_EQ(FileListFormats::UriToPath("file://otherhost/a"), std::nullopt);
    EXPECT_EQ(FileListFormats::UriToPath("https://example.com/a"), std::nullopt);
    EXPECT_EQ(FileListFormats::UriToPath("file:///a/%zz"), std::nullopt);
    EXPECT_EQ(FileListFormats::UriToPath("file:///a/%2"), std::nullopt);
    EXPECT_EQ(FileListFormats::UriToPath("file:///a/%00b"), std::nullopt);

    std::string list = "# a comment\r\nfile:///a/one\r\nhttp://x/y\r\nfile:///a/two%20b\nfile:///a/three";
    // The list skips the comment line and the non-file URI, and it accepts CRLF, a bare LF, and a
    // last line with no line break.
    EXPECT_EQ(FileListFormats::DecodeUriList(list), (std::vector<std::string>{"/a/one", "/a/two b", "/a/three"}));
}

TEST(FileListFormatsTest, ListsRoundTripInEveryFormat) {
    std::vector<std::string> paths{"/a/x y", "/a/\xff\xfe"};
    std::string uriList = FileListFormats::EncodeUriList(paths);
    // Every URI in the encoded list ends with CRLF, the last one included.
    EXPECT_EQ(uriList, "file:///a/x%20y\r\nfile:///a/%FF%FE\r\n");
    EXPECT_EQ(FileListFormats::DecodeUriList(uriList), paths);

    std::string gnomeCut = FileListFormats::EncodeGnomeCopiedFiles(paths, true);
    // The GNOME form is the word "cut" or "copy" followed by one URI per line, with no newline
    // after the last. Decoding also takes a trailing newline, and it refuses any other first word
    // or an empty text.
    EXPECT_EQ(gnomeCut, "cut\nfile:///a/x%20y\nfile:///a/%FF%FE");
    auto cut = FileListFormats::DecodeGnomeCopiedFiles(gnomeCut);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->first, FileListFormats::kEffectMove);
    EXPECT_EQ(cut->second, paths);
    auto copy = FileListFormats::DecodeGnomeCopiedFiles("copy\nfile:///b\n");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->first, FileListFormats::kEffectCopy);
    EXPECT_EQ(copy->second, std::vector<std::string>{"/b"});
    EXPECT_FALSE(FileListFormats::DecodeGnomeCopiedFiles("move\nfile:///b"));
    EXPECT_FALSE(FileListFormats::DecodeGnomeCopiedFiles(""));

    EXPECT_EQ(FileListFormats::EncodeKdeCutSelection(true), "1");
    EXPECT_EQ(FileListFormats::EncodePlainText({"/a", "/b c"}), "/a\n/b c");
}

TEST(FileListFormatsTest, PreferredEffectGivesThePasteOperation) {
    struct Case {
        int preferred, operation;
    } cases[] = {{0, 1}, {FileListFormats::kCutEffect, 2}, {FileListFormats::kCopyEffect, 1},
                 {1, 1},  {2, 2},  {4, 4}, {3, 1}, {7, 1}};
    // The values 1, 2 and 4 come back unchanged, and the cut and copy constants map to 2 and 1.
    // Zero and values with more than one of those bits set, such as 3 and 7, fall back to 1.
    for (const Case& c : cases)
        EXPECT_EQ(FileListFormats::OperationFromPreferredEffect(c.preferred), c.operation) << c.preferred;
}

}  // namespace
}  // namespace quorvane
