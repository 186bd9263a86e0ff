/*
 * Tests how desktop application entries are found, parsed and started, and how the properties of a
 * file, folder or selection are gathered. The fixture points the user data and config folders at a
 * per-test root and points the system search folders at an empty folder, so each test sees only
 * the entries it writes. TearDown puts the system variables back. Entry writes a minimal
 * application entry into the user applications folder, and Ids reduces a result list to its ids
 * for comparison. The properties test needs none of this and uses the test root directly.
 */
#include "shell/DesktopApplications.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "FileOperationTestSupport.h"
#include "TemporaryHome.h"
#include "shell/DesktopExecLine.h"
#include "shell/ItemProperties.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

class DesktopApplicationsTest : public ::testing::Test {
protected:
    // SetUp must run before any lookup, because the application search reads these variables.
    // mimeapps.list is then looked for under root_/config.
    void SetUp() override {
        root_ = testing_support::CurrentTestRoot();
        applications_ = root_ + "/data/applications";
        MakeFolder(root_ + "/data");
        MakeFolder(applications_);
        MakeFolder(root_ + "/config");
        MakeFolder(root_ + "/nothing");
        ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        // No system entries: the test sees only its own. The system folders come
        // back afterwards; later tests of the process need the MIME database in them.
        for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
            // A null getenv result is kept as nullopt, so TearDown unsets the variable instead of
            // setting it to an empty string.
            if (const char* value = ::getenv(name)) saved_.emplace_back(name, value);
            else saved_.emplace_back(name, std::nullopt);
            ::setenv(name, (root_ + "/nothing").c_str(), 1);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }
    void Entry(const std::string& id, const std::string& body) {
        WriteBytes(applications_ + "/" + id, "[Desktop Entry]\nType=Application\n" + body);
    }
    static std::vector<std::string> Ids(const std::vector<DesktopApplication>& applications) {
        std::vector<std::string> ids;
        for (const DesktopApplication& application : applications) ids.push_back(application.id);
        return ids;
    }

    std::string root_, applications_;
    // The names are string literals with static storage duration, so the pointers stay valid until
    // TearDown. nullopt marks a variable that was unset before the test.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DesktopApplicationsTest, DefaultsComeFirstAndRemovedOnesStayOut) {
    Entry("listed.desktop", "Name=Listed\nExec=listed %f\nMimeType=text/plain;\n");
    Entry("favourite.desktop", "Name=Favourite\nExec=fav %F\nMimeType=text/x-other;\n");
    Entry("unwanted.desktop", "Name=Unwanted\nExec=unwanted\nMimeType=text/plain;\n");
    Entry("hidden.desktop", "Name=Hidden\nExec=hidden\nNoDisplay=true\nMimeType=text/plain;\n");
    Entry("added.desktop", "Name=Added\nExec=added\nNoDisplay=true\n");
    Entry("console.desktop", "Name=Console\nExec=vi\nTerminal=true\nMimeType=text/plain;\n");
    MakeFolder(applications_ + "/vendor");
    WriteBytes(applications_ + "/vendor/tool.desktop",
               "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\nMimeType=text/plain;\n");
    WriteBytes(root_ + "/config/mimeapps.list",
               "[Default Applications]\ntext/plain=favourite.desktop;\n"
               "[Added Associations]\ntext/plain=added.desktop;\n"
               "[Removed Associations]\ntext/plain=unwanted.desktop;\n");
    // The expected order traced: favourite comes first as the default, although its own MimeType
    // is text/x-other. added follows as an added association, despite NoDisplay. Then come listed
    // and the subfolder entry, whose id joins folder and file name with a dash. unwanted is
    // removed by the list, hidden is NoDisplay without an association, and console needs a
    // terminal, so none of them appear.
    EXPECT_EQ(Ids(DesktopApplications::ForMimeType("text/plain")),
              (std::vector<std::string>{"favourite.desktop", "added.desktop", "listed.desktop", "vendor-tool.desktop"}));
}

