#pragma once
// What a pane's clipboard paste, context menu and drag and drop hand on to
// the file operations of the pane, which the frame attaches: items delivered
// into a folder, a template copied in as a new item. A pane without them
// refuses deliveries.
#include <optional>
#include <string>

#include "shell/FileClipboard.h"
#include "shell/FileOperationTypes.h"

namespace quorvane {

inline constexpr const char* kTransferFailed = "This computer won't comply with your demands";

class PaneTransferPort {
public:
    virtual ~PaneTransferPort() = default;

    // Copies, moves or links the items into folder (none: the pane shows no file-system
    // folder): by transfer, or without one by the data's preferred effect. A move from
    // the clipboard empties it afterwards. Failures are reported.
    virtual void DropInto(const std::string& folder, std::optional<Transfer> transfer, const FileListData& data,
                          bool fromClipboard) = 0;
    // "S&hell new": a copy of the template in the pane's folder, then renamed in place.
    virtual void NewFromTemplate(const std::string& templatePath) = 0;
};

}  // namespace quorvane
