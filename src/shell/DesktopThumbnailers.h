#pragma once
// The thumbnailers installed on this desktop (thumbnailers/*.thumbnailer in the
// XDG data folders): programs that write a PNG of a file of their MIME types,
// run without a shell, with a time limit, into a private temporary folder.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "shell/ImageFileDecoder.h"

namespace quorvane {

struct Thumbnailer {
    std::string file;                    // the .thumbnailer file
    std::vector<std::string> words;      // its Exec line split into words
    std::vector<std::string> mimeTypes;
};

class DesktopThumbnailers {
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{10000};

    // Reads the installed thumbnailers; the first of a file name in the data folders wins,
    // and one whose TryExec or program is not found is left out.
    explicit DesktopThumbnailers(std::chrono::milliseconds limit = kDefaultLimit);

    // The [Thumbnailer Entry] of text; nullopt when its Exec line names no program.
    static std::optional<Thumbnailer> Parse(const std::string& text, const std::string& file);
    // The Exec words with %i (input path), %o (output path), %s (size), %u (URI) and %% replaced.
    static std::vector<std::string> Arguments(const Thumbnailer& thumbnailer, const std::string& input,
                                              const std::string& output, int size, const std::string& uri);
    // Runs argv with no input or output; true when it ended with status 0 within limit.
    // A program still running at the limit is killed with its process group.
    static bool RunWithin(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

    // The thumbnailer of the MIME type or of one of its ancestors.
    const Thumbnailer* For(const std::string& mimeType) const;
    // A picture of the file at most size × size made by its thumbnailer (NotAnImage when none fits).
    DecodedImage Make(const std::string& path, const std::string& uri, int size) const;
    const std::vector<Thumbnailer>& All() const { return thumbnailers_; }

private:
    std::vector<Thumbnailer> thumbnailers_;
    std::chrono::milliseconds limit_;
};

}  // namespace quorvane
