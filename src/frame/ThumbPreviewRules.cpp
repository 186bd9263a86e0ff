/*
 * Holds the thumbnail bar's pure rules: the size limit loaded from settings, whether a focused
 * item gets a preview, the fitted and centred rectangle, and the refusal text of Copy preview.
 */
#include "frame/ThumbPreviewRules.h"

#include "core/SettingsStore.h"
#include "frame/FrameSettings.h"

namespace quorvane {

int LoadMaxFileSizeThumb(SettingsStore& store) {
    int limit = store.ReadSettingInt(kMainFrameSection, "nMaxFileSizeThumb", kDefaultMaxFileSizeThumb);
    if (limit < 100) limit = kDefaultMaxFileSizeThumb;
    store.WriteSettingInt(kMainFrameSection, "nMaxFileSizeThumb", limit);
    return limit;
}

bool PreviewQualifies(const PreviewCandidate& item, std::uint64_t limit) {
    // Empty files are refused along with folders and non-file-system items. With the default limit
    // a 1000001-byte file fails and one of exactly 1000000 bytes passes.
    if (!item.exists || item.isFolder || !item.fileSystem || item.size == 0) return false;
    return limit == 0 || item.size <= limit;
}

PreviewPlacement PlacePreview(int imageWidth, int imageHeight, int clientWidth, int clientHeight) {
    PreviewPlacement placed{0, 0, imageWidth, imageHeight};
    if (imageHeight > 0 && (imageWidth > clientWidth || imageHeight > clientHeight)) {
        double ratio = double(imageWidth) / double(imageHeight);
        // Compares the width the image would need at full client height with the client width. A
        // 400x100 image in a 200x200 client has ratio 4, and 4*200 = 800 > 200, so it becomes
        // 200x50 placed at (0, 75).
        if (ratio * clientHeight > clientWidth) {
            placed.width = clientWidth;
            placed.height = int(clientWidth / ratio);
        } else {
            placed.height = clientHeight;
            placed.width = int(ratio * clientHeight);
        }
    }
    placed.x = (clientWidth - placed.width) / 2;
    placed.y = (clientHeight - placed.height) / 2;
    return placed;
}

std::optional<std::string> CopyPreviewRefusal(bool thumbnailsAvailable, bool barVisible, bool hasPreview) {
    if (!thumbnailsAvailable) return "This OS doesn't seem to support thumbnails";
    if (!barVisible) return "Please select the thumbnail bar from View | Toolbars menu";
    if (!hasPreview) return "This item doesn't have a preview";
    return std::nullopt;
}

}  // namespace quorvane
