#pragma once
// The listing file that printable listings are written to and opened from
// in the editor: "QuorvaneDirListing" in the temporary folder, its path
// fixed on first use, created or truncated on each use and deleted at exit.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr const char* kListingFileName = "QuorvaneDirListing";
inline constexpr const char* kListingFailedMessage = "I'm afraid this computer won't cooperate.";

// Replaces the listing file's contents with text. The path on success;
// nullopt when it could not be created or written (the old contents may
// be lost then). Anything but a regular file at the path is refused, so a
// fifo put there never blocks.
std::optional<std::string> WriteListingFile(std::string_view text);
// The same for any file of a fixed name in the temporary folder (the batch script's).
std::optional<std::string> WriteTemporaryFile(const std::string& name, std::string_view text);

}  // namespace quorvane
