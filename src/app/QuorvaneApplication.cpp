#include "app/QuorvaneApplication.h"

#include "app/TemporaryFiles.h"
#include "frame/MainFrame.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {

QuorvaneApplication::QuorvaneApplication(const std::vector<std::string>& arguments)
    : commandLine_(CommandLine::Parse(arguments)),
      store_(std::make_unique<IniSettingsStore>(commandLine_.ProfileName())) {
    general_.Load(*store_);
    namespace_ = ShellNamespace::CreateDefault();
}

QuorvaneApplication::~QuorvaneApplication() = default;

SettingsStore& QuorvaneApplication::Store() { return *store_; }

void QuorvaneApplication::Start() {
    frame_ = std::make_unique<CMainFrame>(FrameServices{*namespace_, *store_, general_}, commandLine_.leftFolder,
                                          commandLine_.rightFolder);
    frame_->show();
}

void QuorvaneApplication::Finish() {
    if (frame_) {
        frame_->close();
        frame_.reset();  // the panes write their sections as they go
    }
    TemporaryFiles::Instance().DeleteAll();
    chain_.SaveAllSettings(*store_, general_);
}

}  // namespace quorvane