TEST_F(DesktopApplicationsTest, EntriesParseWithTheirEscapes) {
    // The \s in the name becomes a space, and the quoted Exec is kept raw for later splitting. The
    // Exec in the [Desktop Action new] group must not replace the main one, and the leading
    // comment line is skipped.
    auto application = DesktopApplications::ParseEntry(
        "# c\n[Desktop Entry]\nType=Application\nName=My\\sEditor\nExec=\"/opt/my app/run\" %U\nIcon=ed\n"
        "MimeType=text/plain;image/png;\n[Desktop Action new]\nExec=other\n",
        "my.desktop", "/x/my.desktop");
    ASSERT_TRUE(application);
    EXPECT_EQ(application->name, "My Editor");
    EXPECT_EQ(application->exec, "\"/opt/my app/run\" %U");
    EXPECT_EQ(application->mimeTypes, (std::vector<std::string>{"text/plain", "image/png"}));
    // A Link entry and an Application entry without Exec both give no result.
    EXPECT_FALSE(DesktopApplications::ParseEntry("[Desktop Entry]\nType=Link\nURL=x\n", "l.desktop", ""));
    EXPECT_FALSE(DesktopApplications::ParseEntry("[Desktop Entry]\nType=Application\nName=NoExec\n", "n.desktop", ""));
    // With a NUL byte the program started would be "/tmp/a", not the one the line names.
    const std::string withNul("[Desktop Entry]\nType=Application\nExec=\"/tmp/a\0b\" %f\n", 52);
    EXPECT_EQ(withNul.find('\0'), 45u);
    EXPECT_FALSE(DesktopApplications::ParseEntry(withNul, "z.desktop", ""));
}

// A field code where the program belongs would make a selected file the program.
TEST_F(DesktopApplicationsTest, AnExecLineWithoutAProgramWordIsNotOffered) {
    // Each case goes through ParseEntry and also through Split plus Expand, so the entry check and
    // the expansion must agree on which lines have a program.
    struct Case {
        std::string exec;
        const char* program;  // argv[0] for one file; nullptr: the entry is not offered
    } cases[] = {
        {"%f", nullptr},
        {"%F", nullptr},
        {"%u --new", nullptr},
        {"%d", nullptr},
        {"%d %f", nullptr},
        {"%i %f", nullptr},
        {"%c", nullptr},
        {"\"\" %f", nullptr},
        {"\"%f\"", nullptr},
        {"run%f", nullptr},
        {"   ", nullptr},
        {"\"unterminated %f", nullptr},
        {"edit %f", "edit"},
        {"edit", "edit"},
        {"\"/opt/My App/run\" %d %U", "/opt/My App/run"},
        {"100%% %f", "100%"},
    };
    const std::vector<std::string> files{root_ + "/run-me"};
    for (const Case& c : cases) {
        std::optional<DesktopApplication> application = DesktopApplications::ParseEntry(
            "[Desktop Entry]\nType=Application\nName=N\nExec=" + c.exec + "\n", "n.desktop", "/x/n.desktop");
        EXPECT_EQ(application.has_value(), c.program != nullptr) << c.exec;
        std::optional<std::vector<std::string>> words = DesktopExecLine::Split(c.exec);
        auto runs = words ? DesktopExecLine::Expand(*words, files, {"N", "", "/x/n.desktop"})
                          : std::vector<std::vector<std::string>>();
        if (!c.program) {
            EXPECT_TRUE(runs.empty()) << c.exec;
            continue;
        }
        ASSERT_EQ(runs.size(), 1u) << c.exec;
        // With one file, each accepted line gives exactly one run. For example, "100%% %f" starts
        // with "100%", and in the quoted case %d expands to nothing, leaving "/opt/My App/run"
        // first.
        EXPECT_EQ(runs[0].front(), c.program) << c.exec;
    }
    // This application is built by hand and never passed through ParseEntry, so Launch itself has
    // to refuse a line whose first word is a field code, even when the file it would name is an
    // executable script.
    DesktopApplication unchecked;
    unchecked.exec = "%f";
    WriteBytes(files[0], "#!/bin/sh\n");
    ::chmod(files[0].c_str(), 0755);
    EXPECT_FALSE(DesktopApplications::Launch(unchecked, files)) << "the file itself must never run";
}

