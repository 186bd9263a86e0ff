// Split file and Merge files in the real main window: the prompts, the chunks
// shown in the pane, the merge back under the proposed name, the messages,
// the creation-order question and the commands' enabling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <chrono>
#include <filesystem>
#include <thread>

#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "editor/NumberPromptDialog.h"
#include "fileops/FileMerger.h"
#include "fileops/FileSplitter.h"
#include "panes/Pane.h"
#include "panes/PaneView.h"
#include "panes/SortKey.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Fixture on the real main window, with both panes on a fresh folder "sm" that holds a subfolder
// "sub". Pane 0 is made active so that the router's commands act on it.
class SplitMergeWidgetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // The remembered split size is static and outlives a test; the range test leaves it at 2.
        // It is reset here to 1420, the size the first test expects the prompt to propose.
        FileSplitter::RememberedKBytes() = 1420;
        folder = CurrentTestRoot() + "/sm";
        std::filesystem::create_directories(folder + "/sub");
        OpenFrame(folder, folder);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    quorvane::Pane& Logic() { return Pane(0).Logic(); }
    // The pane sorted by name, so that chunks come in their order.
    void Select(const std::vector<std::string>& names) {
        // Re-reading the folder lets files written after the window opened appear. Sorting by name
        // then fixes the rows, so chunks .0, .1 and .2 are selected in that order. A missing name
        // fails the ASSERT, which returns only from this helper.
        Logic().RefreshFolder(false, nullptr);
        Logic().SetSortKey(SortKey::Name);
        Logic().List().ClearSelection();
        for (const std::string& name : names) {
            ASSERT_GE(Row(0, name), 0) << name;
            Logic().List().SetSelected(Row(0, name), true);
        }
    }
    bool Enabled(int id) {
        // States are recomputed first, because an action's enabled flag is only as current as the
        // last update.
        frame->Router().UpdateStates();
        return frame->Router().Action(id)->isEnabled();
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }
    // Answers the next one-field prompt: notes its caption and text, then types text (Cancel when nullopt).
    void AnswerPrompt(std::optional<QString> text) {
        // The timer polls every 10 ms from inside the modal prompt's event loop and stays armed
        // until a prompt appears. It can therefore answer a prompt in a later Execute, as in the
        // out-of-order test. It deletes itself once it has answered.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer, text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
            // Message boxes are skipped so that a question, such as the out-of-order warning, is
            // never taken for the prompt. A dialog without a line edit, or not yet visible, is
            // tried again on the next tick.
            if (!field || !dialog->isVisible() || qobject_cast<QMessageBox*>(dialog)) return;
            timer->stop();
            timer->deleteLater();
            promptTitle = dialog->windowTitle();
            promptText = field->text();
            // Caption and text are recorded before answering, so a cancelled prompt still shows
            // what it offered.
            if (!text) return dialog->reject();
            field->setText(*text);
            dialog->accept();
        });
        timer->start(10);
    }

    std::string folder;
    QString promptTitle, promptText;
};

