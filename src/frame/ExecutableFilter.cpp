/*
 * Limits the rows of a file-system model to folders and executable files.
 */
#include "frame/ExecutableFilter.h"

#include <QFileSystemModel>

namespace quorvane {

bool ExecutableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    // With any other source model, every row passes.
    if (!files) return true;
    QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    return info.isDir() || (info.isFile() && info.isExecutable());
}

}  // namespace quorvane