TEST_F(DesktopApplicationsTest, LaunchPassesEachNameAsOneArgumentByteForByte) {
    std::string script = root_ + "/record.sh", output = root_ + "/args.out";
    // The script writes its arguments one per line to a temporary file and then renames it, so the
    // output appears whole and the polling loop never reads half of it.
    WriteBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" " + output + "\n");
    ::chmod(script.c_str(), 0755);
    DesktopApplication application;
    application.name = "Recorder";
    application.exec = script + " --files %F";
    // Both names hold shell syntax and non-ASCII bytes. Passed through a shell, the first would
    // create root_/pwned; passed as plain arguments, each arrives unchanged.
    std::vector<std::string> paths{root_ + "/a b; touch " + root_ + "/pwned", root_ + "/\xe9t\xe9 $(x)"};
    ASSERT_TRUE(DesktopApplications::Launch(application, paths));
    // The loop polls up to 100 times at 50 ms, 5 s in all, since the script may still be running
    // when Launch returns.
    for (int wait = 0; wait < 100 && !Exists(output); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadBytes(output), "--files\n" + paths[0] + "\n" + paths[1] + "\n");
    EXPECT_FALSE(Exists(root_ + "/pwned"));
    application.exec = "/no/such/program %f";
    // Launch reports false when the named program does not exist.
    EXPECT_FALSE(DesktopApplications::Launch(application, paths));
}

TEST(ItemPropertiesTest, FolderSizesCountContentsWithoutFollowingLinks) {
    std::string root = testing_support::CurrentTestRoot();
    MakeFolder(root + "/tree");
    MakeFolder(root + "/tree/sub");
    MakeFolder(root + "/elsewhere");
    WriteBytes(root + "/tree/a", std::string(1000, 'a'));
    WriteBytes(root + "/tree/sub/b", std::string(24, 'b'));
    WriteBytes(root + "/elsewhere/big", std::string(100000, 'c'));
    ASSERT_EQ(::symlink((root + "/elsewhere").c_str(), (root + "/tree/link").c_str()), 0);
    ::chmod((root + "/tree").c_str(), 0750);

    ItemProperties folder = ItemProperties::Of(root + "/tree");
    EXPECT_EQ(folder.name, "tree");
    EXPECT_EQ(folder.location, root);
    EXPECT_EQ(folder.type, "Folder");
    std::uint64_t linkSize = (root + "/elsewhere").size();
    // A symbolic link's size is the length of the target path it stores. The total is therefore
    // 1000 + 24 + that length, and the 100000 bytes behind the link are not counted.
    EXPECT_EQ(folder.size, 1000u + 24u + linkSize);  // the link counts as itself
    // The files are a, sub/b and the link; sub is the only folder, and the tree itself is not
    // counted.
    EXPECT_EQ(folder.files, 3u);
    EXPECT_EQ(folder.folders, 1u);
    EXPECT_EQ(folder.permissions, "rwxr-x--- (750)");
    EXPECT_NE(folder.times[0], 0u);
    EXPECT_FALSE(folder.owner.empty());

    ItemProperties both = ItemProperties::OfSelection({root + "/tree/a", root + "/tree/sub"});
    EXPECT_EQ(both.name, "2 items");
    // The selection's size is 1000 for a plus 24 for b inside sub, and its location is the folder
    // both items share.
    EXPECT_EQ(both.size, 1024u);
    EXPECT_EQ(both.location, root + "/tree");
    EXPECT_EQ(ItemProperties::PermissionText(0644), "rw-r--r-- (644)");
    // A path that does not exist gives properties with an empty name.
    EXPECT_TRUE(ItemProperties::Of(root + "/missing").name.empty());
}

}  // namespace
}  // namespace quorvane
