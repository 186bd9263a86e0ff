#pragma once
// The "&AutoText" menu of the editor window: Define, Mnemonics and the ten
// blocks (Ctrl+0..9), with the menu texts of the defined blocks. The blocks
// themselves are process-wide, loaded and saved with the editor settings.
#include <QPointer>

#include "editor/AutoTextBlocks.h"
#include "editor/AutoTextMnemonics.h"
#include "editor/EditorModule.h"

namespace quorvane {

class EditorView;

// The blocks every editor window shares.
AutoTextBlocks& SharedAutoTextBlocks();
void LoadAutoTextBlocks(SettingsStore& store);
// Writes them only when they were loaded in this run.
void SaveAutoTextBlocks(SettingsStore& store);

class AutoTextModule : public EditorModule {
public:
    explicit AutoTextModule(EditorView& view) : view_(view) {}
    ~AutoTextModule() override;

    void AddCommands(CommandTable& commands) override;
    std::optional<std::string> MenuCaption(int commandId) const override;

    void InsertBlock(int number);
    void Define();
    void ToggleMnemonics();
    AutoTextMnemonics* Mnemonics() const { return mnemonics_; }

private:
    bool EditorMode() const;

    EditorView& view_;
    QPointer<AutoTextMnemonics> mnemonics_;
};

}  // namespace quorvane
