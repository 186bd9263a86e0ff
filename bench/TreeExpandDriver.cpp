// Expands one folder in the tree bar's tree control on the offscreen
// platform, the way a click on its expander does (the branch read, its nodes
// inserted, the view laid out down to the last row), and prints the number of
// rows. With --time it also prints the seconds the expansion alone took.
// Used side by side with `find DIR -maxdepth 1 -type d` by bench/tree_expand.sh.
//   tree_expand_driver FOLDER [--time]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/FolderTreeModel.h"
#include "frame/FolderTreeView.h"
#include "shell/ShellNamespace.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--time]\n", argv[0]);
        return 2;
    }
    bool reportTime = argc > 2 && std::strcmp(argv[2], "--time") == 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    auto shellNamespace = quorvane::ShellNamespace::CreateDefault();
    quorvane::FolderTreeModel model(*shellNamespace, [] { return quorvane::FolderTree::Options{}; });
    quorvane::FolderTreeView::Handlers handlers;
    handlers.options = [] { return 3; };
    handlers.delay = [] { return 1500; };
    quorvane::FolderTreeView view(model, handlers);
    view.resize(300, 600);
    view.show();
    quorvane::FolderTreeNode* node = model.Tree().Locate(argv[1]);
    if (!node) {
        std::fprintf(stderr, "cannot reach %s in the tree\n", argv[1]);
        return 1;
    }
    QModelIndex index = model.IndexOf(node);
    view.RevealIndex(index);
    QElapsedTimer timer;
    timer.start();
    view.expand(index);
    // The expansion is complete once the view has laid out the branch and can show its last row.
    view.scrollTo(model.index(model.rowCount(index) - 1, 0, index));
    application.processEvents();
    double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::printf("%d\n", model.rowCount(index));
    if (reportTime) std::printf("expansion: %.3f s\n", seconds);
    return 0;
}
