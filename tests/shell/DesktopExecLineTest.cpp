/*
 * Checks how Exec lines are split into words by desktop-entry quoting rules, how field codes
 * expand into argument lists, and how key values are unescaped. Split returns nullopt for an
 * unclosed quote. Expand gives one run per file for %f, and a single run for list codes or when no
 * file code appears.
 */
#include "shell/DesktopExecLine.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Words = std::vector<std::string>;

TEST(DesktopExecLineTest, SplitsByQuotingRulesWithoutAShell) {
    struct Case {
        std::string exec;
        Words words;
    } cases[] = {
        {"gedit %U", {"gedit", "%U"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {R"("/opt/My App/bin" --new-window %f)", {"/opt/My App/bin", "--new-window", "%f"}},
        {R"(sh -c "echo \"hi\" \$HOME \\ \`x\`")", {"sh", "-c", R"(echo "hi" $HOME \ `x`)"}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"(pre"fix"post)", {"prefixpost"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopExecLine::Split(c.exec), c.words) << c.exec;
    EXPECT_EQ(DesktopExecLine::Split(R"(broken "quote)"), std::nullopt);
}

TEST(DesktopExecLineTest, FieldCodesBecomeWholeArguments) {
    ExecContext context{"Editor", "editor-icon", "/usr/share/applications/editor.desktop"};
    Words files{"/a/one; rm -rf ~", "/a/$(two) `three`"};
    using Runs = std::vector<Words>;
    struct Case {
        Words words;
        Runs runs;
    } cases[] = {
        {{"edit", "%F"}, {{"edit", files[0], files[1]}}},
        {{"edit", "%f"}, {{"edit", files[0]}, {"edit", files[1]}}},
        {{"edit", "%U"}, {{"edit", "file:///a/one%3B%20rm%20-rf%20~", "file:///a/%24%28two%29%20%60three%60"}}},
        {{"edit", "--file=%f"}, {{"edit", "--file=" + files[0]}, {"edit", "--file=" + files[1]}}},
        {{"edit", "%i", "--title=%c", "%k", "100%%", "%d", "%F"},
         {{"edit", "--icon", "editor-icon", "--title=Editor", context.desktopFile, "100%", files[0], files[1]}}},
        {{"viewer"}, {{"viewer", files[0], files[1]}}},  // no file code: the files go last
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopExecLine::Expand(c.words, files, context), c.runs) << c.words[1];
    // With no files, %f yields one run holding only the program; an empty word list yields no run.
    EXPECT_EQ(DesktopExecLine::Expand({"edit", "%f"}, {}, context), (Runs{{"edit"}}));
    EXPECT_TRUE(DesktopExecLine::Expand({}, files, context).empty());
}

TEST(DesktopExecLineTest, ValuesAreUnescaped) {
    EXPECT_EQ(DesktopExecLine::UnescapeValue(R"(a\sb\tc\\d\ne)"), "a b\tc\\d\ne");
}

}  // namespace
}  // namespace quorvane
