// The product menu in the real main window: each help text opens in the
// viewer from the help folder, the manual goes to the browser or asks, the
// web commands report a failure, and the About box shows the build.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "frame/AboutDialog.h"
#include "frame/HelpFiles.h"
#include "frame/ProgramCommands.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

class ProgramCommandsTest : public testing_support::FrameTestBench {
protected:
    // Both panes show the same empty folder. The help commands look in programFolder, and the
    // opener is replaced by one that records each target and reports openerSucceeds to the
    // callback.
    void SetUp() override {
        programFolder = testing_support::CurrentTestRoot() + "/bin";
        std::filesystem::create_directories(programFolder);
        std::string folder = testing_support::CurrentTestRoot() + "/files";
        std::filesystem::create_directories(folder);
        OpenFrame(folder, folder);
        ASSERT_TRUE(ShowActive());
        frame->Program().SetProgramFolder(programFolder);
        frame->Program().SetOpener([this](const std::string& target, std::function<void(bool)> done) {
            opened.push_back(target);
            done(openerSucceeds);
        });
    }
    void TearDown() override {
        // Help viewers opened by one test are closed, and their close events processed, before the
        // base teardown, so the next test's window list starts empty.
        for (EditorFrame* editor : EditorWindows::Instance().OpenWindows()) editor->close();
        QApplication::processEvents();
        FrameTestBench::TearDown();
    }
    void Run(int id) {
        // Processing events after Execute lets queued work run before the checks, such as opener
        // callbacks and window updates.
        frame->Router().Execute(id);
        QApplication::processEvents();
    }
    // Presses a button of the next message box, keeping its text.
    void AnswerNext(QMessageBox::StandardButton button) {
        // The zero-delay timer fires inside the modal box's own event loop, because Execute blocks
        // while the box is open. It therefore has to be queued before the command runs.
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text().toStdString();
            box->button(button)->click();
        });
    }

    std::string programFolder;
    std::vector<std::string> opened;
    bool openerSucceeds = true;
    std::string question;
};

}  // namespace

TEST_F(ProgramCommandsTest, HelpTextsOpenInTheViewerFromTheHelpFolders) {
    struct Case {
        int id;
        const char* file;
        bool inShared;
    } cases[] = {{command::HelpKeyboard, kKeyboardHelp, false}, {command::HelpNewest, kNewestHelp, true},
                 {command::HelpFeatures, kFeaturesHelp, false}, {command::HelpFaq, kFaqHelp, true},
                 {command::HelpLicence, kLicenceHelp, false}};
    // The shared folder is taken relative to the program folder. The cases alternate between the
    // two locations, so both lookups are exercised.
    std::string shared = programFolder + "/../share/quorvane/help";
    std::filesystem::create_directories(shared);
    for (const Case& each : cases)
        std::ofstream((each.inShared ? shared : programFolder) + "/" + each.file) << "text of " << each.file << "\n";
    for (const Case& each : cases) {
        Run(each.id);
        std::vector<EditorFrame*> windows = EditorWindows::Instance().OpenWindows();
        ASSERT_FALSE(windows.empty()) << each.file;
        // The most recently opened viewer is the last entry of the window list.
        EditorDoc& document = windows.back()->View().Document();
        EXPECT_EQ(document.Path(), (each.inShared ? shared : programFolder) + "/" + each.file);
        EXPECT_TRUE(document.IsReadOnly()) << "help texts open in the viewer";
    }
}

TEST_F(ProgramCommandsTest, TheManualOpensInTheBrowserOrAsks) {
    // No manual file exists yet, so the command asks first. Answering No opens nothing.
    AnswerNext(QMessageBox::No);
    Run(command::HelpFile);
    EXPECT_EQ(question, kHelpFileMissingQuestion);
    EXPECT_TRUE(opened.empty()) << "No does nothing";

    AnswerNext(QMessageBox::Yes);
    Run(command::HelpFile);
    QApplication::processEvents();
    EXPECT_EQ(opened, std::vector<std::string>{kWebsiteAddress}) << "Yes goes to the web site";

    opened.clear();
    // Once the manual sits beside the program, it is handed to the opener directly without a
    // question.
    std::ofstream(programFolder + "/" + kHelpFile) << "<html></html>";
    Run(command::HelpFile);
    EXPECT_EQ(opened, std::vector<std::string>{programFolder + "/" + kHelpFile});
}

TEST_F(ProgramCommandsTest, WebCommandsSayWhenNothingConnects) {
    Run(command::HelpForum);
    EXPECT_EQ(opened, std::vector<std::string>{kForumAddress});
    // After a successful open, the status bar carries no "Unable" message.
    EXPECT_TRUE(frame->StatusBar().MessageText().isEmpty() ||
                !frame->StatusBar().MessageText().startsWith(QStringLiteral("Unable")));
    openerSucceeds = false;
    // With the opener reporting failure, the status bar names the address that could not be
    // reached.
    Run(command::HelpWebsite);
    EXPECT_EQ(frame->StatusBar().MessageText().toStdString(), std::string("Unable to connect to ") + kWebsiteAddress);
}

TEST_F(ProgramCommandsTest, AboutShowsTheBuildAndABoldHeading) {
    struct Case {
        const char* version;
        const char* shown;
    } cases[] = {{"1, 2, 3, 4", "Product Build: 1.2.3.4"}, {"", "Product Build: [unknown]"}, {"0.1.0", "Product Build: 0.1.0"}};
    // The application version is process-wide, so it is saved here and restored after the cases.
    QString kept = QCoreApplication::applicationVersion();
    for (const Case& each : cases) {
        QCoreApplication::setApplicationVersion(QString::fromUtf8(each.version));
        std::string build;
        int weight = 0;
        // The lambda captures locals by reference. They are read only after Run returns, which
        // happens after the dialog has been accepted.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            build = about->BuildText()->text().toStdString();
            weight = about->Heading()->font().weight();
            about->accept();
        });
        Run(command::HelpAbout);
        EXPECT_EQ(build, each.shown);
        EXPECT_EQ(weight, QFont::Bold);
    }
    QCoreApplication::setApplicationVersion(kept);
}
