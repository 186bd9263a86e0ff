#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "ModalBoxAnswerer.h"
#include "FileOperationTestSupport.h"
#include "TemporaryHome.h"
#include "fileops/FileOperationDialog.h"
#include "fileops/SelectDestinationDialog.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

class SelectDestinationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing_support::CurrentTestRoot();
        MakeFolder(root_ + "/src");
        MakeFolder(root_ + "/dst");
    }
    std::unique_ptr<SelectDestinationDialog> Make(bool isMove, const std::string& target) {
        TargetRequest request{isMove, root_ + "/src", target};
        // The location parser's part is tested with the pane; here an existing absolute folder will do.
        return std::make_unique<SelectDestinationDialog>(
            nullptr, request, history_, 15, ask_, [](const std::string& text) {
                std::error_code error;
                std::string path = std::filesystem::path(text).lexically_normal().string();
                if (path.size() > 1 && path.back() == '/') path.pop_back();
                return text[0] == '/' && std::filesystem::is_directory(path, error) ? std::optional<std::string>(path)
                                                                                    : std::nullopt;
            });
    }
    std::string root_;
    HistoryList history_;
    bool ask_ = true;
};

TEST_F(SelectDestinationDialogTest, ShowsTheRequestAndAcceptsATrimmedTarget) {
    auto dialog = Make(true, root_ + "/dst");
    EXPECT_EQ(dialog->windowTitle(), "Select destination folder");
    EXPECT_EQ(dialog->OkButton()->text(), "&Move");
    EXPECT_EQ(dialog->TargetCombo()->currentText().toStdString(), root_ + "/dst");
    EXPECT_EQ(dialog->TargetCombo()->lineEdit()->maxLength(), 260);
    EXPECT_TRUE(dialog->ConfirmationBox()->isChecked());
    dialog->TargetCombo()->setEditText(QString::fromStdString("  " + root_ + "/dst  "));
    dialog->ConfirmationBox()->setChecked(false);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->TargetFolder(), root_ + "/dst");
    EXPECT_EQ(ask_, 0);
    EXPECT_EQ(history_.MostRecent().value_or(""), root_ + "/dst");
    EXPECT_EQ(Make(false, "")->OkButton()->text(), "&Copy");
}

TEST_F(SelectDestinationDialogTest, EveryFailedCheckWarnsAndKeepsTheDialogOpen) {
    struct Case {
        std::string typed;
        const char* message;
    } cases[] = {
        {" ", TargetFolderCheck::kEmpty},
        {"no/such/folder", TargetFolderCheck::kInvalid},
        {root_ + "/src/", TargetFolderCheck::kSameForMove},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        auto dialog = Make(true, "");
        dialog->show();
        dialog->TargetCombo()->setEditText(QString::fromStdString(test.typed));
        ModalBoxAnswerer answerer;
        dialog->accept();
        EXPECT_TRUE(answerer.seen);
        EXPECT_EQ(answerer.text.toStdString(), test.message);
        EXPECT_EQ(answerer.icon, QMessageBox::Warning);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(history_.Empty());
        EXPECT_EQ(ask_, 1);
    }
}

TEST(FileOperationDialogTest, QuestionsCrossToThisThreadAndTheJobWaitsForThem) {
    std::string root = testing_support::CurrentTestRoot();
    MakeFolder(root + "/src");
    MakeFolder(root + "/dst");
    WriteBytes(root + "/src/a", "new");
    WriteBytes(root + "/dst/a", "old");
    FileOperationDialog runner(nullptr);
    FileOperationRequest request;
    request.sources = {root + "/src/a"};
    request.targetFolder = root + "/dst";
    ModalBoxAnswerer answerer(QMessageBox::Yes);
    FileOperationResult result = runner.Run(request);
    EXPECT_TRUE(answerer.seen);
    EXPECT_EQ(answerer.title, "Confirm file replace");
    EXPECT_TRUE(answerer.buttons.testFlag(QMessageBox::YesToAll));
    EXPECT_TRUE(answerer.buttons.testFlag(QMessageBox::NoToAll));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(ReadBytes(root + "/dst/a"), "new");
}

