// Selection commands of a pane on a real folder: groups by pattern, by
// extension, invert, folders, the selection clipboard across panes, keyboard
// toggling, the type-ahead jump, the sticky guard and the pattern history.
#include "PaneTestBench.h"
#include "panes/PaneSelection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;
using Names = std::set<std::string>;
using namespace std::chrono_literals;

namespace {

// Fixture over one folder with a subfolder, a link to it, and eight files picked for the pattern
// rules: a case variant, no extension, a name ending in "txt" without a dot, and a trailing dot.
class PaneSelectionTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/work";
        std::filesystem::create_directories(root + "/sub");
        std::filesystem::create_directory_symlink(root + "/sub", root + "/sublink");
        for (const char* name : {"a.txt", "b.txt", "abc.TXT", "c.cpp", "d.h", "noext", "plaintxt", "trailing."})
            std::ofstream(root + "/" + name) << name;
        // Settings are loaded before the pane is made; tests then change general fields directly
        // between calls.
        general.Load(store);
        pane = MakePane(0, root);
    }

    std::unique_ptr<Pane> MakePane(int index, const std::string& folder) {
        // The panes get the save chain, so the pattern history can be saved through
        // chain.SaveAllSettings.
        auto made = std::make_unique<Pane>(index, Services(&chain));
        (index == 0 ? host.first : host.second) = made.get();
        made->ReadFolder(folder);
        return made;
    }
    static int Row(const Pane& of, const std::string& name) {
        for (int row = 0; row < of.List().Count(); ++row)
            if (of.List().At(row)->name == name) return row;
        // ADD_FAILURE marks the test failed without stopping it; the -1 lets the caller go on.
        ADD_FAILURE() << "no entry " << name;
        return -1;
    }
    static Names Selected(const Pane& of) {
        // A set compares selections without regard to list order.
        Names names;
        for (PaneItem* item : of.List().SelectedItems()) names.insert(item->name);
        return names;
    }
    // Selects as the user would (the list changes, then the pane reviews it).
    void UserSelects(Pane& of, const Names& names) {
        for (const std::string& name : names) {
            // The Review input has only its second flag set, the Ctrl case in the StickyRules
            // table, which allows both select and deselect. That lets this helper pass the sticky
            // guard.
            of.List().SetSelected(Row(of, name), true);
            of.Selection().Review({{Row(of, name), true}}, SelectionInput{false, true, false});
        }
    }
    // ApplyLatestPattern reads the history's most recent entry, so adding a pattern here is how a
    // test chooses one.
    void Latest(const std::string& pattern) { pane->Selection().Patterns().History().Add(15, pattern); }
    std::string FocusedName() const {
        int focused = pane->List().Focused();
        return focused < 0 ? "" : pane->List().At(focused)->name;
    }

    std::string root;
    SaveChain chain;
    std::unique_ptr<Pane> pane;
};

// One row of the group-selection table. addOnTop and includeFolders go into the general settings,
// before is selected first, and error is the expected last message.
struct GroupCase {
    const char* pattern;
    SelectMode mode;
    int addOnTop;
    int includeFolders;
    Names before;
    Names after;
    const char* error;  // "" when none
};

