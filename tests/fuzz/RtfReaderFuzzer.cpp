// The rich-text reader of the viewer: any bytes as an RTF document.
#include "FuzzInput.h"
#include "editor/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorvane::RtfReader::Read(fuzzing::AsText(data, size));
    return 0;
}
