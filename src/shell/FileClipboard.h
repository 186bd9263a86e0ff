#pragma once
// Lists of files on the desktop clipboard and in drags, in every format the
// other file managers read (FileListFormats), and back. Remembers the paths
// of this program's last cut while the clipboard still holds it, so that
// their entries can be shown ghosted.
#include <set>
#include <string>
#include <vector>

class QMimeData;

namespace quorvane {

struct FileListData {
    std::vector<std::string> paths;
    int preferredEffect = 0;  // 0 when the data names none
    bool hasOtherData = false;  // formats other than a file list (text, images, ...)
};

class FileClipboard {
public:
    // A new mime data object with the paths in every format; cut marks them for moving.
    static QMimeData* MakeMimeData(const std::vector<std::string>& paths, bool cut);
    static FileListData Read(const QMimeData* data);

    // Puts the paths on the clipboard (and the selection of cut ones in CutPaths).
    static void Put(const std::vector<std::string>& paths, bool cut);
    static FileListData ReadClipboard();
    // After a cut-and-paste moved the items.
    static void Empty();

    // The paths of this program's cut still on the clipboard.
    static const std::set<std::string>& CutPaths();
    static bool IsCut(const std::string& path) { return CutPaths().count(path) != 0; }
};

}  // namespace quorvane
