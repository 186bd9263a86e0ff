#pragma once
// The find routine of the editor (Search: from the selection, forwards or
// backwards, once round the file when cyclic, with its status messages) for
// a file shown by the viewer, searched in streamed windows. A search over
// more than a few MiB shows progress in the window's status bar and stops on
// Esc, leaving the selection where it was.
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/EditorSettings.h"
#include "core/UserPort.h"

namespace quorvane {

class FileTextModel;

inline constexpr const char* kSearchingText = "Searching... (ESC to abort)";

struct ByteRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool Empty() const { return start == end; }
    bool operator==(const ByteRange&) const = default;
};

class FileFinder {
public:
    // Searches longer than this show progress and poll Esc.
    static constexpr std::uint64_t kProgressFrom = std::uint64_t{16} << 20;

    FileFinder(FileTextModel& model, UserPort& port, const EditorSettings& settings)
        : model_(model), port_(port), settings_(settings) {}

    // The match to select, or nullopt (not found or stopped by Esc).
    std::optional<ByteRange> Search(std::string_view text, ByteRange selection, bool report);
    // Whether the last Search was stopped by Esc.
    bool WasStopped() const { return stopped_; }

private:
    std::optional<ByteRange> InRange(std::string_view text, std::uint64_t start, std::uint64_t end);

    FileTextModel& model_;
    UserPort& port_;
    const EditorSettings& settings_;
    bool stopped_ = false;
};

}  // namespace quorvane
