/*
 * Checks the drop rules in two tables. Effect turns a query into one effect; the query holds the
 * allowed effects, the held modifier keys, whether both sides share a file system, the target
 * folder and the source paths. Route takes four flags and decides whether a drop goes into the
 * pane's folder or an entry's folder, asks for the effect, or is refused.
 */
#include "panes/DropEffectRules.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DropEffectRulesTest, KeysFileSystemsAndTargetsDecideTheEffect) {
    // Effects are bits, as the case descriptions show: 1 copy, 2 move, 4 link and 0 none, so an
    // allowed value of 7 lets the source do all three.
    struct Case {
        const char* what;
        int allowed;
        bool ctrl, shift, alt, sameFileSystem;
        std::string target;
        int effect;
    } cases[] = {
        {"plain drag within one file system moves", 7, false, false, false, true, "/b", 2},
        {"plain drag across file systems copies", 7, false, false, false, false, "/b", 1},
        {"Ctrl copies", 7, true, false, false, true, "/b", 1},
        {"Shift moves across file systems", 7, false, true, false, false, "/b", 2},
        {"Ctrl+Shift links", 7, true, true, false, true, "/b", 4},
        {"Alt links", 7, false, false, true, false, "/b", 4},
        {"a source that only copies is copied", 1, false, false, false, true, "/b", 1},
        {"a forced effect the source refuses is none", 1, false, true, false, true, "/b", 0},
        {"a plain drag back into the own folder does nothing", 7, false, false, false, true, "/a", 0},
        {"Shift back into the own folder does nothing", 7, false, true, false, true, "/a", 0},
        {"Ctrl into the own folder copies (new names)", 7, true, false, false, true, "/a", 1},
        {"a folder never takes itself", 7, true, false, false, true, "/a/dir", 0},
        {"nor anything below itself", 7, true, false, false, true, "/a/dir/sub", 0},
        {"a name that only starts alike is another folder", 7, true, false, false, true, "/a/dirt", 1},
        {"no target folder takes nothing", 7, false, false, false, true, "", 0},
    };
    for (const Case& c : cases) {
        DropQuery query;
        query.allowed = c.allowed;
        query.ctrl = c.ctrl;
        query.shift = c.shift;
        query.alt = c.alt;
        query.sameFileSystem = c.sameFileSystem;
        query.targetFolder = c.target;
        // A pane without a target folder cannot take files, which is how the last case gets 0.
        query.targetTakesFiles = !c.target.empty();
        // Both sources sit in /a, so a target of /a is their own folder, and /a/dir or anything
        // below it is the dragged folder itself.
        query.sourcePaths = {"/a/file.txt", "/a/dir"};
        EXPECT_EQ(DropEffectRules::Effect(query), c.effect) << c.what;
    }
}

// A true first flag asks unless the second flag is false, and a false second flag always refuses.
// With the third flag true, the fourth decides between the entry's folder and refusal.
TEST(DropEffectRulesTest, RightDragsAskAndOnlyFileListsLandOnFolders) {
    EXPECT_EQ(DropEffectRules::Route(false, true, false, false), DropRoute::IntoPaneFolder);
    EXPECT_EQ(DropEffectRules::Route(false, true, true, true), DropRoute::IntoEntryFolder);
    EXPECT_EQ(DropEffectRules::Route(true, true, false, false), DropRoute::AskEffect);
    EXPECT_EQ(DropEffectRules::Route(true, true, true, true), DropRoute::AskEffect);
    EXPECT_EQ(DropEffectRules::Route(false, true, true, false), DropRoute::Refuse);
    EXPECT_EQ(DropEffectRules::Route(false, false, false, false), DropRoute::Refuse);
    EXPECT_EQ(DropEffectRules::Route(true, false, true, true), DropRoute::Refuse);
}

}  // namespace
}  // namespace quorvane
