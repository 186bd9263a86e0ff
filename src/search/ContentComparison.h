#pragma once
// Compares two files of the same size byte by byte through two fixed
// 32 KB buffers, stopping at the first block that differs. The cancel check
// is asked after every block.
#include "search/TextScan.h"

#include <cstdint>

namespace quorvane {

enum class ContentVerdict { Same, Differs, ReadError, Cancelled };

// Reads size bytes of each source. A source that ends early or fails is a
// ReadError (the file changed or the device failed under the comparison).
ContentVerdict CompareContents(ByteSource& first, ByteSource& second, std::uint64_t size, const CancelCheck& cancelled);

}  // namespace quorvane
