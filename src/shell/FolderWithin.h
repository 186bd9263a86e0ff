#pragma once
// Whether a folder is another folder or lies below it, asked of the folders
// themselves (device and inode, going up by ".."), not of their path texts, so
// that a way in through a symbolic link or a bind mount counts too.
#include <sys/stat.h>

#include <string>

namespace quorvane {

// true when the folder at path is the folder of outerStatus or lies below it.
bool FolderLiesWithin(const std::string& path, const struct stat& outerStatus);

}  // namespace quorvane
