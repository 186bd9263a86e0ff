// Reading a typed command: the word splitter, the macros and %NAME%.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "TemporaryHome.h"
#include "frame/CommandMacros.h"
#include "core/CommandWords.h"
#include "frame/EnvironmentStrings.h"

using namespace quorvane;
using Words = std::vector<std::string>;

namespace {

std::string ReadAll(const std::string& path) {
    // Binary mode compares every byte as written, including newlines and non-UTF-8 names.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Blanks separate words, and quoted and unquoted pieces that touch join into one word. Empty
// quotes give an empty word. Single quotes keep everything literally. Inside double quotes a
// backslash escapes only ", $, ` and \, so "\n" stays two characters. Backslash-newline joins
// lines. ";" and "|" are ordinary characters.
TEST(CommandWords, SplitsByTheShellsQuotingRules) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"touch  a\tb\nc ", {"touch", "a", "b", "c"}},
        {"'a b' \"c d\"", {"a b", "c d"}},
        {"pre'mid dle'\"post\"", {"premid dlepost"}},
        {"'' \"\" x", {"", "", "x"}},
        {"'it\"s' \"it's\"", {"it\"s", "it's"}},
        {R"(a\ b \'c \\)", {"a b", "'c", "\\"}},
        {R"("\"\$\`\\ \n")", {"\"$`\\ \\n"}},
        {"'\\' '$HOME'", {"\\", "$HOME"}},
        {"one\\\ntwo", {"onetwo"}},
        {"'line\nfeed'", {"line\nfeed"}},
        {"a;b|c", {"a;b|c"}},
    };
    for (const auto& each : cases) {
        std::optional<Words> words = SplitCommandWords(each.line);
        ASSERT_TRUE(words) << each.line;
        EXPECT_EQ(*words, each.words) << each.line;
    }
    // An unclosed quote makes the result nullopt. In "\"a\\\"" the escaped quote leaves the double
    // quote open.
    for (const char* open : {"'a", "\"a", "a 'b c", "\"a\\\"", "'a'\"", "x\"'"}) EXPECT_FALSE(SplitCommandWords(open)) << open;
}

TEST(CommandWords, EnvironmentReferencesExpandOnlyWhereTheyAreText) {
    const std::map<std::string, std::string> variables{{"HOME", "/home/u"}, {"EMPTY", ""}, {"X", "a b"}};
    // A fixed map stands in for the environment so the results do not depend on the machine.
    EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
    // A typed folder expands every known %NAME%. A command line leaves references inside single
    // quotes alone; in "it's %HOME%" the apostrophe opens a quote that never closes. Unknown names
    // keep their percent signs, and in "%UNKNOWN%HOME%" the second % starts the next pair. An
    // empty value expands to nothing.
    const struct {
        std::string text;
        std::string plain;    // a typed folder
        std::string command;  // a command line
    } cases[] = {
        {"%HOME%/x", "/home/u/x", "/home/u/x"},
        {"%UNKNOWN%/x", "%UNKNOWN%/x", "%UNKNOWN%/x"},
        {"%", "%", "%"},
        {"50% off", "50% off", "50% off"},
        {"%%", "%%", "%%"},
        {"%EMPTY%x%X%", "xa b", "xa b"},
        {"%UNKNOWN%HOME%", "%UNKNOWN/home/u", "%UNKNOWN/home/u"},
        {"%A=B%", "%A=B%", "%A=B%"},
        {"it's %HOME%", "it's /home/u", "it's %HOME%"},
        {"'%HOME%' \"%HOME%\" \\'%HOME%", "'/home/u' \"/home/u\" \\'/home/u", "'%HOME%' \"/home/u\" \\'/home/u"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ExpandEnvironmentStrings(each.text, false, lookup), each.plain) << each.text;
        EXPECT_EQ(ExpandEnvironmentStrings(each.text, true, lookup), each.command) << each.text;
    }
    // True only when a second % follows the first one.
    EXPECT_TRUE(HasPercentPair("a%b%"));
    EXPECT_FALSE(HasPercentPair("a%b"));
    EXPECT_FALSE(HasPercentPair("ab"));
}

