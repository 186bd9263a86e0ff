#pragma once
// Compares file extensions the way the user's language orders words,
// ignoring letter case (but not accents). The POSIX locale, whose rules tell
// case apart, uses the language-neutral rules instead.
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace quorvane {

class ExtensionCollator {
public:
    // locale: an ICU locale id; empty = the user's locale.
    explicit ExtensionCollator(const std::string& locale = "");
    ~ExtensionCollator();
    ExtensionCollator(const ExtensionCollator&) = delete;
    ExtensionCollator& operator=(const ExtensionCollator&) = delete;

    // One collator per thread for the user's locale, made on first use.
    static ExtensionCollator& ForThisThread();

    // Negative, zero or positive. UTF-8 input; ill-formed bytes count as U+FFFD.
    int Compare(std::string_view a, std::string_view b) const;
    // A key whose byte order (memcmp, shorter first) is the order of Compare.
    std::string Key(std::string_view text) const;

private:
    UCollator* collator_ = nullptr;  // null when ICU has no collator: bytes decide
};

// The text after the last "." of a name; empty when it has none.
std::string_view ExtensionOf(std::string_view name);

}  // namespace quorvane
