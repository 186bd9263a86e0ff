#pragma once
// The line format of listings (szDirPrintFormat): a printf-like text taking
// three strings. The setting is user-supplied, so it is parsed and applied
// here rather than handed to a printf-style function: only "%s" fields with
// the '-' flag, a width and a precision (each at most kMaxFieldWidth) and
// "%%" are accepted, and exactly three fields.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr const char* kDefaultListingFormat = "%-25s %10s %s\r\n";

class ListingFormat {
public:
    static constexpr std::size_t kMaxFieldWidth = 1000;

    // nullopt for anything but exactly three valid string fields and literal text.
    static std::optional<ListingFormat> Parse(std::string_view format);
    // The setting when it is valid, else the default.
    static ListingFormat FromSetting(std::string_view setting);

    std::string Apply(const std::string& first, const std::string& second, const std::string& third) const;

private:
    struct Piece {
        std::string literal;  // text before the field (or the trailing text)
        bool field = false;
        bool leftAlign = false;
        std::size_t width = 0;
        std::optional<std::size_t> precision;
    };

    std::vector<Piece> pieces_;
};

}  // namespace quorvane
