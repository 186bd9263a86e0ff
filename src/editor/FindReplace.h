#pragma once
// The find and replace commands of an editor view: Find, Repeat Find, Find
// selection and Replace, over the view's find routine and the shared
// find and replace histories.
#include <functional>
#include <string>

namespace quorvane {

class CEditorView;
class CFindDialog;
class CReplaceDialog;
class CommandTable;

class CFindReplace {
public:
    explicit CFindReplace(CEditorView& view) : view_(view) {}

    void AddCommands(CommandTable& commands);

    void Find();
    void RepeatFind();
    void FindSelection();
    void Replace();

    // Tests get at a dialog before it runs (it runs modally otherwise).
    static void SetFindDialogHook(std::function<void(CFindDialog&)> hook);
    static void SetReplaceDialogHook(std::function<void(CReplaceDialog&)> hook);

private:
    CEditorView& view_;
};

}  // namespace quorvane