TEST_F(PaneSelectionTest, GroupSelectionFollowsPatternAndOptions) {
    const Names txt{"a.txt", "b.txt", "abc.TXT"};
    // "*.txt" matches abc.TXT, so matching ignores case. Add-on-top 1 keeps c.cpp; 0 replaces it.
    // A '-' part excludes matches; alone it selects every other file but no folder.
    const GroupCase cases[] = {
        {"*.txt", SelectMode::Select, 1, 0, {"c.cpp"}, {"a.txt", "b.txt", "abc.TXT", "c.cpp"}, ""},
        {"*.txt", SelectMode::Select, 0, 0, {"c.cpp"}, txt, ""},
        {"*.txt,-a*", SelectMode::Select, 0, 0, {}, {"b.txt"}, ""},
        {"-*.txt", SelectMode::Select, 0, 0, {}, {"c.cpp", "d.h", "noext", "plaintxt", "trailing."}, ""},
        {"sub*", SelectMode::Select, 0, 0, {"c.cpp"}, {}, "No items match the specified pattern"},
        {"sub*", SelectMode::Select, 1, 1, {}, {"sub", "sublink"}, ""},
        {"*.txt", SelectMode::Unselect, 1, 0, {"a.txt", "c.cpp"}, {"c.cpp"}, ""},
        {"*.zip", SelectMode::Select, 1, 0, {"d.h"}, {"d.h"}, "No items match the specified pattern"},
        {" , ", SelectMode::Select, 0, 0, {"d.h"}, {"d.h"}, "The specified pattern is invalid"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Each case starts from an empty selection, then the user's own before set.
        pane->Selection().UnselectAll();
        UserSelects(*pane, c.before);
        general.bSelectAddOnTop = c.addOnTop;
        general.bSelectIncFolders = c.includeFolders;
        port.messages.clear();
        Latest(c.pattern);
        pane->Selection().ApplyLatestPattern(c.mode);
        EXPECT_EQ(Selected(*pane), c.after);
        EXPECT_EQ(port.LastMessage(), c.error);
        // A non-empty expected error must also be an alert.
        if (*c.error) {
            EXPECT_TRUE(port.messages.back().alert);
        }
    }
}

// The pattern names b.txt first, but the focus goes to the earlier of the two matching rows.
TEST_F(PaneSelectionTest, SelectingMovesOnlyTheFocusToTheFirstMatch) {
    pane->List().SetFocused(Row(*pane, "noext"));
    Latest("b.txt,a.txt");
    pane->Selection().ApplyLatestPattern(SelectMode::Select);
    int first = std::min(Row(*pane, "a.txt"), Row(*pane, "b.txt"));
    EXPECT_EQ(pane->List().Focused(), first);
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "b.txt"}));
}

// With withinSelection and a selection of a.txt, c.cpp and d.h, "*.txt" keeps only a.txt, with
// add-on-top off. With nothing selected, the same pattern selects all three .txt names.
TEST_F(PaneSelectionTest, WithinSelectionNarrowsAndActsAsOffWithoutASelection) {
    pane->Selection().Patterns().withinSelection = true;
    general.bSelectAddOnTop = 0;
    UserSelects(*pane, {"a.txt", "c.cpp", "d.h"});
    Latest("*.txt");
    pane->Selection().ApplyLatestPattern(SelectMode::Select);
    EXPECT_EQ(Selected(*pane), (Names{"a.txt"}));  // b.txt was not selected and stays so

    // Unselect mode ignores the flag: non-matching entries keep their state.
    UserSelects(*pane, {"c.cpp"});
    pane->Selection().ApplyLatestPattern(SelectMode::Unselect);
    EXPECT_EQ(Selected(*pane), (Names{"c.cpp"}));

    pane->Selection().UnselectAll();
    pane->Selection().ApplyLatestPattern(SelectMode::Select);
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "b.txt", "abc.TXT"}));
}

TEST_F(PaneSelectionTest, ExtensionOfTheFocusedItemBecomesTheLatestPattern) {
    // The extension of b.txt becomes "*txt" without its dot, which is why plaintxt is selected
    // too.
    pane->List().SetFocused(Row(*pane, "b.txt"));
    pane->Selection().SelectByExtension(SelectMode::Select);
    EXPECT_EQ(pane->Selection().Patterns().History().MostRecent(), "*txt");
    // Without the dot, names merely ending in the letters match too.
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "b.txt", "abc.TXT", "plaintxt"}));
    pane->List().SetFocused(Row(*pane, "abc.TXT"));
    // abc.TXT's extension unselects all four again, case aside.
    pane->Selection().SelectByExtension(SelectMode::Unselect);
    EXPECT_EQ(Selected(*pane), Names{});

    // Neither a name without a dot nor one ending in a dot has an extension; both give the alert.
    for (const char* name : {"noext", "trailing."}) {
        port.messages.clear();
        pane->List().SetFocused(Row(*pane, name));
        pane->Selection().SelectByExtension(SelectMode::Select);
        EXPECT_EQ(port.LastMessage(), "The focused item has no extension");
        EXPECT_TRUE(port.messages.back().alert);
    }
}

