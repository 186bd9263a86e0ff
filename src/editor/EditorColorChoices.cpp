/*
 * Maps stored colours to the colour dialog's list indices and back, with index 0 and -1 as Auto,
 * and checks a foreground and background pair.
 */
#include "editor/EditorColorChoices.h"

namespace quorvane {

int ColorChoiceIndex(int storedColor) {
    for (std::size_t i = 0; i < kEditorColorChoices.size(); ++i) {
        // Negative values, Auto among them, never match an entry.
        if (static_cast<std::uint32_t>(storedColor) == kEditorColorChoices[i] && storedColor >= 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int ColorOfChoice(int index) {
    if (index < 1 || index > static_cast<int>(kEditorColorChoices.size())) return kAutoColor;
    return static_cast<int>(kEditorColorChoices[static_cast<std::size_t>(index - 1)]);
}

bool ColorPairAcceptable(int foreground, int background) {
    return foreground != background || foreground == kAutoColor;
}

}  // namespace quorvane
