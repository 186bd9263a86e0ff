// The window rectangle and character format settings: a rectangle text, then
// "name=value" lines of a character format section, separated by a NUL byte.
#include <climits>

#include "FuzzInput.h"
#include "MemorySettingsStore.h"
#include "core/SettingEncodings.h"

using namespace quorvane;

namespace {

// Whatever rectangle the text parses to must survive writing to a store and reading back
// unchanged.
void CheckWindowRect(const std::string& text) {
    WindowRect rect = ParseWindowRect(text);
    fuzzing::MemorySettingsStore store;
    WriteWindowRect(store, "Window", rect);
    FUZZ_CHECK(ReadWindowRect(store, "Window") == rect);
    // Walks the text with ReadDecimalInt, skipping one byte where it fails; each step must move
    // forward and stay within the text, which also guarantees the loop ends.
    for (std::size_t position = 0; position < text.size();) {
        std::size_t before = position;
        if (!ReadDecimalInt(text, position)) position = before + 1;
        FUZZ_CHECK(position > before && position <= text.size());
    }
    // With a minimum of 100 by 50, any geometry made must be at least that large and its right and
    // bottom edges must not pass INT_MAX.
    if (std::optional<WindowGeometry> geometry = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom, 100, 50)) {
        FUZZ_CHECK(geometry->width >= 100 && geometry->height >= 50);
        FUZZ_CHECK(static_cast<long long>(geometry->x) + geometry->width <= INT_MAX);
        FUZZ_CHECK(static_cast<long long>(geometry->y) + geometry->height <= INT_MAX);
    }
}

void CheckCharFormat(const std::string& lines) {
    fuzzing::MemorySettingsStore store;
    // Splits on '\n'; the last line has no newline, so find gives npos and min turns it into the
    // text's end. The name is what precedes the first '=' and the value keeps any later '=', while
    // lines without '=' are skipped.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::string line = lines.substr(start, end - start);
        std::size_t equals = line.find('=');
        if (equals != std::string::npos) store.WriteSettingString("Font", line.substr(0, equals), line.substr(equals + 1));
        start = end + 1;
    }
    CharFormat fallback;
    fallback.faceName = "Monospace";
    CharFormat format = ReadCharFormatSetting(store, "Font", fallback);
    fuzzing::MemorySettingsStore copy;
    WriteCharFormatSetting(copy, "Font", format);
    // Compared only when height is nonzero.
    if (format.height != 0) FUZZ_CHECK(ReadCharFormatSetting(copy, "Font", fallback) == format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two pieces: the rectangle text before the first NUL, and the format lines after it, which
    // may still hold NUL bytes.
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 2);
    CheckWindowRect(pieces[0]);
    CheckCharFormat(pieces[1]);
    return 0;
}
