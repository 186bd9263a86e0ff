// The keys of the real main window: every key belongs to one command, the
// address bar keeps the keys it is typed with, and the keypad keys of the
// Mark menu work as the keyboard delivers them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "editor/EditorFrame.h"
#include "editor/EditorWindows.h"
#include "frame/AddressBar.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// Each key sequence a window answers to, with what answers it: the commands
// of its routing tables and the mnemonics of its menu bar.
std::vector<std::string> KeysBoundTwice(QMainWindow& window, const CommandRouter& router) {
    std::map<QString, QStringList> owners;
    for (const CommandTable* table : router.Tables())
        for (const Command& command : table->Commands())
            for (const QKeySequence& key : command.keys) owners[key.toString()].push_back(command.caption);
    for (QAction* menu : window.menuBar()->actions()) {
        QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        if (!mnemonic.isEmpty()) owners[mnemonic.toString()].push_back(QStringLiteral("menu ") + menu->text());
    }
    std::vector<std::string> twice;
    for (const auto& [key, captions] : owners)
        if (captions.size() > 1) twice.push_back(key.toStdString() + ": " + captions.join(QStringLiteral(", ")).toStdString());
    return twice;
}

class CommandKeys : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        folder = testing_support::CurrentTestRoot() + "/files";
        std::filesystem::create_directories(folder);
        for (const char* name : {"a.txt", "b.txt", "c.md"}) std::ofstream(folder + "/" + name) << name;
        OpenFrame(folder, folder);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }

    std::string folder;
};

}  // namespace

TEST_F(CommandKeys, NoKeyIsBoundTwiceInAWindow) {
    EXPECT_EQ(KeysBoundTwice(*frame, frame->Router()), std::vector<std::string>{}) << "the main window";
    std::ofstream(folder + "/a.txt") << "text";
    EditorFrame* editor = EditorWindows::Instance().OpenInternal(folder + "/a.txt", false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(KeysBoundTwice(*editor, editor->Router()), std::vector<std::string>{}) << "the editor";
    editor->close();
}

TEST_F(CommandKeys, CtrlAltNSortsByName) {
    Pane(0).Logic().SetSortKey(SortKey::Size);
    Key(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Pane(0).Logic().CurrentSortKey(), SortKey::Name);
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), folder) << "not the network folder";
    EXPECT_EQ(Pane(1).Logic().Folder()->Path(), folder) << "nor in the other pane";
}

TEST_F(CommandKeys, TheAddressBarKeepsThePaneKeysWhileItHasTheFocus) {
    frame->Address().FocusEdit();
    QApplication::processEvents();
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing == frame->Address().Combo() || typing == frame->Address().Edit());
    frame->StatusBar().ShowStatusMessage(QStringLiteral("typing"), false);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Message(), "typing") << "Ctrl+R refreshed a pane";
    Key(Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(Pane(0).Logic().Filter().IsEverything()) << "Ctrl+J switched the filter";
    frame->Address().SetText("");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sub"));
    EXPECT_EQ(frame->Address().Text(), "sub");

    Activate(0);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Message(), "First pane contents have been refreshed") << "the keys are back with the pane";
}

// The keypad keys as X11 delivers them: its key mapper leaves the keypad out
// when shortcuts are matched, so no shortcut takes them and the key press
// itself reaches the focused list (a spontaneous event skips the shortcut map).
TEST_F(CommandKeys, GreyKeysReachingThePaneRunTheMarkCommands) {
    QAbstractItemView* view = Pane(0).CurrentView();
    auto press = [view](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers | Qt::KeypadModifier, text);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(view, &event);
        QApplication::processEvents();
    };
    const PaneList& list = Pane(0).Logic().List();
    press(Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(list.SelectedCount(), 3) << "Grey * inverts the selection";
    Pane(0).Logic().Selection().UnselectAll();
    Focus(0, "a.txt");
    Pane(0).Logic().List().SetSelected(Row(0, "a.txt"), true);
    press(Qt::Key_Plus, Qt::AltModifier, QStringLiteral("+"));
    EXPECT_EQ(list.SelectedCount(), 2) << "Alt+Grey + selects by the extension .txt";
    press(Qt::Key_Minus, Qt::AltModifier, QStringLiteral("-"));
    EXPECT_EQ(list.SelectedCount(), 0) << "Alt+Grey - unselects by extension";
}

TEST_F(CommandKeys, GreyKeysThroughTheKeyboardRunTheMarkCommands) {
    const PaneList& list = Pane(0).Logic().List();
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(list.SelectedCount(), 3);
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(list.SelectedCount(), 0) << "once, not twice per key";
}
