#pragma once
// The find routine's match test run over a viewed file's bytes in streamed
// windows, so that a search of any file needs a few MiB of memory. The text
// is put into the file's own form (encoding, line ends) once, and matches are
// found in the bytes: the same matches the control's search finds in the
// decoded text (case folding and word characters of the common scripts).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/TextControl.h"

namespace quorvane {

class FileTextModel;

// Told after every window; returning false stops the search (Esc).
class SearchFeedback {
public:
    virtual ~SearchFeedback() = default;
    virtual bool Continue(std::uint64_t done, std::uint64_t total) = 0;
};

struct FileMatch {
    std::int64_t offset = -1;  // -1: none
    std::uint64_t length = 0;  // bytes of the match
    bool stopped = false;      // the feedback stopped the search
    bool Found() const { return offset >= 0; }
};

class FileTextSearch {
public:
    static constexpr std::size_t kWindow = std::size_t{4} << 20;

    FileTextSearch(FileTextModel& model, std::string_view utf8, FindOptions options);

    // False when the text cannot occur in the file (empty, or characters its
    // 8-bit encoding has not).
    bool CanMatch() const { return !exact_.empty(); }
    // The first match lying within [start, end), or the last one.
    FileMatch First(std::uint64_t start, std::uint64_t end, SearchFeedback* feedback = nullptr);
    FileMatch Last(std::uint64_t start, std::uint64_t end, SearchFeedback* feedback = nullptr);

private:
    struct Window {
        std::uint64_t base = 0;  // file offset of bytes[0]
        std::string bytes;
    };
    void Load(Window& window, std::uint64_t from, std::uint64_t to);
    // Matches starting in [from, to) of the window, in order; stops at the
    // first unless all is set.
    std::int64_t Scan(const Window& window, std::uint64_t from, std::uint64_t to, bool last) const;
    bool MatchesAt(const Window& window, std::size_t at) const;
    bool IsWordAround(const Window& window, std::size_t at) const;

    FileTextModel& model_;
    FindOptions options_;
    bool utf8_ = true;
    std::string exact_;   // the text in the file's form
    std::string other_;   // the same with each character's other case
    std::vector<std::size_t> charStarts_;  // of exact_, with its size at the end
    // The byte of the text that windows are scanned for (in either case):
    // the one rarest in common text, so that few places need a full check.
    std::size_t pivot_ = 0;
};

}  // namespace quorvane
