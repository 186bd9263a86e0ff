#pragma once
// The byte forms of a list of files on the clipboard and in drags, as the
// other file managers of this desktop write and read them: text/uri-list
// (file URIs, every byte outside the unreserved set percent-encoded, so names
// that are not UTF-8 survive), x-special/gnome-copied-files (first line "copy"
// or "cut"), application/x-kde-cutselection ("1" for cut) and text/plain.
// The preferred drop effect keeps the numbers copy 1, move 2, link 4.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/FileOperationTypes.h"

namespace quorvane {

struct FileListFormats {
    static constexpr const char* kUriList = "text/uri-list";
    static constexpr const char* kGnomeCopiedFiles = "x-special/gnome-copied-files";
    static constexpr const char* kKdeCutSelection = "application/x-kde-cutselection";
    static constexpr const char* kPlainText = "text/plain";

    static constexpr int kEffectCopy = 1;
    static constexpr int kEffectMove = 2;
    static constexpr int kEffectLink = 4;
    // What Clipboard Cut and Copy offer: move or link, copy or link.
    static constexpr int kCutEffect = kEffectMove | kEffectLink;
    static constexpr int kCopyEffect = kEffectCopy | kEffectLink;

    // "file:///a/b%20c" for "/a/b c"; paths must be absolute.
    static std::string PathToUri(std::string_view path);
    // The path of a local file URI; nullopt for other schemes, remote hosts or bad escapes.
    static std::optional<std::string> UriToPath(std::string_view uri);

    // One URI per line, each ended by CR LF.
    static std::string EncodeUriList(const std::vector<std::string>& paths);
    // The local paths of the list; comments and other URIs are left out.
    static std::vector<std::string> DecodeUriList(std::string_view bytes);

    static std::string EncodeGnomeCopiedFiles(const std::vector<std::string>& paths, bool cut);
    // The preferred effect (move for "cut", copy for "copy") and the paths; nullopt when malformed.
    static std::optional<std::pair<int, std::vector<std::string>>> DecodeGnomeCopiedFiles(std::string_view bytes);

    static std::string EncodeKdeCutSelection(bool cut) { return cut ? "1" : "0"; }
    // The full paths, one a line.
    static std::string EncodePlainText(const std::vector<std::string>& paths);

    // The operation a paste of this preferred effect performs: none means copy;
    // any value but link alone loses its link bit, and copy|move counts as copy.
    static int OperationFromPreferredEffect(int preferredEffect);
    // The transfer of one effect bit; none for no bit or several.
    static constexpr std::optional<Transfer> TransferOf(int effect) {
        if (effect == kEffectCopy || effect == kEffectMove || effect == kEffectLink) return static_cast<Transfer>(effect);
        return std::nullopt;
    }
};

}  // namespace quorvane