TEST_F(PaneSelectionTest, FoldersTakePartOnlyWhereTheRulesSay) {
    PaneSelection& selection = pane->Selection();
    UserSelects(*pane, {"a.txt"});
    // With folders off, inverting a.txt yields the seven other files and neither folder entry.
    // With folders on, inverting again yields a.txt plus sub and sublink.
    selection.InvertSelection();
    EXPECT_EQ(Selected(*pane), (Names{"b.txt", "abc.TXT", "c.cpp", "d.h", "noext", "plaintxt", "trailing."}));
    general.bSelectIncFolders = 1;
    selection.InvertSelection();
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "sub", "sublink"}));

    selection.UnselectAll();
    EXPECT_EQ(Selected(*pane), Names{});
    selection.SelectAll();
    EXPECT_EQ(pane->List().SelectedCount(), pane->List().Count());

    // Alt+D: folders only, not links to folders; the rest keep their state.
    selection.UnselectAll();
    UserSelects(*pane, {"d.h"});
    // SelectFolders(true) adds sub but not the link sublink, and d.h keeps its state.
    // SelectFolders(false) removes sub, and sublink stays selected.
    selection.SelectFolders(true);
    EXPECT_EQ(Selected(*pane), (Names{"d.h", "sub"}));
    UserSelects(*pane, {"sublink"});
    selection.SelectFolders(false);
    EXPECT_EQ(Selected(*pane), (Names{"d.h", "sublink"}));
}

TEST_F(PaneSelectionTest, StoredNamesApplyInTheOtherPane) {
    // The second pane's folder has b.txt and c.cpp, A.TXT in place of a.txt, and an entry extra
    // that is selected beforehand.
    std::string other = testing_support::CurrentTestRoot() + "/other";
    std::filesystem::create_directories(other);
    for (const char* name : {"b.txt", "c.cpp", "A.TXT", "extra"}) std::ofstream(other + "/" + name) << "x";
    auto second = MakePane(1, other);

    UserSelects(*pane, {"a.txt", "b.txt", "c.cpp"});
    pane->Selection().StoreSelection();
    EXPECT_EQ(port.messages.back().text, "Current selection stored");
    EXPECT_FALSE(port.messages.back().alert);
    // List order is kept.
    std::vector<std::string> stored = shared.selectionClipboard.Names();
    EXPECT_LT(Row(*pane, stored[0]), Row(*pane, stored[2]));

    general.bSelectAddOnTop = 0;
    UserSelects(*second, {"extra"});
    // With add-on-top off, the user's extra is dropped. Only exact name matches are selected.
    second->Selection().ApplyStoredNames(SelectMode::Select);
    EXPECT_EQ(Selected(*second), (Names{"b.txt", "c.cpp"}));  // names match exactly: A.TXT is another file
    // Each found name takes the focus in stored order: the last one keeps it.
    std::string lastFound = stored[2] == "a.txt" ? stored[1] : stored[2];
    EXPECT_EQ(second->List().Focused(), Row(*second, lastFound));

    second->Selection().ApplyStoredNames(SelectMode::Unselect);
    EXPECT_EQ(Selected(*second), Names{});

    // A clipboard whose names match nothing, and an empty one, both give the same message, an
    // alert.
    shared.selectionClipboard.Store({"nothing-here"});
    second->Selection().ApplyStoredNames(SelectMode::Unselect);
    EXPECT_EQ(port.LastMessage(), "No matching items in the selection clipboard");
    shared.selectionClipboard.Store({});
    port.messages.clear();
    second->Selection().ApplyStoredNames(SelectMode::Select);
    EXPECT_EQ(port.LastMessage(), "No matching items in the selection clipboard");
    EXPECT_TRUE(port.messages.back().alert);
}

TEST_F(PaneSelectionTest, SpaceTogglesAndInsertAlsoMovesTheFocusOn) {
    int row = Row(*pane, "c.cpp");
    pane->List().SetFocused(row);
    // false only toggles the focused entry. true toggles it back and moves the focus one row on,
    // except on the last row.
    pane->Selection().ToggleFocused(false);
    EXPECT_TRUE(pane->List().IsSelected(row));
    pane->Selection().ToggleFocused(true);
    EXPECT_FALSE(pane->List().IsSelected(row));
    EXPECT_EQ(pane->List().Focused(), row + 1);
    EXPECT_EQ(pane->List().SelectedCount(), 0);
    pane->List().SetFocused(pane->List().Count() - 1);
    pane->Selection().ToggleFocused(true);  // the last entry keeps the focus
    EXPECT_EQ(pane->List().Focused(), pane->List().Count() - 1);
}

