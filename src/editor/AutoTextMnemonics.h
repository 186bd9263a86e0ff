#pragma once
// The floating "mnemonics" window of an editor window: the ten AutoText
// slots in a list that fills it; Enter or a double click inserts the chosen
// block into the editor and gives the focus back to it. Its rectangle is kept
// in "Autotext Memo".
#include <QWidget>
#include <functional>

#include "editor/AutoTextBlocks.h"

class QListWidget;

namespace quorvane {

class SettingsStore;
class UserPort;

inline constexpr const char* kAutoTextMemoSection = "Autotext Memo";

class AutoTextMnemonics : public QWidget {
    Q_OBJECT
public:
    using ChooseBlock = std::function<void(int number)>;

    // saveRect: whether the rectangle is written when the window goes.
    AutoTextMnemonics(QWidget* editorWindow, const AutoTextBlocks& blocks, UserPort& port, SettingsStore& store,
                       std::function<bool()> saveRect, ChooseBlock choose);
    ~AutoTextMnemonics() override;

    void Refill();
    QListWidget* List() const { return list_; }
    // Posts the selected block to the editor; beeps when none is selected.
    void ChooseSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreRect();

    const AutoTextBlocks& blocks_;
    UserPort& port_;
    SettingsStore& store_;
    std::function<bool()> saveRect_;
    ChooseBlock choose_;
    QListWidget* list_;
};

}  // namespace quorvane
