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
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "fileops/SelectDestinationDialog.h"
#include "panes/DriveFolders.h"
#include "shell/Mounts.h"
#include "ui/ProgressSBar.h"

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
        // The dialog's own focus widget: on a loaded machine the application's focus may not
        // have moved into the new dialog yet.
        QWidget* focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        // A Return that did not close it must not leave the test waiting.
        QPointer<SelectDestinationDialog> answered(&dialog);
        QTimer::singleShot(1000, [answered] {
            if (answered && answered->isVisible()) answered->reject();
        });
    });
}

// Types text as the target and takes OK; a refusal's warning is noted and the dialog cancelled.
void AnswerNextDestinationWith(const std::string& text, std::string& refusal) {
    WhenDialogShows<SelectDestinationDialog>([text, &refusal](SelectDestinationDialog& dialog) {
        dialog.TargetCombo()->setEditText(QString::fromStdString(text));
        ModalBoxAnswerer answerer;
        dialog.accept();
        if (!dialog.isVisible()) return;
        refusal = answerer.text.toStdString();
        dialog.reject();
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

TEST_F(TransferKeysWidgetTest, TheTargetIsReadAsTheAddressBarReadsALocation) {
    // The drive that holds the right folder, with that folder as its last one.
    DriveFolders& drives = Pane(0).Logic().Navigator().Shared().drives;
    std::optional<Mount> drive = Mounts::DriveOf(right, drives.Drives());
    ASSERT_TRUE(drive);
    std::string letter;
    for (std::size_t i = 0; i < drives.Drives().size(); ++i)
        if (drives.Drives()[i].mountPoint == drive->mountPoint) letter = std::string(1, char('A' + i));
    ASSERT_FALSE(letter.empty());
    drives.Record(right);
    std::string fromRoot = drive->mountPoint == "/" ? right : right.substr(drive->mountPoint.size());
    std::string desktop = testing_support::CurrentTestRoot() + "/Desktop";
    MakeFolder(desktop);
    ::setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);

    struct Case {
        std::string typed;
        std::string folder;
    } cases[] = {{letter + ":", right}, {letter + ":" + fromRoot, right}, {"desktop:", desktop}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        FocusLeftPane();
        Select("a.txt");
        std::string refusal;
        AnswerNextDestinationWith(test.typed, refusal);
        Key(Qt::Key_F5);
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(ReadBytes(test.folder + "/a.txt"), "a.txt");
        std::filesystem::remove(test.folder + "/a.txt");
    }

    // A virtual folder is a folder to the dialog; it takes no files.
    FocusLeftPane();
    Select("a.txt");
    std::string refusal;
    AnswerNextDestinationWith("computer:", refusal);
    Key(Qt::Key_F5);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(frame->StatusBar().MessageText().toStdString(), "This computer won't comply with your demands");
    ::unsetenv("XDG_DESKTOP_DIR");
}
