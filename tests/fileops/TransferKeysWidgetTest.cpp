// F5 and F6 pressed in the real window on the offscreen platform: the key
// reaches the pane's File command, the Select destination folder dialog
// offers the other pane's folder, Return takes it, and the program's own
// runner (the progress dialog) copies or moves the files.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "fileops/SelectDestinationDialog.h"

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// What the Select destination folder dialog offered before Return took it.
struct DestinationAnswer {
    bool seen = false;
    QString offeredTarget;
    QString okText;
};

void AnswerNextDestinationWithReturn(DestinationAnswer& answer) {
    WhenDialogShows<SelectDestinationDialog>([&answer](SelectDestinationDialog& dialog) {
        answer = {true, dialog.TargetCombo()->currentText(), dialog.OkButton()->text()};
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        // A Return that did not close it must not leave the test waiting.
        QPointer<SelectDestinationDialog> answered(&dialog);
        QTimer::singleShot(1000, [answered] {
            if (answered && answered->isVisible()) answered->reject();
        });
    });
}

class TransferKeysWidgetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        left = testing_support::CurrentTestRoot() + "/left";
        right = testing_support::CurrentTestRoot() + "/right";
        MakeFolder(left);
        MakeFolder(right);
        for (const char* name : {"a.txt", "b.txt"}) WriteBytes(left + "/" + name, name);
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        FocusLeftPane();
    }
    // The offscreen platform gives the window no focus back after a dialog; a desktop would.
    void FocusLeftPane() {
        QApplication::setActiveWindow(frame.get());
        Activate(0);
    }
    void Select(const std::string& name) {
        PaneList& list = Pane(0).Logic().List();
        list.ClearSelection();
        int row = RowOf(list, name);
        ASSERT_GE(row, 0) << name;
        list.SetSelected(row, true);
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string left, right;
};

TEST_F(TransferKeysWidgetTest, F5CopiesAndF6MovesTheSelectionIntoTheOtherPanesFolder) {
    Select("a.txt");
    DestinationAnswer copyAnswer;
    AnswerNextDestinationWithReturn(copyAnswer);
    Key(Qt::Key_F5);
    ASSERT_TRUE(copyAnswer.seen) << "F5 opened no Select destination folder dialog";
    EXPECT_EQ(copyAnswer.offeredTarget.toStdString(), right);
    EXPECT_EQ(copyAnswer.okText, QStringLiteral("&Copy"));
    EXPECT_EQ(ReadBytes(right + "/a.txt"), "a.txt");
    EXPECT_TRUE(Exists(left + "/a.txt"));

    FocusLeftPane();
    Select("b.txt");
    DestinationAnswer moveAnswer;
    AnswerNextDestinationWithReturn(moveAnswer);
    Key(Qt::Key_F6);
    ASSERT_TRUE(moveAnswer.seen) << "F6 opened no Select destination folder dialog";
    EXPECT_EQ(moveAnswer.okText, QStringLiteral("&Move"));
    EXPECT_EQ(ReadBytes(right + "/b.txt"), "b.txt");
    EXPECT_FALSE(Exists(left + "/b.txt"));

    // The other pane shows what arrived.
    quorvane::Pane& other = Pane(1).Logic();
    EXPECT_NE(other.Folder()->FindByName("a.txt"), nullptr);
    EXPECT_NE(other.Folder()->FindByName("b.txt"), nullptr);
}

}  // namespace