// A question asked before the progress window's delay has passed still takes a click made after it:
// the progress window shows first and the question is its own.
TEST(FileOperationDialogTest, QuestionsTakeClicksAfterTheProgressWindowShows) {
    struct Case {
        const char* what;
        QMessageBox::StandardButton button;
        const char* buttonText;
        std::size_t failed;
        const char* arrived;
    } cases[] = {
        {"overwrite question", QMessageBox::Yes, "", 0, "new"},
        {"error box", QMessageBox::NoButton, "&Skip", 1, "old"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string root = testing_support::CurrentTestRoot() + "/" + test.what;
        MakeFolder(root);
        MakeFolder(root + "/src");
        MakeFolder(root + "/dst");
        if (test.failed == 0) {
            WriteBytes(root + "/src/a", "new");
        } else {
            MakeFolder(root + "/src/a");  // a folder onto a file: refused with Skip or Cancel
        }
        WriteBytes(root + "/dst/a", "old");
        FileOperationDialog runner(nullptr);
        runner.SetShowDelay(200);
        FileOperationRequest request;
        request.sources = {root + "/src/a"};
        request.targetFolder = root + "/dst";
        ModalBoxAnswerer answerer(test.button);
        answerer.ChooseButton(test.buttonText);
        answerer.ClickWithMouseAfter(600);
        FileOperationResult result = runner.Run(request);
        EXPECT_TRUE(answerer.seen);
        EXPECT_FALSE(answerer.stuck) << "the click did not reach the question";
        EXPECT_EQ(answerer.parentClass, "QProgressDialog");
        EXPECT_TRUE(answerer.parentVisible);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.failed, test.failed);
        EXPECT_EQ(ReadBytes(root + "/dst/a"), test.arrived);
    }
}

// A copy of root/src/long into root/dst of source (a path below root): a long file
// (sparse: its bytes cost no disk until copied), so that the job outlasts the show delay.
FileOperationRequest LongCopy(const std::string& root, const std::string& source) {
    MakeFolder(root + "/src");
    MakeFolder(root + "/dst");
    int descriptor = ::open((root + "/src/long").c_str(), O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(::ftruncate(descriptor, off_t(2) << 30), 0);
    ::close(descriptor);
    FileOperationRequest request;
    request.sources = {root + source};
    request.targetFolder = root + "/dst";
    return request;
}

TEST(FileOperationDialogTest, TheProgressDialogShowsLateAndItsCancelStopsTheJob) {
    std::string root = testing_support::CurrentTestRoot();
    FileOperationRequest request = LongCopy(root, "/src");
    FileOperationDialog runner(nullptr);
    runner.SetShowDelay(1);
    bool sawDialog = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            sawDialog = true;
            EXPECT_EQ(dialog->windowTitle(), "Copying...");
            if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
        }
    });
    poll.start(5);
    FileOperationResult result = runner.Run(request);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(NamesIn(root + "/dst/src"), std::vector<std::string>{});  // the partial copy is gone
}

// One large file moves the bar as its bytes go, and the window tells the total.
TEST(FileOperationDialogTest, TheBarCountsTheBytesOfALargeFile) {
    FileOperationRequest request = LongCopy(testing_support::CurrentTestRoot(), "/src/long");
    FileOperationDialog runner(nullptr);
    runner.SetShowDelay(1);
    int partValue = 0;
    QString label;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (dialog->value() > 0 && dialog->value() < dialog->maximum()) {
            partValue = dialog->value();
            label = dialog->labelText();
        }
        if (partValue > 0 || waited.elapsed() > 10000) {
            if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
        }
    });
    poll.start(5);
    FileOperationResult result = runner.Run(request);
    EXPECT_GT(partValue, 0) << "the bar did not move while the file was copied";
    EXPECT_TRUE(label.startsWith("long\n")) << label.toStdString();
    EXPECT_TRUE(label.contains(" of 2 GB")) << label.toStdString();
    EXPECT_TRUE(result.cancelled);
}

}  // namespace
}  // namespace quorvane
