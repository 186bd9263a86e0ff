#pragma once
// Pastes and drops of file lists into a folder: copy and move go through
// DropInto of the file-operation commands (the engine), a link makes
// symbolic links to the items in the target folder under the same bracket
// (OperationFolders, paused change reports, refresh with the arrived items
// selected). The caller empties the clipboard after a move from it.
#include <string>
#include <vector>

#include "fileops/FileTransfers.h"

namespace quorvane {

struct TransferData {
    std::vector<std::string> paths;  // full paths of the items
    int preferredEffect = 0;         // 0 when the data names none
};

class PaneTransfers {
public:
    static constexpr const char* kFailed = FileTransfers::kFailed;

    PaneTransfers(UserPort& port, const GeneralSettings& general, FileOperationRunner& runner)
        : port_(port), commands_(port, general, runner) {}

    // operation 0 takes the data's preferred effect (none = copy), else 1 copy, 2 move, 4 link.
    // Returns the operation performed, 0 on failure (reported with report set).
    int DropInto(Pane& active, Pane& inactive, const std::string& targetFolder, int operation, const TransferData& data,
                 bool report);

    // A link named after the item, else "Link to NAME", "Link to NAME (2)", ... Returns false on failure.
    static bool MakeLink(const std::string& itemPath, const std::string& targetFolder);

private:
    int Link(Pane& active, Pane& inactive, const std::string& targetFolder, const TransferData& data, bool report);

    UserPort& port_;
    FileTransfers commands_;
};

}  // namespace quorvane
