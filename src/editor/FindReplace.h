#pragma once
// The find and replace commands of an editor view: Find, Repeat Find, Find
// selection and Replace, over the view's find routine and the shared
// find and replace histories.
#include <functional>
#include <string>

namespace quorvane {

class EditorView;
class FindDialog;
class ReplaceDialog;
class CommandTable;

class FindReplace {
public:
    explicit FindReplace(EditorView& view) : view_(view) {}

    void AddCommands(CommandTable& commands);

    void Find();
    void RepeatFind();
    void FindSelection();
    void Replace();

    // Tests get at a dialog before it runs (it runs modally otherwise).
    static void SetFindDialogHook(std::function<void(FindDialog&)> hook);
    static void SetReplaceDialogHook(std::function<void(ReplaceDialog&)> hook);

private:
    EditorView& view_;
};

}  // namespace quorvane
