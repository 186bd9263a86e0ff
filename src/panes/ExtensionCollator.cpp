/*
 * Wraps an ICU collator set to secondary strength, so extensions compare with case ignored but
 * accents counted, and turns text into sort keys that memcmp orders the same way. When no collator
 * could be opened, Compare and Key both fall back to plain byte order, so the two stay consistent.
 * ForThisThread gives each thread its own instance for the user's locale, built on first use.
 */
#include "panes/ExtensionCollator.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <vector>

namespace quorvane {
namespace {

bool IsPosixLocale(const char* locale) {
    const std::string_view name(locale ? locale : "");
    // A null or empty name, "c", "C", and names starting with "en_US_POSIX" or "posix" all count
    // as POSIX.
    return name.empty() || name == "c" || name == "C" || name.starts_with("en_US_POSIX") || name.starts_with("posix");
}

std::u16string ToUtf16(std::string_view text) {
    // UTF-8 never needs more UTF-16 units than it has bytes, so one unit per byte plus a slot for
    // the terminator is enough.
    std::u16string wide(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    // On failure the result is empty, so Key then yields the key of empty text.
    if (U_FAILURE(status)) return {};
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

}  // namespace

ExtensionCollator::ExtensionCollator(const std::string& locale) {
    const char* wanted = locale.empty() ? uloc_getDefault() : locale.c_str();
    if (IsPosixLocale(wanted)) wanted = "";  // root rules
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(wanted, &status);
    // The handle is closed and left null, which selects the byte-order fallback in Compare and
    // Key.
    if (U_FAILURE(status)) {
        ucol_close(collator_);
        collator_ = nullptr;
        return;
    }
    ucol_setStrength(collator_, UCOL_SECONDARY);
}

ExtensionCollator::~ExtensionCollator() { ucol_close(collator_); }

ExtensionCollator& ExtensionCollator::ForThisThread() {
    thread_local ExtensionCollator collator;
    return collator;
}

int ExtensionCollator::Compare(std::string_view a, std::string_view b) const {
    if (!collator_) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string ExtensionCollator::Key(std::string_view text) const {
    if (!collator_) return std::string(text);
    const std::u16string wide = ToUtf16(text);
    std::vector<uint8_t> key(wide.size() * 4 + 16);
    for (;;) {
        const int32_t needed = ucol_getSortKey(collator_, wide.data(), static_cast<int32_t>(wide.size()), key.data(),
                                               static_cast<int32_t>(key.size()));
        // The return value is the full key length including its NUL; a value larger than the
        // buffer means the buffer is grown to that size and the key is built again.
        if (needed <= static_cast<int32_t>(key.size())) {
            // The key ends with a NUL byte; without it memcmp order is the collation order.
            const std::size_t length = needed > 0 ? static_cast<std::size_t>(needed - 1) : 0;
            return std::string(reinterpret_cast<const char*>(key.data()), length);
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

std::string_view ExtensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace quorvane
