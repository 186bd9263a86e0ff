#pragma once
// "trash:": the items of every trash directory of this user (TrashDirectory),
// read-only. An item's location is "trash:" followed by the full path of its
// file in files/ ("trash:/home/u/.local/share/Trash/files/a.txt"), which
// TrashDirectory::EntryAt turns back into the entry. The folder is browsable
// without being file system, so it is a ShellExtensionFolder whose items
// carry their own size and times.
#include <functional>
#include <optional>
#include <vector>

#include "shell/Namespace.h"
#include "shell/TrashDirectory.h"

namespace quorvane {

class TrashFolderProvider : public NamespaceProvider {
public:
    static constexpr const char* kLocation = "trash:";
    using TrashSource = std::function<std::vector<TrashDirectory>()>;

    explicit TrashFolderProvider(TrashSource trashes = &TrashDirectory::All) : trashes_(std::move(trashes)) {}

    // "trash:" and the locations of its items (which bind to nothing: they are not folders to open).
    bool Handles(const std::string& location) const override;
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

    static std::string LocationOf(const TrashEntry& entry);
    // The path in files/ an item location names; nullopt for anything else.
    static std::optional<std::string> FilePathOf(const std::string& location);

private:
    TrashSource trashes_;
};

}  // namespace quorvane
