// The desktop's "show in folder" requests over a private session bus: a real
// dbus-daemon, the service on one connection and the asking program on another.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "WhenDialogShows.h"
#include "fileops/PropertiesDialog.h"
#include "frame/DesktopRequests.h"
#include "panes/Pane.h"
#include "panes/PaneView.h"
#include "shell/FileListFormats.h"
#include "shell/FileManagerBusService.h"
#include "PrivateBus.h"

using namespace quorvane;
using testing_support::WriteFileBytes;

namespace {

using testing_support::PrivateBus;

class DesktopRequestsTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // Without a dbus-daemon the fixture cannot build its bus connections, so the test is
        // skipped rather than failed.
        if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
        root = testing_support::CurrentTestRoot();
        // The shown folder gets three files, one of them with a name that is not valid UTF-8, so
        // that ShowItems has several items to select in one folder; start holds one file that
        // ShowItems later names from a different folder.
        WriteFileBytes(root + "/start/a.txt", "a");
        WriteFileBytes(root + "/shown/first.txt", "1");
        WriteFileBytes(root + "/shown/second \xff name.txt", "2");
        WriteFileBytes(root + "/shown/third.txt", "3");
        // Nothing is written into other, so it is made here as an empty folder; it serves only as
        // a second target for ShowFolders.
        std::filesystem::create_directories(root + "/other");
        // Both panes open on start, so any pane that later shows shown or other was moved there by
        // a bus request.
        OpenFrame(root + "/start", root + "/start");
        ASSERT_TRUE(ShowActive());
        // The construction order matters: the requests act on the frame, the service is built on
        // the requests, and Register must succeed before the client calls, or the service name
        // would have no owner to answer.
        requests = std::make_unique<DesktopRequests>(*frame);
        service = std::make_unique<FileManagerBusService>(*requests, bus.Connect(QStringLiteral("service")));
        ASSERT_TRUE(service->Register());
        client = std::make_unique<QDBusConnection>(bus.Connect(QStringLiteral("client")));
    }
    // Objects are released in the reverse order of their use: the service first, then the requests
    // it was built on, then the bench's frame that the requests act on.
    void TearDown() override {
        service.reset();
        requests.reset();
        FrameTestBench::TearDown();
    }

    // Calls a method the way another program does, and waits for its answer and what it set going.
    bool Call(const char* method, const std::vector<std::string>& paths) {
        // Paths are turned into URIs as a desktop would send them, so every call also exercises
        // the service's URI decoding, percent-encoding included.
        QStringList uris;
        for (const std::string& path : paths) uris << QString::fromStdString(FileListFormats::PathToUri(path));
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(FileManagerBusService::kServiceName),
                                                              QString::fromLatin1(FileManagerBusService::kObjectPath),
                                                              QStringLiteral("org.freedesktop.FileManager1"),
                                                              QString::fromLatin1(method));
        // The interface's methods take a list of URIs followed by a startup id string; the id is
        // sent empty.
        message << uris << QString();
        // The call is sent asynchronously and awaited with qWaitFor, which keeps the event loop
        // turning so the service, living in this same process, can receive it and reply.
        QDBusPendingCallWatcher watcher(client->asyncCall(message, 5000));
        if (!QTest::qWaitFor([&] { return watcher.isFinished(); }, 5000)) return false;
        // A further 20 ms of event processing lets work queued by the handler run before the test
        // looks at the panes.
        QTest::qWait(20);
        // Returns false on a timeout and on an error reply alike.
        return !watcher.isError();
    }
    std::string Folder(int index) { return Pane(index).Logic().DirectoryPath(); }

    // Declared first, so the bus is destroyed last, after the client connection that was made from
    // it.
    PrivateBus bus;
    std::string root;
    std::unique_ptr<DesktopRequests> requests;
    std::unique_ptr<FileManagerBusService> service;
    // Held by pointer because the client connection can only be made in SetUp, after the check
    // that the bus is running.
    std::unique_ptr<QDBusConnection> client;
};

TEST_F(DesktopRequestsTest, ShowFoldersOpensTheFirstInTheActivePaneAndTheSecondInTheOther) {
    // One folder, given with a trailing slash, moves only the active pane, and it arrives there
    // without the slash; pane 1 stays on start.
    ASSERT_TRUE(Call("ShowFolders", {root + "/shown/"}));
    EXPECT_EQ(Folder(0), root + "/shown");
    EXPECT_EQ(Folder(1), root + "/start");

    // With two folders the first goes to the active pane and the second to the other pane.
    ASSERT_TRUE(Call("ShowFolders", {root + "/other", root + "/shown"}));
    EXPECT_EQ(Folder(0), root + "/other");
    EXPECT_EQ(Folder(1), root + "/shown");
}

TEST_F(DesktopRequestsTest, ShowItemsSelectsTheItemsOfTheFirstItemsFolderAndFocusesTheFirst) {
    // A name that is not UTF-8 travels percent-encoded and arrives byte-exact.
    const std::string odd = "second \xff name.txt";
    // The third item lies in start, not in the first item's folder, so it must not end up in the
    // selection checked below.
    ASSERT_TRUE(Call("ShowItems", {root + "/shown/" + odd, root + "/shown/third.txt", root + "/start/a.txt"}));
    EXPECT_EQ(Folder(0), root + "/shown");
    // Focus goes to the first URI of the request.
    EXPECT_EQ(Focused(0), odd);
    std::vector<std::string> selected;
    // Copied into a vector so the comparison does not depend on the container type
    // SelectedItemPaths returns.
    for (const std::string& path : Pane(0).Logic().SelectedItemPaths()) selected.push_back(path);
    EXPECT_EQ(selected, (std::vector<std::string>{root + "/shown/" + odd, root + "/shown/third.txt"}));
}

TEST_F(DesktopRequestsTest, ShowItemPropertiesAnswersAtOnceAndOpensTheDialogOnTheItem) {
    bool shown = false;
    // The handler closes the dialog at once so no modal loop is left running; the flag records
    // that the dialog appeared at all.
    WhenDialogShows<PropertiesDialog>([&](PropertiesDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    // Call has already returned before the dialog is awaited below, so a call that only answered
    // after the dialog closed would not pass this way.
    ASSERT_TRUE(Call("ShowItemProperties", {root + "/shown/first.txt"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
    // The item is also focused in the active pane.
    EXPECT_EQ(Focused(0), "first.txt");
}

TEST_F(DesktopRequestsTest, ASecondProgramFindsTheNameTakenAndOtherUrisAreLeftOut) {
    // A second requests and service pair on its own connection: the fixture's service already owns
    // the bus name, so Register returns false.
    DesktopRequests second(*frame);
    FileManagerBusService other(second, bus.Connect(QStringLiteral("second")));
    EXPECT_FALSE(other.Register());

    EXPECT_EQ(FileManagerBusService::LocalPaths({QStringLiteral("http://example.com/x"), QStringLiteral("file:///a%20b"),
                                                 QStringLiteral("file://remote/x"), QStringLiteral("/plain/path")}),
              (std::vector<std::string>{"/a b", "/plain/path"}));
    // Nothing that is a local file: the panes stay.
    ASSERT_TRUE(Call("ShowFolders", {}));
    // An empty list still gives a successful reply, and pane 0 is left on start.
    EXPECT_EQ(Folder(0), root + "/start");
}

}  // namespace
