#pragma once
// "desktop:", the root of the namespace: Home, Computer, Trash and Network,
// then the entries of the desktop directory (UserDirectories::Desktop). The
// desktop is a SpecialFolder whose path is that directory; its items carry no
// size and no times.
#include "shell/Namespace.h"

namespace quorvane {

class DesktopFolderProvider : public NamespaceProvider {
public:
    static constexpr const char* kLocation = "desktop:";

    bool Handles(const std::string& location) const override { return location == kLocation; }
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;
};

}  // namespace quorvane
