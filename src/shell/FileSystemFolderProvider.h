#pragma once
// File-system folders: one directory scan with statx per entry, names kept
// byte-exact, the three file times (modified, birth, accessed).
#include "shell/Namespace.h"

namespace quorvane {

class FileSystemFolderProvider : public NamespaceProvider {
public:
    bool Handles(const std::string& location) const override { return !location.empty() && location[0] == '/'; }
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;
};

// A path without "." and ".." elements, repeated or trailing slashes.
std::string NormalizePath(const std::string& path);
// The folder holding path ("/" for top-level entries; empty for "/").
std::string ParentPath(const std::string& path);
// folder + "/" + name without doubling the slash of "/".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace quorvane
