/*
 * Turns a listing-line format into a list of pieces. Each piece holds the literal text before it
 * and, for the first three, one "%s" field with its alignment, width and optional precision; a
 * final piece carries the trailing text. Parse builds the pieces, FromSetting falls back to the
 * default when the setting is rejected, and Apply fills the three fields in order.
 */
#include "fileops/ListingFormat.h"

namespace quorvane {

namespace {

// Reads a decimal number at format[at]; nullopt past kMaxFieldWidth.
std::optional<std::size_t> ReadNumber(std::string_view format, std::size_t& at) {
    std::size_t value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        value = value * 10 + static_cast<std::size_t>(format[at++] - '0');
        if (value > ListingFormat::kMaxFieldWidth) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ListingFormat> ListingFormat::Parse(std::string_view format) {
    ListingFormat parsed;
    Piece piece;
    int fields = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        char c = format[at++];
        if (c != '%') {
            piece.literal += c;
            continue;
        }
        if (at < format.size() && format[at] == '%') {
            piece.literal += '%';
            ++at;
            continue;
        }
        // Any number of '-' flags is accepted; several mean the same as one.
        while (at < format.size() && format[at] == '-') {
            piece.leftAlign = true;
            ++at;
        }
        std::optional<std::size_t> width = ReadNumber(format, at);
        if (!width) return std::nullopt;
        piece.width = *width;
        if (at < format.size() && format[at] == '.') {
            piece.precision = ReadNumber(format, ++at);
            if (!piece.precision) return std::nullopt;
        }
        // Any other conversion letter, or a '%' at the very end of the text, rejects the whole
        // format.
        if (at >= format.size() || format[at] != 's') return std::nullopt;
        ++at;
        piece.field = true;
        parsed.pieces_.push_back(std::move(piece));
        // Resetting clears the moved-from text and the flags, so the next piece starts blank.
        piece = Piece{};
        ++fields;
    }
    // Exactly three fields keeps Apply's three values in step with the field pieces.
    if (fields != 3) return std::nullopt;
    parsed.pieces_.push_back(std::move(piece));
    return parsed;
}

ListingFormat ListingFormat::FromSetting(std::string_view setting) {
    if (std::optional<ListingFormat> parsed = Parse(setting)) return *parsed;
    return *Parse(kDefaultListingFormat);
}

std::string ListingFormat::Apply(const std::string& first, const std::string& second, const std::string& third) const {
    const std::string* values[] = {&first, &second, &third};
    std::string out;
    int next = 0;
    for (const Piece& piece : pieces_) {
        out += piece.literal;
        if (!piece.field) continue;
        std::string_view value = *values[next++];
        if (piece.precision && value.size() > *piece.precision) value = value.substr(0, *piece.precision);
        // Precision is applied before padding. With the default "%-25s", "abc" is followed by 22
        // spaces.
        std::string pad(value.size() < piece.width ? piece.width - value.size() : 0, ' ');
        if (piece.leftAlign)
            out.append(value).append(pad);
        else
            out.append(pad).append(value);
    }
    return out;
}

}  // namespace quorvane
