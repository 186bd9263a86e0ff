// Selection in the real window with real key presses and clicks on the
// offscreen platform: sticky selection, Space and Insert, the type-ahead
// jump, the Select Items dialog and the selection clipboard across panes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>

#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "panes/PaneListModel.h"
#include "panes/SelectItemsDialog.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using Names = std::set<std::string>;

namespace {

// The left folder holds a sub folder and six files; the right one holds three files, and two of
// their names also appear on the left. Each file holds its own name as its text. The frame is
// opened on both folders and shown, and pane 0 is made active.
class SelectionWidgetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        std::string root = testing_support::CurrentTestRoot();
        left = root + "/left";
        right = root + "/right";
        std::filesystem::create_directories(left + "/sub");
        std::filesystem::create_directories(right);
        for (const char* name : {"a.txt", "b.txt", "c.cpp", "d.h", "e.md", "f.md"}) std::ofstream(left + "/" + name) << name;
        for (const char* name : {"b.txt", "d.h", "x.md"}) std::ofstream(right + "/" + name) << name;
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(0);
        // Name order makes rows predictable.
        for (int index = 0; index < 2; ++index) frame->PaneAt(index).Logic().SetSortKey(SortKey::Name);
    }

    // The item view the pane is showing at the moment, which is where clicks and selection checks
    // go.
    QAbstractItemView* View(int index) { return frame->PaneAt(index).CurrentView(); }
    quorvane::Pane& Logic(int index) { return frame->PaneAt(index).Logic(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // After a modal dialog closes, nothing gives the frame activation back on this platform,
        // so key presses would go nowhere.
        if (!QApplication::activeWindow()) {  // back from a dialog: the window manager's part
            QApplication::setActiveWindow(frame.get());
            QApplication::processEvents();
        }
        FrameTestBench::Key(key, modifiers);
    }
    // The row is scrolled into view first so that its visual rectangle lies inside the viewport.
    // The events are processed afterwards so that the pane has handled the click before the caller
    // checks anything.
    void Click(int index, const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QAbstractItemView* view = View(index);
        QModelIndex at = frame->PaneAt(index).Model().index(Row(index, name), 0);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(at).center());
        QApplication::processEvents();
    }
    // A missing name records a test failure but still returns the negative row, so any index the
    // caller builds from it is invalid.
    int Row(int index, const std::string& name) {
        int row = FrameTestBench::Row(index, name);
        if (row < 0) ADD_FAILURE() << "no entry " << name;
        return row;
    }
    // Besides collecting the names the logic holds as selected, each row's selection in the view's
    // selection model is checked against the logic's. This way every call also verifies that the
    // two stay in step.
    Names Selected(int index) {
        Names names;
        for (PaneItem* item : Logic(index).List().SelectedItems()) names.insert(item->name);
        // The views show the same selection.
        QItemSelectionModel* model = View(index)->selectionModel();
        for (int row = 0; row < Logic(index).List().Count(); ++row)
            EXPECT_EQ(model->isSelected(frame->PaneAt(index).Model().index(row, 0)), Logic(index).List().IsSelected(row))
                << "row " << row;
        return names;
    }

    std::string left, right;
};

}  // namespace

// Alt+S turns sticky selection on in both panes' settings, and the router's action shows it as
// checked once its states are updated. With sticky selection on, moving the cursor leaves the
// selection alone, and Insert toggles the entry and moves down.
TEST_F(SelectionWidgetTest, StickySelectionKeepsTheSelectionUnderCursorKeysAndClicks) {
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Logic(0).Settings().bStickySelection, 1);
    EXPECT_EQ(Logic(1).Settings().bStickySelection, 1);  // both panes follow
    frame->Router().UpdateStates();
    EXPECT_TRUE(frame->Router().Action(command::StickySelection)->isChecked());

    Focus(0, "a.txt");
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focused(0), "b.txt");
    EXPECT_EQ(Selected(0), Names{"a.txt"});  // the cursor moved alone
    Key(Qt::Key_Insert);
    EXPECT_EQ(Selected(0), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(Focused(0), "c.cpp");
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(Selected(0), (Names{"a.txt", "b.txt"}));

    // A plain click adds the entry; clicking a selected one keeps everything.
    Click(0, "e.md");
    EXPECT_EQ(Selected(0), (Names{"a.txt", "b.txt", "e.md"}));
    EXPECT_EQ(Focused(0), "e.md");
    // Clicking an entry that is already selected only moves the cursor.
    Click(0, "a.txt");
    EXPECT_EQ(Selected(0), (Names{"a.txt", "b.txt", "e.md"}));
    EXPECT_EQ(Focused(0), "a.txt");
    // Ctrl works as usual.
    Click(0, "b.txt", Qt::ControlModifier);
    // Ctrl+click removes b.txt from the selection.
    EXPECT_EQ(Selected(0), (Names{"a.txt", "e.md"}));

    // Off again: the cursor keys select as usual.
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Logic(1).Settings().bStickySelection, 0);
    // Without sticky selection, moving the cursor from c.cpp to d.h replaces the selection with
    // the one entry under the cursor.
    Focus(0, "c.cpp");
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(0), Names{"d.h"});
}

// Shift plus a letter moves the cursor to an entry containing a dot followed by the letters typed
// so far, and the selection then holds only that entry.
TEST_F(SelectionWidgetTest, ShiftLettersJumpToTheNextNameContainingDotAndLetters) {
    Focus(0, "a.txt");
    Key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(Focused(0), "e.md");
    EXPECT_EQ(Selected(0), Names{"e.md"});
    Key(Qt::Key_D, Qt::ShiftModifier);  // within the second: ".MD" from e.md on
    EXPECT_EQ(Focused(0), "f.md");
    EXPECT_EQ(Selected(0), Names{"f.md"});
}

