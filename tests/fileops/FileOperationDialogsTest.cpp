#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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

TEST(FileOperationDialogTest, TheProgressDialogShowsLateAndItsCancelStopsTheJob) {
    std::string root = testing_support::CurrentTestRoot();
    MakeFolder(root + "/src");
    MakeFolder(root + "/dst");
    // A long file (sparse: its bytes cost no disk until copied), so that the job outlasts the show delay.
    int descriptor = ::open((root + "/src/long").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::ftruncate(descriptor, off_t(2) << 30), 0);
    ::close(descriptor);
    FileOperationDialog runner(nullptr);
    runner.SetShowDelay(1);
    FileOperationRequest request;
    request.sources = {root + "/src"};
    request.targetFolder = root + "/dst";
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

}  // namespace
}  // namespace quorvane
