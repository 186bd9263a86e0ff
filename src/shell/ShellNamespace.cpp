/*
 * Builds the default list of namespace providers and routes each location to the first one, in
 * insertion order, whose Handles accepts it. Bind and Enumerate both go through that lookup; when
 * nothing matches they give nullopt and Failed.
 */
#include "shell/ShellNamespace.h"

#include "shell/ArchiveFolderProvider.h"
#include "shell/ComputerFolderProvider.h"
#include "shell/DesktopFolderProvider.h"
#include "shell/FileSystemFolderProvider.h"
#include "shell/NetworkFolderProvider.h"
#include "shell/RemovableVolumeProvider.h"
#include "shell/RemovableVolumes.h"
#include "shell/TrashFolderProvider.h"

namespace quorvane {

std::unique_ptr<ShellNamespace> ShellNamespace::CreateDefault() {
    return CreateDefault(std::make_shared<RemovableVolumes>());
}

std::unique_ptr<ShellNamespace> ShellNamespace::CreateDefault(std::shared_ptr<RemovableVolumes> volumes) {
    auto shellNamespace = std::make_unique<ShellNamespace>();
    // Archives first: a path through an archive file is no file-system path.
    shellNamespace->AddProvider(std::make_unique<ArchiveFolderProvider>());
    shellNamespace->AddProvider(std::make_unique<FileSystemFolderProvider>());
    shellNamespace->AddProvider(std::make_unique<DesktopFolderProvider>());
    // The computer folder and the volume provider share one RemovableVolumes. The computer folder
    // lists unmounted volumes each time the lambda runs, and the volume provider mounts one when
    // it is bound.
    shellNamespace->AddProvider(std::make_unique<ComputerFolderProvider>(
        &Mounts::Drives, [volumes] { return volumes->Unmounted(); }));
    shellNamespace->AddProvider(std::make_unique<RemovableVolumeProvider>(volumes));
    shellNamespace->AddProvider(std::make_unique<NetworkFolderProvider>());
    shellNamespace->AddProvider(std::make_unique<TrashFolderProvider>());
    return shellNamespace;
}

NamespaceProvider* ShellNamespace::ProviderFor(const std::string& location) const {
    // The first match wins, so a location that two providers accept goes to the one added earlier.
    for (const auto& provider : providers_)
        if (provider->Handles(location)) return provider.get();
    return nullptr;
}

std::optional<ShellFolder> ShellNamespace::Bind(const std::string& location) {
    NamespaceProvider* provider = ProviderFor(location);
    return provider ? provider->Bind(location) : std::nullopt;
}

EnumerateResult ShellNamespace::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                          const std::function<void(ShellItem&&)>& sink) {
    // The provider is looked up again from the folder's location, not remembered from Bind.
    NamespaceProvider* provider = ProviderFor(folder.location);
    return provider ? provider->Enumerate(folder, enumFlags, sink) : EnumerateResult::Failed;
}

}  // namespace quorvane