// The pane is given one selected entry first so the test can show that the dialog's pattern
// replaces it instead of adding to it.
TEST_F(SelectionWidgetTest, GreyPlusAsksForAPatternAndSelectsWhatMatches) {
    general.bSelectAddOnTop = 0;
    Focus(0, "a.txt");
    Key(Qt::Key_Space);
    ModalBoxAnswerer emptyPatternBox;
    bool checked = false;
    // The key press below blocks in the dialog's own event loop, so this zero-delay timer is what
    // drives the dialog. An ASSERT inside the lambda only leaves the lambda, and `checked` stays
    // false so that the test fails afterwards.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SelectItemsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Items"));
        EXPECT_EQ(dialog->PatternCombo()->currentText(), QStringLiteral("*.*"));  // a new history
        EXPECT_TRUE(dialog->AddToSelectionBox()->isEnabled());
        dialog->PatternCombo()->setEditText(QStringLiteral("   "));
        // The answerer records the warning box raised for the blank pattern, and its text and icon
        // are checked.
        dialog->ApplyButton()->click();  // refused: the box says why
        EXPECT_TRUE(emptyPatternBox.seen);
        EXPECT_EQ(emptyPatternBox.text, QStringLiteral("Pattern should not be empty"));
        EXPECT_EQ(emptyPatternBox.icon, QMessageBox::Warning);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->focusWidget() == dialog->PatternCombo() || dialog->focusWidget() == dialog->PatternCombo()->lineEdit())
            << dialog->focusWidget()->metaObject()->className();
        // Blanks around and between the comma-separated patterns are tolerated.
        dialog->PatternCombo()->setEditText(QStringLiteral(" *.md, *.h "));
        dialog->ApplyButton()->click();
        checked = true;
    });
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(checked);
    EXPECT_EQ(Selected(0), (Names{"d.h", "e.md", "f.md"}));  // the selection was replaced
    // The cursor lands on d.h, the first matching row in name order.
    EXPECT_EQ(Focused(0), "d.h");

    // Ctrl+Grey -: the same pattern without the dialog.
    Key(Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(Selected(0), Names{});

    // Grey * inverts files only; Alt+D adds the folder.
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(Selected(0), (Names{"a.txt", "b.txt", "c.cpp", "d.h", "e.md", "f.md"}));
    Key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Logic(0).List().SelectedCount(), Logic(0).List().Count());
    Key(Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Logic(0).List().IsSelected(Row(0, "sub")));
}

// Everything, including the folder, is selected first, so the unselect dialog has something to
// remove. In this mode the two selection options are greyed out.
TEST_F(SelectionWidgetTest, UnselectDialogOffersNoSelectionOptions) {
    Logic(0).Selection().SelectAll();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SelectItemsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Unselect items"));
        EXPECT_EQ(dialog->ApplyButton()->text(), QStringLiteral("Unselect"));
        EXPECT_FALSE(dialog->AddToSelectionBox()->isEnabled());
        EXPECT_FALSE(dialog->WithinSelectionBox()->isEnabled());
        dialog->PatternCombo()->setEditText(QStringLiteral("*.txt"));
        dialog->ApplyButton()->click();
        checked = true;
    });
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_TRUE(checked);
    // Only the two .txt files are dropped; the folder and the other files stay selected.
    EXPECT_EQ(Selected(0), (Names{"sub", "c.cpp", "d.h", "e.md", "f.md"}));
}

// Ctrl+F11 stores the names selected on the left, and the status bar confirms it.
TEST_F(SelectionWidgetTest, StoredSelectionIsAppliedInTheOtherPane) {
    Focus(0, "b.txt");
    Key(Qt::Key_Space);
    Focus(0, "d.h");
    Key(Qt::Key_Insert);
    Key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Current selection stored"));

    // Giving the right view focus makes its pane the active one, which the assert confirms before
    // the keys are sent.
    View(1)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(&frame->ActivePane(), &frame->PaneAt(1));
    // F11 applies the stored names in the right pane, and only b.txt and d.h exist there.
    Key(Qt::Key_F11);
    EXPECT_EQ(Selected(1), (Names{"b.txt", "d.h"}));
    // Alt+F11 empties the right pane's selection and leaves the left pane's as it was.
    Key(Qt::Key_F11, Qt::AltModifier);
    EXPECT_EQ(Selected(1), Names{});
    EXPECT_EQ(Selected(0), (Names{"b.txt", "d.h"}));
}

// The Mark menu is found by its caption with its mnemonic. Enabled states are read only after
// `UpdateStates`, which refreshes them from the current selection. With nothing selected,
// unselecting and storing are disabled; Ctrl+A enables them, and Alt+A clears the selection again.
TEST_F(SelectionWidgetTest, TheMarkMenuListsTheCommandsAndFollowsTheSelection) {
    QMenu* mark = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == QStringLiteral("&Mark")) mark = action->menu();
    ASSERT_NE(mark, nullptr);
    QStringList captions;
    for (QAction* action : mark->actions()) captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("&Select group...")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Stick&y selection")));

    frame->Router().UpdateStates();
    EXPECT_TRUE(frame->Router().Action(command::SelectGroup)->isEnabled());
    EXPECT_FALSE(frame->Router().Action(command::UnselectGroup)->isEnabled());
    EXPECT_FALSE(frame->Router().Action(command::StoreSelection)->isEnabled());
    Key(Qt::Key_A, Qt::ControlModifier);
    frame->Router().UpdateStates();
    EXPECT_TRUE(frame->Router().Action(command::StoreSelection)->isEnabled());
    EXPECT_TRUE(frame->Router().Action(command::SelectByExtension)->isEnabled());
    Key(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(Selected(0), Names{});
}
