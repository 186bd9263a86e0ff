#pragma once
// The checks of the Select destination folder dialog's OK: the typed target
// trimmed, resolved to a folder, and for a move different from the source.
// A failed check names the message to show; a passed one the folder path.
#include <functional>
#include <optional>
#include <string>

namespace quorvane {

class Pane;

struct TargetCheck {
    std::optional<std::string> message;  // the warning to show; none when the target is good
    std::string folder;                  // the resolved folder path when good
};

class TargetFolderCheck {
public:
    static constexpr const char* kEmpty = "The target folder field should not be empty.";
    static constexpr const char* kInvalid = "The specified target folder is invalid.";
    static constexpr const char* kSameForMove = "Target folder must be different from Source in Move command";

    // resolveFolder: a typed text to the full path of an existing folder, or none.
    using Resolver = std::function<std::optional<std::string>(const std::string& text)>;

    static TargetCheck Check(const std::string& typed, bool isMove, const std::string& sourceFolder,
                             const Resolver& resolveFolder);

    // A typed target read as the address bar reads a location (relative to the pane's
    // file-system folder, "~", "C:" and "C:/...", virtual locations): the parsing path of
    // the folder it names (the desktop's directory, "computer:", ...); none for anything else.
    static std::optional<std::string> ResolveFolder(Pane& pane, const std::string& text);
    static std::string Trimmed(const std::string& text);
};

}  // namespace quorvane
