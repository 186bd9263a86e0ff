// Batch templates: splitting at commas and the expansion of every placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileops/BatchTemplate.h"

namespace quorvane {
namespace {

const BatchFolders kFolders{"/left", "/right", "/right"};

TEST(BatchTemplate, SplitsAtCommasTrimsAndDropsEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"cp $N $R", {"cp $N $R"}},
        {" \tcp $N $R ,\trm $N\t, ", {"cp $N $R", "rm $N"}},
        {",,a,,b,", {"a", "b"}},
        {", ,\t, ", {}},  // commas and blanks only: invalid
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitBatchTemplate(c.text), c.lines) << c.text;
    EXPECT_EQ(TrimBatchTemplate("  \t x y "), "x y ");
}

TEST(BatchTemplate, ExpandsEachPlaceholderAndLeavesUnknownOrEmptyOnesInTheText) {
    struct Case {
        const char* line;
        const char* path;
        int counter;
        const char* expected;
    } cases[] = {
        {"$N|$B|$E|$P", "/data/report.tar.gz", 0, "report.tar.gz|report.tar|gz|/data"},
        {"$L $R $I", "/data/a", 0, "/left /right /right"},
        {"$B.$E", "/data/README", 0, "README.$E"},  // no extension: $E stays
        {"[$E]", "/data/trailing.", 0, "[$E]"},
        {"$n $x $$N $", "/data/a", 0, "$n $x $a $"},  // lower case and unknown letters are kept
        {"$N", "/top", 0, "top"},
        {"$P", "/top", 0, "/"},
        {"$1", "/d/a", 0, "1"},
        {"$1", "/d/a", 2, "3"},
        {"$01_$N", "/d/a", 0, "01_a"},
        {"$01", "/d/a", 10, "11"},
        {"$9", "/d/a", 2, "11"},
        {"$001", "/d/a", 1, "002"},
        {"$5x", "/d/a", 0, "5x"},
        {"$0", "/d/a", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandBatchLine(c.line, c.path, kFolders, c.counter), c.expected) << c.line << " on " << c.path;
}

TEST(BatchTemplate, ALongLineIsCutAt509Characters) {
    const std::string name(400, 'n');
    const std::string line = ExpandBatchLine("mv $N $N", "/d/" + name, kFolders, 0);
    EXPECT_EQ(line.size(), kBatchLineLimit);
    EXPECT_EQ(line, ("mv " + name + " " + name).substr(0, kBatchLineLimit));
}

TEST(BatchTemplate, TheScriptHasTheHeaderAndEveryLineForEveryItemInOrder) {
    const std::string script =
        BuildBatchScript(SplitBatchTemplate("cp $N $R/$01_$N, rm $N"), {"/left/a.txt", "/left/b"}, kFolders);
    EXPECT_EQ(script,
              "#!/bin/sh\n# Created automatically by Quorvane\n"
              "cp a.txt /right/01_a.txt\nrm a.txt\n"
              "cp b /right/02_b\nrm b\n");
}

}  // namespace
}  // namespace quorvane
