/*
 * Finds the partner of one selected brace: MatchBrace trims the selection, looks its character up
 * in kBraceTable to choose the direction and the partner character, and passes the rest of the
 * text on that side to FindMatch. FindMatch alternates FindPartner and CountIn to keep a nesting
 * count until a partner closes the selected brace. BraceMatchMessage turns the two failure
 * outcomes into status text.
 */
#include "editor/BraceMatcher.h"

#include <algorithm>

namespace quorvane {
namespace {

// Openers take indices 0..3 and each closer sits exactly four places after its opener, so index +
// 4 or index - 4 gives the partner.
constexpr std::u16string_view kBraceTable = u"<{[(>}])";
constexpr std::size_t kNotFound = std::u16string_view::npos;

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x2028 ||
           c == 0x2029 || c == 0x00A0;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t CountIn(std::u16string_view text, std::size_t from, std::size_t to, char16_t c) {
    // An empty or reversed range counts nothing; the backward search asks for [found + 1, to),
    // which is empty when the partner lies just before to.
    if (from >= to) return 0;
    return static_cast<std::size_t>(std::count(text.begin() + from, text.begin() + to, c));
}

// The partner of the brace in [from, to): the nearest one after from going
// forward, the nearest one before to going backward.
std::size_t FindPartner(std::u16string_view text, std::size_t from, std::size_t to, char16_t partner,
                        bool forward) {
    // The loop in FindMatch keeps from below to, so the length to - from cannot wrap.
    const std::u16string_view range = text.substr(from, to - from);
    const std::size_t at = forward ? range.find(partner) : range.rfind(partner);
    return at == kNotFound ? kNotFound : from + at;
}

std::size_t FindMatch(std::u16string_view text, std::size_t from, std::size_t to, char16_t brace,
                      char16_t partner, bool forward) {
    // pending counts braces of the selected kind that are still open. For example, going forward
    // on "(a(b)c)" with the first brace selected, the ')' at 4 has one '(' before it, so pending
    // goes to 1 and then back to 0. The ')' at 6 has no '(' before it, so it is returned.
    std::size_t pending = 0;
    while (from < to) {
        const std::size_t found = FindPartner(text, from, to, partner, forward);
        if (found == kNotFound) return kNotFound;
        pending += forward ? CountIn(text, from, found, brace) : CountIn(text, found + 1, to, brace);
        if (pending == 0) return found;
        --pending;
        if (forward)
            from = found + 1;
        else
            to = found;
    }
    return kNotFound;
}

}  // namespace

BraceMatch MatchBrace(std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd,
                      bool extend) {
    selectionEnd = std::min(selectionEnd, text.size());
    selectionStart = std::min(selectionStart, selectionEnd);
    const std::u16string_view selected = Trimmed(text.substr(selectionStart, selectionEnd - selectionStart));
    // Only a selection that is exactly one character after trimming can be a brace; an empty or
    // longer selection fails.
    const std::size_t index = selected.size() == 1 ? kBraceTable.find(selected.front()) : kNotFound;
    if (index == kNotFound) return {BraceMatchOutcome::NoSingleBrace, selectionStart, selectionEnd};

    const bool forward = index < 4;
    const char16_t partner = kBraceTable[forward ? index + 4 : index - 4];
    const std::size_t match = forward ? FindMatch(text, selectionEnd, text.size(), selected.front(), partner, true)
                                      : FindMatch(text, 0, selectionStart, selected.front(), partner, false);
    if (match == kNotFound) return {BraceMatchOutcome::Unbalanced, selectionStart, selectionEnd};
    if (!extend) return {BraceMatchOutcome::Matched, match, match + 1};
    // With extend, the old selection edge on the far side is kept, including any white space that
    // was trimmed for the lookup.
    if (forward) return {BraceMatchOutcome::Matched, selectionStart, match + 1};
    return {BraceMatchOutcome::Matched, match, selectionEnd};
}

std::string BraceMatchMessage(BraceMatchOutcome outcome) {
    switch (outcome) {
        case BraceMatchOutcome::NoSingleBrace:
            return "No single brace character is selected.";
        case BraceMatchOutcome::Unbalanced:
            return "The matching brace cannot be found (unbalanced ?)";
        case BraceMatchOutcome::Matched:
            break;
    }
    return {};
}

}  // namespace quorvane
