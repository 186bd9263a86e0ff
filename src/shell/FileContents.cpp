/*
 * Reads a whole file through ReadRegularFile, following a final symbolic link, and turns any
 * nonzero result into nullopt.
 */
#include "shell/FileContents.h"

#include "shell/RegularFile.h"

namespace quorvane {

std::optional<std::string> ReadFileContents(const std::string& path, std::size_t limit) {
    std::string contents;
    if (ReadRegularFile(path, FinalLink::Follow, limit, contents) != 0) return std::nullopt;
    return contents;
}

}  // namespace quorvane
