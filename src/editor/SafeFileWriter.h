#pragma once
// Writes a whole file so that a failure never loses the old contents: the
// bytes go to a temporary file in the same folder, which then replaces the
// file by rename, keeping the file's owner, group, extended attributes, ACL
// and mode. Where a rename would break the file's hard links, the folder
// takes no new file, or the replacement could not keep the owner, the file
// is rewritten in place, and only after the free space was found
// sufficient. A file the user may not write is refused, as writing it in
// place would be. A symbolic link is saved through to its target (created
// when missing) and stays a link.
#include <string>
#include <string_view>

namespace quorvane {

enum class SaveMethod { ReplaceByRename, InPlace };

struct FileSaveResult {
    bool ok = false;
    SaveMethod method = SaveMethod::ReplaceByRename;
    int error = 0;  // errno of the failing call
    std::string failedStep;  // what was being done when it failed
};

class SafeFileWriter {
public:
    static FileSaveResult Write(const std::string& path, std::string_view bytes);
    // The method for an existing file with linkCount links, when the folder
    // could (or could not) take a temporary file.
    static SaveMethod ChooseMethod(unsigned long linkCount, bool folderTakesNewFile);

private:
    static FileSaveResult WriteExisting(int fd, const std::string& path, std::string_view bytes);
    // existingFd: the replaced file open for writing, or -1 for a new file.
    static FileSaveResult WriteByRename(const std::string& path, std::string_view bytes, int existingFd);
    static FileSaveResult WriteInPlace(int fd, std::string_view bytes);
};

// Reads a whole regular file as bytes; false with errno's value, or
// kNotRegularFile (shell/RegularFile.h), in error.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error);

}  // namespace quorvane
