#pragma once
// The thumbnail bar's rules without a window: the stored size limit, which
// focused items get a preview, where a preview is drawn, which text "Copy
// preview" answers, and which worker results are still wanted.
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

class SettingsStore;

inline constexpr int kDefaultMaxFileSizeThumb = 1000000;
inline constexpr int kThumbTimerMs = 300;

// Reads nMaxFileSizeThumb; a value below 100 becomes 1000000, and the value is
// written back at once whatever bSaveSettings says. (A negative value, which
// would refuse every file, counts as below 100 too.)
int LoadMaxFileSizeThumb(SettingsStore& store);

// What the bar knows of the focused item when it asks for its preview.
struct PreviewCandidate {
    bool exists = false;
    bool isFolder = false;
    bool fileSystem = false;  // a file-system item, or an item of a file-system folder
    std::uint64_t size = 0;
};

// A limit of 0 means no limit.
bool PreviewQualifies(const PreviewCandidate& item, std::uint64_t limit);

struct PreviewPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An image larger than the client area in either direction is scaled to fit,
// keeping its aspect ratio; a smaller one keeps its size; either is centred.
PreviewPlacement PlacePreview(int imageWidth, int imageHeight, int clientWidth, int clientHeight);

// The text of "Copy preview" when it cannot copy; nullopt when it copies.
std::optional<std::string> CopyPreviewRefusal(bool thumbnailsAvailable, bool barVisible, bool hasPreview);
inline constexpr const char* kPreviewCopiedText = "Preview image placed in the clipboard";

// The current request among the workers' results: each request gets a new
// number, and only the result of the newest one that was not forgotten counts.
class PreviewRequests {
public:
    std::uint64_t Start() { return current_ = ++last_; }
    void Forget() { current_ = 0; }
    bool IsCurrent(std::uint64_t request) const { return request != 0 && request == current_; }

private:
    std::uint64_t last_ = 0;
    std::uint64_t current_ = 0;
};

}  // namespace quorvane
