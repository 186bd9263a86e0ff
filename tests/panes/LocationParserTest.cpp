// Typed location texts on real folders: absolute, "~", relative with "..",
// drive letters, virtual locations, files, and a trailing filter element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TemporaryHome.h"
#include "panes/LocationParser.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;

namespace {

// Builds a drive entry with only its mount point set. DriveFolders gives letters by position in
// its list: the first is A, the second B, the third C.
Mount DriveAt(const std::string& mountPoint) {
    Mount drive;
    drive.mountPoint = mountPoint;
    return drive;
}

class LocationParserTest : public ::testing::Test {
protected:
    // Lays out the tree the cases rely on. a holds sub and file.txt, c holds deep/er for the
    // drive-letter cases, and home/docs is reached through "~" because Parse hands root/home to
    // the parser as the home folder.
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/tree";
        std::filesystem::create_directories(root + "/a/sub");
        std::filesystem::create_directories(root + "/c/deep/er");
        std::filesystem::create_directories(root + "/home/docs");
        std::ofstream(root + "/a/file.txt") << "x";
    }
    // Builds a new parser on every call, so a test that reassigns drives before parsing sees the
    // new list.
    ParsedLocation Parse(const std::string& text, const std::string& current) {
        LocationParser parser(*shellNamespace, drives, root + "/home");
        return parser.Parse(text, current);
    }

    std::string root;
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    // Default drives: A on "/", B on a mount point that does not exist, C with an empty mount
    // point.
    DriveFolders drives{std::vector<Mount>{DriveAt("/"), DriveAt("/nonexistent-mount"), DriveAt("")}};
};

}  // namespace

TEST_F(LocationParserTest, FoldersFilesAndWhatTheyAreRelativeTo) {
    drives = DriveFolders({DriveAt(root + "/a"), DriveAt("/nonexistent-mount"), DriveAt(root + "/c")});
    // Recording a folder under root/c makes it C's last folder. "C:" and "C:er" start from it,
    // while "C:/" still goes to the drive's root.
    drives.Record(root + "/c/deep");
    using namespace locflags;
    // flags must match exactly, so a case also fails when an extra bit is set. location is nullopt
    // whenever the text names no place to go.
    struct Case {
        std::string text;
        std::string current;
        std::uint32_t flags;
        std::optional<std::string> location;
        std::string filter;
    };
    // Rows worth noting: surrounding spaces and a trailing slash are dropped. A text that is only
    // a filter sets no location and is flagged Empty. A wildcard in a folder element makes the
    // text Invalid yet still yields the trailing filter. A filter after a file is Invalid. A
    // relative text needs a file-system current folder. An unknown "name:" is flagged Relative and
    // Invalid. A lowercase drive letter is accepted.
    const Case cases[] = {
        {"  " + root + "/a/  ", "", Absolute | IsFolder, root + "/a", ""},
        {root + "/a/file.txt", "", Absolute | IsFile, root + "/a/file.txt", ""},
        {"~", "", Absolute | IsFolder, root + "/home", ""},
        {"~/docs", "", Absolute | IsFolder, root + "/home/docs", ""},
        {"..", root + "/a/sub", Relative | IsFolder, root + "/a", ""},
        {"sub/../sub", root + "/a", Relative | IsFolder, root + "/a/sub", ""},
        {"file.txt", root + "/a", Relative | IsFile, root + "/a/file.txt", ""},
        {"sub/*.txt", root + "/a", HasFilter | Relative | IsFolder, root + "/a/sub", "*.txt"},
        {"*.cpp,-test*", root + "/a", HasFilter | Empty, std::nullopt, "*.cpp,-test*"},
        {"~/*.txt", "", HasFilter | Absolute | IsFolder, root + "/home", "*.txt"},
        {"s*b/*.txt", root + "/a", Invalid, std::nullopt, "*.txt"},
        {"file.txt/*.x", root + "/a", HasFilter | Relative | Invalid, std::nullopt, "*.x"},
        {"missing", root + "/a", Relative | Invalid, std::nullopt, ""},
        {root + "/missing", root + "/a", Invalid, std::nullopt, ""},
        {"sub", "", Invalid, std::nullopt, ""},  // no file-system folder to start from
        {"computer:", "", Absolute | IsFolder, "computer:", ""},
        {"trash:", root, Absolute | IsFolder, "trash:", ""},
        {"nowhere:", root, Relative | Invalid, std::nullopt, ""},
        {"", root, Empty | IsFolder, std::nullopt, ""},
        // Drive letters: A is root/a, B cannot be entered, C is root/c with a last folder.
        {"A:", root, Absolute | IsFolder, root + "/a", ""},
        {"a:/sub", root, Absolute | IsFolder, root + "/a/sub", ""},
        {"C:", root, Absolute | IsFolder, root + "/c/deep", ""},
        {"C:er", root, Absolute | IsFolder, root + "/c/deep/er", ""},
        {"C:/", root, Absolute | IsFolder, root + "/c", ""},
        {"B:", root, Absolute | Invalid, std::nullopt, ""},
        {"D:", root, Absolute | Invalid, std::nullopt, ""},  // no fourth drive
    };
    // Each field is checked on its own, with the text in the message so a failing row can be told
    // apart.
    for (const Case& c : cases) {
        ParsedLocation parsed = Parse(c.text, c.current);
        EXPECT_EQ(parsed.flags, c.flags) << "'" << c.text << "'";
        EXPECT_EQ(parsed.location, c.location) << "'" << c.text << "'";
        EXPECT_EQ(parsed.filter, c.filter) << "'" << c.text << "'";
    }
}

// Root accepts a letter in either case and maps it to the drive at that position. LastFolder gives
// the drive's root until some folder on that drive has been recorded.
TEST(DriveFolders, LettersInDriveOrderAndTheLastFolderOfTheDriveThatHoldsAPath) {
    DriveFolders drives({DriveAt("/"), DriveAt("/media/usb"), DriveAt("/media/usb2")});
    EXPECT_EQ(drives.Root('b'), "/media/usb");
    EXPECT_EQ(drives.LastFolder('C'), "/media/usb2") << "no folder visited yet: the root";
    drives.Record("/media/usb2x/a");  // whole components: that is on "/"
    // A path goes to the longest mount point that is a whole-component prefix of it.
    // /media/usb2/photos matches both "/" and /media/usb2, so it belongs to C.
    drives.Record("/media/usb2/photos");
    EXPECT_EQ(drives.LastFolder('A'), "/media/usb2x/a");
    EXPECT_EQ(drives.LastFolder('C'), "/media/usb2/photos");
    // There are only three drives, so D has no root. A character that is not a letter gives
    // nullopt too.
    EXPECT_EQ(drives.Root('D'), std::nullopt);
    EXPECT_EQ(drives.Root('!'), std::nullopt);
}
