// The View and Edit commands of the pane widget (F3 and F4, also with Ctrl).
#include <QGuiApplication>

#include "editor/EditorWindows.h"
#include "fileops/ViewEditLauncher.h"
#include "ui/CommandIds.h"
#include "panes/PaneView.h"

namespace quorvane {

namespace {

std::string ItemFilePath(PaneItem& item) {
    PaneFolder* folder = item.folder;
    if (folder && folder->Kind() == FolderKind::FileSystemFolder) {
        const std::string& base = folder->Path();
        return base.empty() || base.back() == '/' ? base + item.name : base + "/" + item.name;
    }
    // A virtual item views through its temporary copy, when one was made.
    return item.extras ? item.extras->tempFile : std::string();
}

void RunViewEdit(Pane& pane, bool viewFlag) {
    bool ctrlHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    ViewEditLauncher::Run(pane, viewFlag, ItemFilePath, [ctrlHeld](const std::string& path, bool view) {
        OpenInEditor(path, view, ctrlHeld);
    });
}

}  // namespace

void PaneView::BuildViewEditCommands() {
    commands_.Add({command::ViewFile, QStringLiteral("&View\tF3"),
                   {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F3)}, QStringLiteral("View file as text"),
                   [this](const CommandContext&) { RunViewEdit(*pane_, true); }});
    commands_.Add({command::EditFile, QStringLiteral("&Edit\tF4"),
                   {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)}, QStringLiteral("Edit file as text"),
                   [this](const CommandContext&) { RunViewEdit(*pane_, false); }});
}

}  // namespace quorvane
