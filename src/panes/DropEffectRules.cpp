/*
 * Works out a drop effect (copy 1, move 2, link 4, or 0 for none) and the route a drop takes.
 * Effect refuses impossible drops first, then honours the modifier keys, then falls back to a
 * preferred effect limited by the source's allowed mask.
 */
#include "panes/DropEffectRules.h"

#include "shell/CopyNames.h"

namespace quorvane {
namespace {

constexpr int kCopy = 1, kMove = 2, kLink = 4;

bool TargetInsideSources(const DropQuery& query) {
    for (const std::string& path : query.sourcePaths)
        if (CopyNames::IsWithin(query.targetFolder, path)) return true;
    return false;
}

bool AllFrom(const DropQuery& query, const std::string& folder) {
    for (const std::string& path : query.sourcePaths)
        if (CopyNames::ParentOf(path) != folder) return false;
    return !query.sourcePaths.empty();
}

}  // namespace

int DropEffectRules::Effect(const DropQuery& query) {
    if (!query.targetTakesFiles || query.sourcePaths.empty() || TargetInsideSources(query)) return 0;
    int wanted = 0;
    if ((query.ctrl && query.shift) || query.alt)
        wanted = kLink;
    else if (query.ctrl)
        wanted = kCopy;
    else if (query.shift)
        wanted = kMove;
    if (wanted) {
        // A Shift move into the folder the items already sit in gives 0.
        if (wanted == kMove && AllFrom(query, query.targetFolder)) return 0;
        return (query.allowed & wanted) ? wanted : 0;
    }
    bool sameFolder = AllFrom(query, query.targetFolder);
    int preferred = query.sameFileSystem ? kMove : kCopy;
    if (sameFolder) return 0;  // a plain drag back where the items are changes nothing
    // Example: across file systems with allowed 6, copy is tried twice and then move (2) is
    // returned.
    for (int effect : {preferred, kCopy, kMove, kLink})
        if (query.allowed & effect) return effect;
    return 0;
}

DropRoute DropEffectRules::Route(bool rightButton, bool hasFileList, bool overEntry, bool entryIsFolder) {
    if (!hasFileList) return DropRoute::Refuse;
    // An entry that is not a folder refuses the drop rather than passing it on to the pane's
    // folder.
    if (overEntry && !entryIsFolder) return DropRoute::Refuse;
    if (rightButton) return DropRoute::AskEffect;
    return overEntry ? DropRoute::IntoEntryFolder : DropRoute::IntoPaneFolder;
}

}  // namespace quorvane