TEST(CommandWords, MacrosTakeThePanesFoldersAndTheFocusedName) {
    MacroValues values{"/left", "/right", "/right", "/left", "a.txt"};
    EXPECT_EQ(SplitCommandWords(ReplaceCommandMacros("notepad $N", values)), (Words{"notepad", "a.txt"}));
    EXPECT_EQ(SplitCommandWords(ReplaceCommandMacros("cp $L/$N $R $P $I", values)),
              (Words{"cp", "/left/a.txt", "/right", "/right", "/left"}));
    EXPECT_EQ(SplitCommandWords(ReplaceCommandMacros("$N$N $N.copy", values)), (Words{"a.txta.txt", "a.txt.copy"}));
    // Not macros: the shell's variables, an escaped "$", other letters.
    EXPECT_EQ(ReplaceCommandMacros("echo $PATH $Nx $P_1 \\$P $X $", values), "echo $PATH $Nx $P_1 \\$P $X $");
    values.focusedName.reset();
    EXPECT_EQ(SplitCommandWords(ReplaceCommandMacros("notepad $N", values)), (Words{"notepad", "$N"}));
}

// Each hostile name comes back from the splitter and from /bin/sh as the one
// argument it is, in every quoting the macro can stand in.
TEST(CommandWords, AnyNameIsExactlyOneArgumentForTheSplitterAndTheShell) {
    const std::string root = testing_support::CurrentTestRoot();
    const std::string out = root + "/out", pwned = root + "/pwned";
    const std::string names[] = {"a b;c",    "x; touch " + pwned, "$(touch " + pwned + ")", "`touch " + pwned + "`",
                                 "it's",     "\"quoted\"",        "line\nfeed",             "back\\slash\\",
                                 "*",        "%HOME%",            "tab\there",              "\xff\xfe not utf-8",
                                 "$P and $N"};
    // Each name is tried bare, in double quotes, in single quotes, after a prefix, and inside a
    // quoted phrase. The expected word is the name, "pre" plus the name, or "pre " plus the name
    // plus " post".
    const std::string contexts[] = {"$N", "\"$N\"", "'$N'", "pre$N", "\"pre $N post\"", "'pre $N post'"};
    for (const std::string& name : names) {
        MacroValues values{"/l", "/r", "/l", "/r", name};
        for (const std::string& context : contexts) {
            const std::string expected = context.find("pre") == std::string::npos ? name
                                         : context.find("post") == std::string::npos ? "pre" + name
                                                                                     : "pre " + name + " post";
            // Environment expansion in command mode also runs, so a name such as "%HOME%" must
            // come through unchanged.
            std::optional<Words> words = SplitCommandWords(ExpandEnvironmentStrings(
                ReplaceCommandMacros("printf %s " + context, values), true));
            ASSERT_TRUE(words) << name << " in " << context;
            EXPECT_EQ(*words, (Words{"printf", "%s", expected})) << name << " in " << context;

            std::filesystem::remove(out);
            // $L is the test root, so the shell writes to root/out. /bin/sh must exit with 0 and
            // write exactly the expected word.
            const std::string script = ReplaceCommandMacros("printf %s " + context + " > \"$L/out\"", {root, "", "", "", name});
            ASSERT_EQ(std::system(script.c_str()), 0) << script;
            EXPECT_EQ(ReadAll(out), expected) << script;
        }
    }
    // None of the names containing "touch" ran as a command.
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

// A name starting with "-" gets a "./" prefix when it starts a word, bare or quoted. It gets none
// after other text, as in x$N or --name=$N.
TEST(CommandWords, ANameLikeAnOptionStartingAWordIsWrittenAsAPath) {
    MacroValues values{"/l", "/r", "/l", "/r", "-rf"};
    EXPECT_EQ(SplitCommandWords(ReplaceCommandMacros("rm $N \"$N\" x$N --name=$N", values)),
              (Words{"rm", "./-rf", "./-rf", "x-rf", "--name=-rf"}));
}
