// Paste hard link in the real window on the offscreen platform: the entry of
// the Actions menu, when it is enabled, and lists that this program and other
// file managers put on the real clipboard linked byte-exact.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "panes/PaneView.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// Copies by explicit length, so every byte, including the non-UTF-8 \xe9, reaches the clipboard
// unchanged.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

// lstat does not follow links. Equal inode numbers for the two names are what prove a hard link.
// On a failed call the status stays zeroed, and the EXPECT reports the path.
ino_t InodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

class PasteHardLinkWidgetTest : public testing_support::FrameTestBench {
protected:
    // The \xe9 name is not valid UTF-8, and tree/sub/deep.txt checks that a linked folder brings
    // its subtree along. The clipboard is cleared before the frame opens. Activate(1) makes the
    // right pane the paste target.
    void SetUp() override {
        left = testing_support::CurrentTestRoot() + "/left";
        right = testing_support::CurrentTestRoot() + "/right";
        MakeFolder(left + "/tree/sub");
        MakeFolder(right);
        WriteBytes(left + "/a.txt", "a");
        WriteBytes(left + "/\xe9t\xe9.txt", "bytes");
        WriteBytes(left + "/tree/sub/deep.txt", "deep");
        QGuiApplication::clipboard()->clear();
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(1);
    }
    void TearDown() override {
        frame.reset();
        QGuiApplication::clipboard()->clear();
    }
    bool Enabled() {
        frame->Router().UpdateStates();
        return frame->Router().Action(command::PasteHardLink)->isEnabled();
    }
    // The clipboard takes ownership of the QMimeData and replaces whatever was on it before.
    void PutOnClipboard(const char* format, const std::string& bytes) {
        auto* data = new QMimeData;
        data->setData(format, Bytes(bytes));
        QGuiApplication::clipboard()->setMimeData(data);
    }

    std::string left, right;
};

TEST_F(PasteHardLinkWidgetTest, TheActionsMenuOffersItOnlyForAFileListAndAFileSystemFolder) {
    QMenu* actions = nullptr;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("Actio&ns")) actions = menu->menu();
    ASSERT_NE(actions, nullptr);
    QAction* entry = frame->Router().Action(command::PasteHardLink);
    EXPECT_TRUE(actions->actions().contains(entry));
    EXPECT_EQ(entry->text().toStdString(), "Paste &hard link");

    // Enabling needs a real file list. An empty clipboard or plain text leaves the command off, a
    // uri-list turns it on, and a virtual folder in the target pane turns it off again.
    EXPECT_FALSE(Enabled()) << "empty clipboard";
    PutOnClipboard("text/plain", left + "/a.txt");
    EXPECT_FALSE(Enabled()) << "text is no file list";
    PutOnClipboard("text/uri-list", "file://" + left + "/a.txt\r\n");
    EXPECT_TRUE(Enabled());
    ASSERT_TRUE(Pane(1).Logic().OpenTypedLocation("computer:"));
    EXPECT_FALSE(Enabled()) << "a virtual folder";
}

// The uri list percent-encodes each \xe9 byte as %E9 and ends lines with CRLF. Its "tree" entry is
// checked through the nested deep.txt. The gnome format starts with the line "copy" before the
// URIs.
TEST_F(PasteHardLinkWidgetTest, ListsOfEveryFormatAreLinkedByteExact) {
    struct Case {
        const char* what;
        const char* format;
        std::string bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"uri list", "text/uri-list", "file://" + left + "/%E9t%E9.txt\r\nfile://" + left + "/tree\r\n",
         {"\xe9t\xe9.txt", "tree/sub/deep.txt"}},
        {"gnome copied files", "x-special/gnome-copied-files", "copy\nfile://" + left + "/a.txt", {"a.txt"}},
    };
    for (const Case& c : cases) {
        PutOnClipboard(c.format, c.bytes);
        ASSERT_TRUE(frame->Router().Execute(command::PasteHardLink)) << c.what;
        for (const std::string& name : c.names) EXPECT_EQ(InodeOf(left + "/" + name), InodeOf(right + "/" + name)) << c.what;
    }
    EXPECT_TRUE(Pane(1).Logic().Folder()->FindByName("\xe9t\xe9.txt")) << "the pane shows the links";

    // This program's own Copy, then the command in the other pane.
    RemoveTree(right + "/a.txt");
    Activate(0);
    Focus(0, "a.txt");
    Pane(0).Logic().List().SetSelected(Row(0, "a.txt"), true);
    // Copy from the left pane's selection, then paste in the right pane. The inode check shows the
    // program's own clipboard format is accepted too.
    ASSERT_TRUE(frame->Router().Execute(command::ClipboardCopy));
    Activate(1);
    ASSERT_TRUE(frame->Router().Execute(command::PasteHardLink));
    EXPECT_EQ(InodeOf(left + "/a.txt"), InodeOf(right + "/a.txt"));
}

}  // namespace