// SelectionInput flags are, per the comments, plain click, Ctrl and Shift. StickyAllows is asked
// once for a select and once for a deselect. Cursor keys allow neither; a plain click only
// selects.
TEST(StickyRules, WhichChangesTheGuardAllows) {
    struct Case {
        SelectionInput input;
        bool select, deselect;
    } const cases[] = {
        {{false, false, false}, false, false},  // cursor keys
        {{false, true, false}, true, true},     // Ctrl
        {{false, false, true}, true, true},     // Shift
        {{true, false, false}, true, false},    // a plain click adds
        {{true, true, false}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaneSelection::StickyAllows(c.input, true), c.select);
        EXPECT_EQ(PaneSelection::StickyAllows(c.input, false), c.deselect);
    }
}

// Sticky mode is turned on with a.txt and b.txt remembered. Changes the guard refuses are reported
// as restoreDue, and RestoreRememberedSelection puts the remembered selection back.
TEST_F(PaneSelectionTest, StickyModeRefusesPlainChangesAndRestoresTheRememberedSelection) {
    PaneSelection& selection = pane->Selection();
    PaneList& list = pane->List();
    UserSelects(*pane, {"a.txt", "b.txt"});
    selection.SetSticky(true);
    int a = Row(*pane, "a.txt"), c = Row(*pane, "c.cpp");

    // A cursor key: the list deselects a.txt and selects c.cpp; both are refused.
    list.SetSelected(a, false);
    list.SetSelected(c, true);
    // For a refused cursor move, focusName carries the newly selected entry, c.cpp, for the focus
    // after the restore.
    StickyReview review = selection.Review({{a, false}, {c, true}}, SelectionInput{});
    EXPECT_TRUE(review.restoreDue);
    EXPECT_EQ(review.focusName, "c.cpp");
    selection.RestoreRememberedSelection();
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "b.txt"}));

    // A plain click adds; deselecting with the mouse alone is refused.
    list.SetSelected(c, true);
    list.SetSelected(a, false);
    review = selection.Review({{c, true}, {a, false}}, SelectionInput{true, false, false});
    EXPECT_TRUE(review.restoreDue);
    EXPECT_TRUE(review.focusName.empty());
    selection.RestoreRememberedSelection();
    // The allowed click on c.cpp was remembered while the refused deselect of a.txt was not, so
    // three names come back.
    EXPECT_EQ(Selected(*pane), (Names{"a.txt", "b.txt", "c.cpp"}));

    // Steps of mirroring (the list does not hold the reported state) and
    // changes under a suspension pass without a restore.
    EXPECT_FALSE(selection.Review({{a, false}}, SelectionInput{}).restoreDue);
    {
        PaneSelection::Suspension suspension(selection);
        list.SetSelected(a, false);
        EXPECT_FALSE(selection.Review({{a, false}}, SelectionInput{}).restoreDue);
    }
    // Under the suspension, the deselect of a.txt was remembered, so wasSelected is now false.
    EXPECT_FALSE(list.At(a)->wasSelected);

    // Commands act in sticky mode too.
    selection.UnselectAll();
    // UnselectAll also updates what is remembered, so the restore brings nothing back.
    selection.RestoreRememberedSelection();
    EXPECT_EQ(Selected(*pane), Names{});
}

TEST_F(PaneSelectionTest, WithoutStickyModeEveryChangeIsRemembered) {
    int a = Row(*pane, "a.txt");
    pane->List().SetSelected(a, true);
    // Outside sticky mode, Review never asks for a restore and records each change in wasSelected.
    EXPECT_FALSE(pane->Selection().Review({{a, true}}, SelectionInput{}).restoreDue);
    EXPECT_TRUE(pane->List().At(a)->wasSelected);
}

TEST_F(PaneSelectionTest, CheckBoxesInTheListForceStickyModeOff) {
    pane->Selection().SetSticky(true);
    EXPECT_TRUE(pane->Selection().StickyOn());
    // Setting the check-box style bit makes sticky mode unavailable. It switches the mode off,
    // resets the stored setting to 0 and ignores later SetSticky(true).
    general.lvsExtendedStyle |= kCheckBoxesListStyle;
    EXPECT_FALSE(pane->Selection().StickyAvailable());
    EXPECT_FALSE(pane->Selection().StickyOn());
    EXPECT_EQ(pane->Settings().bStickySelection, 0);
    pane->Selection().SetSticky(true);
    EXPECT_FALSE(pane->Selection().StickyOn());
}

