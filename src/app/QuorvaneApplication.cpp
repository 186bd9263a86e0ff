/*
 * Runs the program's lifetime. Construction parses the arguments, opens the settings store named
 * by the profile and loads the general settings. Start builds and shows the main frame, then the
 * bus service that passes desktop requests to it. Finish releases these in reverse order, deletes
 * temporary files and saves the chain's settings.
 */
#include "app/QuorvaneApplication.h"

#include <QDateTime>
#include <QLocale>

#include "core/TemporaryFiles.h"
#include "panes/DisplayTexts.h"
#include "frame/DesktopRequests.h"
#include "frame/MainFrame.h"
#include "shell/FileManagerBusService.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {

// The store's initialiser reads commandLine_, so commandLine_ must be declared before store_.
QuorvaneApplication::QuorvaneApplication(const std::vector<std::string>& arguments)
    : commandLine_(CommandLine::Parse(arguments)),
      store_(std::make_unique<IniSettingsStore>(commandLine_.ProfileName())) {
    general_.Load(*store_);
    namespace_ = ShellNamespace::CreateDefault();
}

QuorvaneApplication::~QuorvaneApplication() = default;

SettingsStore& QuorvaneApplication::Store() { return *store_; }

void QuorvaneApplication::Start() {
    // Dates in the user's locale, numeric so that they fit the date column.
    QString dateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A format with month names is replaced by an all-digit year-month-day one.
    if (dateFormat.contains(QLatin1String("MMM"))) dateFormat = QStringLiteral("yyyy-MM-dd");
    SetDateTimeFormatter([dateFormat](std::time_t seconds) {
        QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds));
        return local.toString(dateFormat + QStringLiteral(" HH:mm:ss")).toStdString();
    });
    frame_ = std::make_unique<MainFrame>(FrameServices{*namespace_, *store_, general_, chain_}, commandLine_.leftFolder,
                                          commandLine_.rightFolder);
    frame_->show();
    desktopRequests_ = std::make_unique<DesktopRequests>(*frame_);
    busService_ = std::make_unique<FileManagerBusService>(*desktopRequests_, QDBusConnection::sessionBus());
    busService_->Register();  // without a bus, or with the name taken, the program runs as before
}

void QuorvaneApplication::Finish() {
    // The bus service and desktop requests are built on the frame, so they are released before it.
    busService_.reset();
    desktopRequests_.reset();
    if (frame_) {
        frame_->close();
        frame_.reset();  // the panes write their sections as they go
    }
    TemporaryFiles::Instance().DeleteAll();
    chain_.SaveAllSettings(*store_, general_);
}

}  // namespace quorvane
