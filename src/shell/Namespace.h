#pragma once
// The namespace: binds a location text to a folder and enumerates its items.
// Locations are paths for file-system folders, and "desktop:", "computer:",
// "network:", "trash:" for the virtual folders.
#include <functional>
#include <optional>
#include <string>

#include "shell/ShellItem.h"

namespace quorvane {

enum class EnumerateResult { Failed = 0, Complete = 1, SomeInaccessible = 2 };

class Namespace {
public:
    virtual ~Namespace() = default;
    // nullopt when the location does not name a folder that can be opened.
    virtual std::optional<ShellFolder> Bind(const std::string& location) = 0;
    // Hands each item to sink, in the namespace's own order.
    virtual EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                      const std::function<void(ShellItem&&)>& sink) = 0;
};

// One provider per location scheme; the composite picks by the location.
class NamespaceProvider : public Namespace {
public:
    virtual bool Handles(const std::string& location) const = 0;
};

}  // namespace quorvane