TEST_F(PaneSelectionTest, TypeAheadLooksForDotAndLettersAfterTheFocus) {
    PaneSelection& selection = pane->Selection();
    auto start = TypeAheadBuffer::Clock::now();
    pane->List().SetFocused(0);
    UserSelects(*pane, {"noext"});
    // Keys 500 ms apart build ".TX", and the jump lands on an entry with a dot. Outside sticky
    // mode, that entry becomes the whole selection and noext is dropped.
    ASSERT_TRUE(selection.TypeAheadJump('T', start));
    ASSERT_TRUE(selection.TypeAheadJump('X', start + 500ms));
    std::string first = FocusedName();
    EXPECT_NE(first.find('.'), std::string::npos);
    EXPECT_EQ(Selected(*pane), Names{first});  // outside sticky mode the jump selects

    // The next match is sought after the focused entry, wrapping round.
    std::set<std::string> seen{first};
    for (int jump = 0; jump < 3; ++jump) {
        // The jumps are 2 s apart, so each restarts as ".T" and searches after the focused entry.
        // Across the four jumps, the three .txt names, case aside, are all seen.
        ASSERT_TRUE(selection.TypeAheadJump('T', start + 1500ms + jump * 2000ms));  // a pause: ".T" again
        seen.insert(FocusedName());
    }
    EXPECT_EQ(seen, (Names{"a.txt", "b.txt", "abc.TXT"}));

    // After a pause the text starts again: ".H" finds d.h.
    EXPECT_TRUE(selection.TypeAheadJump('H', start + 20s));
    EXPECT_EQ(FocusedName(), "d.h");
    // ".HQ" matches nothing. The jump fails, beeps once and leaves the focus on d.h.
    EXPECT_FALSE(selection.TypeAheadJump('Q', start + 20s + 100ms));  // ".HQ"
    EXPECT_EQ(port.beeps, 1);
    EXPECT_EQ(FocusedName(), "d.h");

    selection.SetSticky(true);
    // In sticky mode the jump moves the focus to c.cpp but leaves the selection as it was.
    EXPECT_TRUE(selection.TypeAheadJump('C', start + 40s));
    EXPECT_EQ(FocusedName(), "c.cpp");
    EXPECT_EQ(Selected(*pane), Names{"d.h"});  // sticky: focus only
}

// The gap is measured from the previous key. Gaps of 1000 and 999 ms still extend the text; 1001
// ms (1999 to 3000) starts a new ".C".
TEST(TypeAheadBuffer, RestartsAfterMoreThanASecond) {
    TypeAheadBuffer buffer;
    auto start = TypeAheadBuffer::Clock::now();
    EXPECT_EQ(buffer.Add('T', start), ".T");
    EXPECT_EQ(buffer.Add('X', start + 1000ms), ".TX");
    EXPECT_EQ(buffer.Add('T', start + 1999ms), ".TXT");
    EXPECT_EQ(buffer.Add('C', start + 3000ms), ".C");
}

// Two stored patterns are loaded when the history is first used, and "*txt" goes on top of them.
// Saving writes the most recent at key "0" and *.h at "2".
TEST_F(PaneSelectionTest, PatternHistoryLoadsOnFirstUseAndSavesAtExit) {
    store.WriteSettingString("Selection Pattern History", "0", "*.cpp");
    store.WriteSettingString("Selection Pattern History", "1", "*.h");
    pane->List().SetFocused(Row(*pane, "b.txt"));
    pane->Selection().SelectByExtension(SelectMode::Select);
    HistoryList& history = pane->Selection().Patterns().History();
    EXPECT_EQ(std::vector<std::string>(history.begin(), history.end()), (std::vector<std::string>{"*txt", "*.cpp", "*.h"}));
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingString("Selection Pattern History", "0", ""), "*txt");
    EXPECT_EQ(store.ReadSettingString("Selection Pattern History", "2", ""), "*.h");
}

// An unused SelectionPatterns writes nothing, so the "none" default comes back. Loading from an
// empty store gives "*.*" as the most recent pattern.
TEST(SelectionPatterns, AnEmptyHistoryStartsWithStarDotStarAndAnUnusedOneIsNotSaved) {
    IniSettingsStore store{"Quorvane "};
    SelectionPatterns unused;
    unused.Save(store, 15);
    EXPECT_EQ(store.ReadSettingString("Selection Pattern History", "0", "none"), "none");
    SelectionPatterns patterns;
    patterns.Load(store, 15);
    EXPECT_EQ(patterns.History().MostRecent(), "*.*");
}

}  // namespace
