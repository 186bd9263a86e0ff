// A stored window layout: the first 156 bytes are the header, the rest the
// dock state; a short input is a header alone. Also the typed layout name.
#include "FuzzInput.h"
#include "MemorySettingsStore.h"
#include "frame/LayoutRecord.h"

using namespace quorvane;

// The header takes the first kHeaderSize bytes, or the whole input when it is shorter, and the
// dock bytes are whatever follows, so a short input gives an empty dock.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t headerSize = std::min(size, LayoutRecord::kHeaderSize);
    Bytes header(data, data + headerSize);
    Bytes dock(data + headerSize, data + size);

    std::uint32_t dockLength = 0;
    // DecodeHeader reports the dock state's length through dockLength; the zero start leaves a
    // known value when decoding fails.
    std::optional<LayoutRecord> decoded = LayoutRecord::DecodeHeader(header, &dockLength);
    if (decoded) {
        FUZZ_CHECK(decoded->name.size() <= LayoutRecord::kMaxNameCharacters);
    }
    // The round trip runs only for a declared length below kMaxDockStateSize, and the zeroed dock
    // state of that length lets EncodeHeader write the same length back, which the check on
    // againLength expects.
    if (decoded && dockLength < LayoutRecord::kMaxDockStateSize) {
        decoded->dockState.assign(dockLength, 0);  // the header tells the dock state's length
        std::uint32_t againLength = 0;
        std::optional<LayoutRecord> again = LayoutRecord::DecodeHeader(decoded->EncodeHeader(), &againLength);
        FUZZ_CHECK(again && again->name == decoded->name && again->placement == decoded->placement);
        FUZZ_CHECK(againLength == dockLength);
    }

    fuzzing::MemorySettingsStore store;
    // Load reads slot 2's header and dock state from the same section, so both are written under
    // SectionName(2); an empty dock is left unwritten, as a header alone would be stored.
    store.WriteSettingBinary(LayoutRecord::SectionName(2), "InfoHeader", header);
    if (!dock.empty()) store.WriteSettingBinary(LayoutRecord::SectionName(2), "DockState", dock);
    std::optional<LayoutRecord> loaded = LayoutRecord::Load(store, 2);
    if (loaded) {
        FUZZ_CHECK(loaded->dockState == dock && dock.size() < LayoutRecord::kMaxDockStateSize);
        fuzzing::MemorySettingsStore copy;
        // Saving into a fresh store under another slot must succeed and load back the same name
        // and dock bytes.
        FUZZ_CHECK(loaded->Save(copy, 1));
        std::optional<LayoutRecord> reloaded = LayoutRecord::Load(copy, 1);
        FUZZ_CHECK(reloaded && reloaded->name == loaded->name && reloaded->dockState == loaded->dockState);
    }
    // Called with a loaded record or with none, only to exercise both cases.
    LayoutMenuText(2, loaded);

    // The whole input as a typed name must come back cut to at most kMaxNameCharacters.
    std::string name = LayoutName(std::string(fuzzing::AsText(data, size)));
    FUZZ_CHECK(name.size() <= LayoutRecord::kMaxNameCharacters);
    return 0;
}
