#pragma once
// The exit-time save chain: bSaveSettings first; when it is 0 nothing else is
// written. Then the rest of GeneralSettings and each module's save operation,
// in the order of their ranks.
#include <functional>
#include <map>
#include <string>

#include "core/GeneralSettings.h"

namespace quorvane {

// Ranks fix the order of the modules' save operations.
enum class SaveRank : int {
    SelectionPatternHistory = 10,
    SelectDriveDialog = 20,
    TargetFolderHistory = 30,
    FindTextInFiles = 40,
    BatchTemplateHistory = 50,
    FolderData = 60,
    FindFilesCriteria = 70,
    FindResults = 75,
    Editor = 80,
};

class SaveChain {
public:
    using SaveOperation = std::function<void(SettingsStore&)>;

    // A module joins the chain once; joining again replaces its operation.
    void Join(SaveRank rank, SaveOperation operation) { operations_[static_cast<int>(rank)] = std::move(operation); }

    void SaveAllSettings(SettingsStore& store, const GeneralSettings& settings) const;

private:
    std::map<int, SaveOperation> operations_;
};

}  // namespace quorvane