TEST_F(SplitMergeWidgetTest, SplitThenMergeRecreatesTheFileUnderTheProposedName) {
    // The bytes vary with position, so the chunks differ and a merge in the wrong order would not
    // compare equal. At 1420 KB per chunk, 3000 KB splits into 1420 + 1420 + 160 KB: chunks .0 to
    // .2 and no .3.
    std::string bytes(3000 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) >> 7);
    WriteFileBytes(folder + "/disk.img", bytes);
    Select({"disk.img"});
    AnswerPrompt(QStringLiteral("1420"));
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    EXPECT_EQ(promptTitle, QStringLiteral("Split size in K-bytes"));
    EXPECT_EQ(promptText, QStringLiteral("1420"));
    for (const char* chunk : {"disk.img.0", "disk.img.1", "disk.img.2"}) EXPECT_GE(Row(0, chunk), 0) << chunk;
    EXPECT_EQ(Row(0, "disk.img.3"), -1);

    // The original is moved aside so that the proposed name is free. Its absence after Cancel then
    // shows that nothing was written.
    std::filesystem::rename(folder + "/disk.img", folder + "/original");
    // The folder sub is selected along with the chunks, yet the proposed name and the merged bytes
    // come out right, so folders are left out of the merge.
    Select({"disk.img.0", "disk.img.1", "disk.img.2", "sub"});
    AnswerPrompt(std::nullopt);
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_EQ(promptTitle, QStringLiteral("Merge target name"));
    EXPECT_EQ(promptText, QStringLiteral("disk.img"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/disk.img")) << "Cancel ends silently";

    Select({"disk.img.0", "disk.img.1", "disk.img.2", "sub"});
    AnswerPrompt(QStringLiteral("disk.img"));
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_EQ(ReadFileBytes(folder + "/disk.img"), bytes);
    EXPECT_GE(Row(0, "disk.img"), 0) << "the pane shows the merged file";
    EXPECT_NE(Message(), FileMerger::kFailed);
}

TEST_F(SplitMergeWidgetTest, TheSplitSizeIsRememberedAndRangeChecked) {
    WriteFileBytes(folder + "/small", std::string(5000, 's'));
    Select({"small"});
    AnswerPrompt(QStringLiteral("2"));
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    // With 2 KB (2048-byte) chunks, 5000 bytes give .0 and .1 of 2048 bytes each, and .2 holds the
    // last 904.
    EXPECT_EQ(ReadFileBytes(folder + "/small.2"), std::string(5000 - 4096, 's'));
    EXPECT_EQ(FileSplitter::RememberedKBytes(), 2);

    Select({"small"});
    AnswerPrompt(std::nullopt);
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    EXPECT_EQ(promptText, QStringLiteral("2")) << "the last size entered comes back";

    // The prompt is built directly with the splitter's caption and range, so the largest size is
    // tested without running a split.
    NumberPromptDialog prompt(frame.get(), FileSplitter::kSizePrompt, 1420, FileSplitter::kMinimumKBytes,
                              FileSplitter::kMaximumKBytes);
    prompt.Field()->setText(QStringLiteral("1000000000"));
    EXPECT_EQ(prompt.Field()->text(), QStringLiteral("1000000000")) << "the largest size can be typed";
    prompt.accept();
    EXPECT_EQ(prompt.Value(), FileSplitter::kMaximumKBytes);
}

TEST_F(SplitMergeWidgetTest, RefusalsAndFailuresReportTheirMessages) {
    WriteFileBytes(folder + "/empty", "");
    WriteFileBytes(folder + "/data", std::string(3000, 'd'));
    // A folder named like the second chunk makes the 1 KB split of the 3000-byte file fail after
    // data.0 (1024 bytes) has been written.
    std::filesystem::create_directories(folder + "/data.1");
    Select({"empty"});
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    EXPECT_EQ(Message(), FileSplitter::kNotAFile);
    Select({"sub"});
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    EXPECT_EQ(Message(), FileSplitter::kNotAFile);

    Select({"data"});
    AnswerPrompt(QStringLiteral("1"));
    ASSERT_TRUE(frame->Router().Execute(command::SplitFile));
    EXPECT_EQ(Message(), FileSplitter::kFailed) << "a folder of a chunk's name";
    EXPECT_GE(Row(0, "data.0"), 0) << "the chunk written before stays";

    // Once sub is dropped only one file is left, and one file is too few to merge.
    Select({"data", "sub"});
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_EQ(Message(), FileMerger::kTooFewFiles) << "folders are left out";

    // The typed target "data" is one of the sources, so the merge fails and data keeps its 3000
    // bytes.
    Select({"data", "data.0"});
    AnswerPrompt(QStringLiteral("data"));
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_EQ(Message(), FileMerger::kFailed) << "merging into a source";
    EXPECT_EQ(ReadFileBytes(folder + "/data"), std::string(3000, 'd'));
}

TEST_F(SplitMergeWidgetTest, FilesCreatedOutOfOrderAskBeforeTheMerge) {
    // b is written first, so by creation time b comes before a, while the name sort puts a first.
    // That mismatch is what raises the question.
    WriteFileBytes(folder + "/b", "second");
    // File times move in steps of the kernel's clock tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WriteFileBytes(folder + "/a", "first");
    Select({"a", "b"});
    ModalBoxAnswerer no(QMessageBox::No);
    AnswerPrompt(std::nullopt);  // cancels the name prompt, should it come
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_TRUE(no.seen);
    EXPECT_EQ(no.text.toStdString(), FileMerger::kOutOfOrderQuestion);
    EXPECT_EQ(no.icon, QMessageBox::Warning);
    // The prompt answerer queued above has not fired, so the empty caption shows that no prompt
    // followed No.
    EXPECT_TRUE(promptTitle.isEmpty()) << "No ends before the name is asked";

    ModalBoxAnswerer yes(QMessageBox::Yes);
    // No new prompt answerer is queued here. The one still polling from before cancels the name
    // prompt that follows Yes, after noting the text it proposed.
    ASSERT_TRUE(frame->Router().Execute(command::MergeFiles));
    EXPECT_TRUE(yes.seen);
    EXPECT_EQ(promptText, QStringLiteral("b")) << "Yes goes on to the name";
}

TEST_F(SplitMergeWidgetTest, BothCommandsAreInTheActionsMenuAndFollowTheSelection) {
    QMenu* actions = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == QStringLiteral("Actio&ns")) actions = action->menu();
    ASSERT_NE(actions, nullptr);
    QAction* split = frame->Router().Action(command::SplitFile);
    QAction* merge = frame->Router().Action(command::MergeFiles);
    EXPECT_TRUE(actions->actions().contains(split));
    EXPECT_TRUE(actions->actions().contains(merge));
    EXPECT_EQ(split->text(), QStringLiteral("&Split file"));
    EXPECT_EQ(merge->text(), QStringLiteral("&Merge files"));
    EXPECT_EQ(split->statusTip(), QStringLiteral("Split the selected file into smaller chunks"));

    WriteFileBytes(folder + "/x", "x");
    // No selection disables both commands and one file enables both. A file plus a folder keeps
    // Merge, since folders are left out, but disables Split.
    Select({});
    EXPECT_FALSE(Enabled(command::SplitFile));
    EXPECT_FALSE(Enabled(command::MergeFiles));
    Select({"x"});
    EXPECT_TRUE(Enabled(command::SplitFile));
    EXPECT_TRUE(Enabled(command::MergeFiles));
    Select({"x", "sub"});
    EXPECT_FALSE(Enabled(command::SplitFile));
    EXPECT_TRUE(Enabled(command::MergeFiles));
    // On the virtual "computer:" location neither command is enabled, even with its first row
    // selected when there is one.
    ASSERT_TRUE(Logic().OpenTypedLocation("computer:"));
    if (Logic().List().Count() > 0) Logic().List().SetSelected(0, true);
    EXPECT_FALSE(Enabled(command::SplitFile));
    EXPECT_FALSE(Enabled(command::MergeFiles));
}

}  // namespace
