#pragma once
// What a test needs around pane logic: the real settings store and namespace,
// a scripted user port, a fake host and the state both panes share.
#include <memory>

#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace testing_support {

struct PaneTestBench {
    quorvane::IniSettingsStore store{"Quorvane "};
    quorvane::GeneralSettings general;
    std::unique_ptr<quorvane::ShellNamespace> shellNamespace = quorvane::ShellNamespace::CreateDefault();
    ScriptedUserPort port;
    FakePaneHost host;
    quorvane::PaneShared shared;

    quorvane::PaneServices Services(quorvane::SaveChain* chain = nullptr) {
        return quorvane::PaneServices{*shellNamespace, port, store, general, host, shared, chain};
    }
    // A pane at index (0 first, 1 second), known to the host as such.
    std::unique_ptr<quorvane::Pane> MakePane(int index, quorvane::SaveChain* chain = nullptr) {
        auto pane = std::make_unique<quorvane::Pane>(index, Services(chain));
        (index == 0 ? host.first : host.second) = pane.get();
        return pane;
    }
};

}  // namespace testing_support
