/*
 * Parses RTF in one pass into a list of formatted text runs. A Parser walks the bytes and hands
 * groups, control words and symbols, hex escapes and plain text to their handlers. Each group
 * saves a copy of the current GroupState on a stack and gets it back at its closing brace, so
 * formatting and hidden destinations end with their group. Every shown character goes through
 * Code, which starts a new run when the Look changes, while the font and colour tables are
 * collected on the side for RunOf and \cf to look up.
 */
#include "editor/RtfReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace quorvane {

namespace {

// Characters 0x80..0x9F of Windows-1252 (0 where the code page has none).
constexpr std::uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// Written for anything that is not a character, such as an out-of-range value or an unpaired
// surrogate.
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
// Deeper groups are read as part of the deepest kept one: each level keeps a
// copy of the reader's state, so a file of nothing but "{" must not cost more.
constexpr std::size_t kMaxGroupDepth = 1000;
// Font names are copied into every run of their font.
constexpr std::size_t kMaxFontNameLength = 256;
// \fs counts half-points; 1638 points is the largest size word processors offer.
constexpr int kMaxFontHalfPoints = 3276;

bool IsHighSurrogate(std::uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// Standard UTF-8. Example: 0xE9 is below 0x800 and becomes two bytes, 0xC0|3 = 0xC3 and 0x80|0x29
// = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code)) code = kReplacementCharacter;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Only bytes 0x80 to 0x9F with a nonzero table entry are mapped; every other byte, and the gaps,
// keep their own value as the code point.
std::uint32_t AnsiToUnicode(unsigned byte) {
    if (byte >= 0x80 && byte < 0xA0 && kCp1252High[byte - 0x80] != 0) return kCp1252High[byte - 0x80];
    return byte;
}

// The character format of a group; the font by its number, so that copying
// the state for a group copies no name.
struct Look {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int heightTwips = 0;
    int font = -1;  // none: the control's default face
    bool hasColor = false;
    Colorref color = 0;

    // The colour counts only while hasColor is set, so a stale colour left behind by \cf or \plain
    // starts no new run.
    bool operator==(const Look& other) const {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               heightTwips == other.heightTwips && font == other.font && hasColor == other.hasColor &&
               (!hasColor || color == other.color);
    }
};

struct GroupState {
    Look look;
    int tableFontIndex = -1;  // the font table entry being read
    int unicodeSkip = 1;
    bool skip = false;  // inside a destination that is not shown
    bool fontTable = false;
    bool colorTable = false;
};

class Parser {
public:
    explicit Parser(std::string_view rtf) : rtf_(rtf) {}

    // Raw line breaks are only layout and are dropped; breaks in the text come from \par and
    // similar words. At the end a waiting high surrogate is written as U+FFFD, and an empty last
    // run is removed.
    std::vector<TextRun> Run() {
        while (pos_ < rtf_.size()) {
            char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                BeginGroup();
            } else if (c == '}') {
                ++pos_;
                EndGroup();
            } else if (c == '\\') {
                ++pos_;
                ControlSymbolOrWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                Text(static_cast<unsigned char>(c));
            }
        }
        EndLoneSurrogate();
        Flush();
        return std::move(runs_);
    }

private:
    // The new group starts with a copy of its parent's state. Past kMaxGroupDepth only a count is
    // kept, and the deepest saved state goes on.
    void BeginGroup() {
        if (stack_.size() < kMaxGroupDepth)
            stack_.push_back(state_);
        else
            ++groupsBeyondLimit_;
    }

    // Closing braces first use up the count of groups opened past the limit, so each restoring
    // brace gets the state saved by its own opening brace; a stray brace at the outermost level
    // does nothing.
    void EndGroup() {
        // A font entry closed by its brace without a ';' still gets its name.
        if (state_.fontTable && !pendingFontName_.empty()) StoreFontName();
        if (groupsBeyondLimit_ > 0) {
            --groupsBeyondLimit_;
            return;
        }
        if (stack_.empty()) return;
        state_ = stack_.back();
        stack_.pop_back();
    }

    // Trailing ';' and spaces are trimmed. An entry with no \f number is dropped, and a later
    // entry with the same number replaces the earlier one.
    void StoreFontName() {
        std::string name = pendingFontName_;
        while (!name.empty() && (name.back() == ';' || name.back() == ' ')) name.pop_back();
        if (state_.tableFontIndex >= 0) fonts_[state_.tableFontIndex] = name;
        pendingFontName_.clear();
    }

    void ControlSymbolOrWord() {
        if (pos_ >= rtf_.size()) return;
        char c = rtf_[pos_];
        // A non-letter after the backslash is a control symbol of one character; a backslash at
        // the very end of the input does nothing.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            Symbol(c);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
        std::string word(rtf_.substr(start, pos_ - start));
        bool hasParameter = false;
        long parameter = 0;
        bool negative = false;
        // A '-' with no digits after it is consumed and leaves no parameter.
        if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
            hasParameter = true;
            // Later digits are still consumed but no longer added, so the value stays below 10^9
            // and the cast to int cannot overflow: \fs99999999999 reads 999999999.
            if (parameter < 100000000) parameter = parameter * 10 + (rtf_[pos_] - '0');
            ++pos_;
        }
        if (negative) parameter = -parameter;
        // One space after the word is its delimiter and is not text; a second space is text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
        Word(word, hasParameter, static_cast<int>(parameter));
    }

    void Symbol(char c) {
        switch (c) {
            case '\\': case '{': case '}': Text(static_cast<unsigned char>(c)); break;
            case '~': Code(0xA0); break;
            case '_': Code(0x2011); break;
            // \* marks an ignorable destination: the rest of this group is hidden until its brace
            // restores the saved state.
            case '*': state_.skip = true; break;
            case '\'': Hex(); break;
            case '\r': case '\n': Code('\n'); break;
            default: break;  // \- (optional hyphen) and unknown symbols show nothing
        }
    }

    void Hex() {
        // For \'e9 the digits give 14 * 16 + 9 = 233. If fewer than two bytes are left, or one is
        // not a hex digit, nothing more is consumed and the bytes are read as ordinary text.
        if (pos_ + 2 > rtf_.size()) return;
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char h = rtf_[pos_ + static_cast<std::size_t>(k)];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return;
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
        }
        pos_ += 2;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        Code(AnsiToUnicode(value));
    }

    void Word(const std::string& word, bool hasParameter, int parameter) {
        static const char* const kHidden[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                              "footer", "headerl", "headerr", "footerl", "footerr", "object",
                                              "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
                                              "generator", "themedata", "colorschememapping", "latentstyles",
                                              "datastore", "fldinst", "filetbl", "footnote"};
        // A listed destination hides its whole group; a new colour table discards the colours of
        // an earlier one.
        for (const char* hidden : kHidden) {
            if (word == hidden) {
                state_.skip = true;
                if (word == "fonttbl") state_.fontTable = true;
                if (word == "colortbl") {
                    state_.colorTable = true;
                    colors_.clear();
                    pendingColor_ = 0;
                }
                return;
            }
        }
        // A word without a number, or with a nonzero one, switches on: \b and \b1 set bold, \b0
        // clears it.
        bool on = !hasParameter || parameter != 0;
        if (state_.colorTable) return ColorTableWord(word, parameter);
        // Inside the font table only \f matters: it starts the entry that the following text
        // names.
        if (state_.fontTable) {
            if (word == "f") {
                state_.tableFontIndex = parameter;
                pendingFontName_.clear();
            }
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page") Code('\n');
        else if (word == "tab") Code('\t');
        else if (word == "emdash") Code(0x2014);
        else if (word == "endash") Code(0x2013);
        else if (word == "bullet") Code(0x2022);
        else if (word == "lquote") Code(0x2018);
        else if (word == "rquote") Code(0x2019);
        else if (word == "ldblquote") Code(0x201C);
        else if (word == "rdblquote") Code(0x201D);
        else if (word == "u") Unicode(parameter);
        else if (word == "uc") state_.unicodeSkip = parameter < 0 ? 0 : parameter;
        else SetFormat(word, hasParameter, parameter, on);
    }

    // Changes only the group's Look, so the change ends with the group; unknown words have no
    // effect.
    void SetFormat(const std::string& word, bool hasParameter, int parameter, bool on) {
        // Example: \fs24 gives 240 twips. Sizes are clamped to 0..3276 half-points first, so
        // \fs99999 gives 32760.
        Look& f = state_.look;
        if (word == "b") f.bold = on;
        else if (word == "i") f.italic = on;
        else if (word == "ul") f.underline = on;
        else if (word == "ulnone") f.underline = false;
        else if (word == "fs" && hasParameter) f.heightTwips = std::clamp(parameter, 0, kMaxFontHalfPoints) * 10;
        else if (word == "f" && hasParameter) f.font = parameter;
        else if (word == "cf") {
            // Entry 0 of the table is the automatic colour.
            f.hasColor = parameter > 0 && static_cast<std::size_t>(parameter) < colors_.size();
            // Only an index from 1 to the last table entry sets a colour; \cf0 and any other index
            // leave the text uncoloured.
            if (f.hasColor) f.color = colors_[static_cast<std::size_t>(parameter)];
        } else if (word == "plain") {
            // \plain returns to the default look: no emphasis, colour or size, and font -1.
            f.bold = f.italic = f.underline = f.hasColor = false;
            f.heightTwips = 0;
            f.font = -1;
        } else if (word == "pard") {
            // paragraph formatting only
        }
    }

    void ColorTableWord(const std::string& word, int parameter) {
        // Each component replaces one byte, with red lowest: \red255\green128\blue0 gives
        // 0x0080FF. Values are cut to their low byte, so \red256 gives 0.
        if (word == "red") pendingColor_ = (pendingColor_ & ~0xFFu) | (static_cast<unsigned>(parameter) & 0xFF);
        else if (word == "green") pendingColor_ = (pendingColor_ & ~0xFF00u) | ((static_cast<unsigned>(parameter) & 0xFF) << 8);
        else if (word == "blue") pendingColor_ = (pendingColor_ & ~0xFF0000u) | ((static_cast<unsigned>(parameter) & 0xFF) << 16);
    }

    // A negative value is a 16-bit code written signed; a pair of surrogates
    // makes one character, and anything that is not a character becomes U+FFFD.
    void Unicode(int parameter) {
        std::uint32_t code = parameter >= 0        ? static_cast<std::uint32_t>(parameter)
                             : parameter >= -32768 ? static_cast<std::uint32_t>(parameter + 65536)
                                                   : kReplacementCharacter;
        // A new high surrogate ends any earlier unpaired one as U+FFFD; inside a hidden group it
        // is not kept.
        if (IsHighSurrogate(code)) {
            EndLoneSurrogate();
            if (!state_.skip) highSurrogate_ = code;
        } else if (IsLowSurrogate(code) && highSurrogate_ != 0) {
            std::uint32_t high = std::exchange(highSurrogate_, 0);
            Code(0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
        } else {
            Code(code);
        }
        pendingSkip_ = state_.unicodeSkip;
    }

    void EndLoneSurrogate() {
        if (highSurrogate_ == 0) return;
        highSurrogate_ = 0;
        Code(kReplacementCharacter);
    }

    void Text(unsigned char c) {
        // A ';' closes the colour being built, so an empty first entry gives colour 0 at index 0.
        if (state_.colorTable) {
            if (c == ';') {
                colors_.push_back(pendingColor_);
                pendingColor_ = 0;
            }
            return;
        }
        if (state_.fontTable) {
            if (c == ';') StoreFontName();
            else if (pendingFontName_.size() < kMaxFontNameLength) pendingFontName_.push_back(static_cast<char>(c));
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        Code(c < 0x80 ? c : AnsiToUnicode(c));
    }

    void Code(std::uint32_t code) {
        // Hidden text returns before it can end a waiting surrogate or a fallback skip.
        if (state_.skip) return;
        EndLoneSurrogate();
        pendingSkip_ = 0;
        // A new run starts at the first character and whenever the look differs from the last
        // run's, so equal looks in neighbouring groups share one run.
        if (runs_.empty() || !(runLook_ == state_.look)) {
            Flush();
            runLook_ = state_.look;
            runs_.push_back(RunOf(runLook_));
        }
        AppendUtf8(runs_.back().text, code);
    }

    TextRun RunOf(const Look& look) const {
        TextRun run;
        run.bold = look.bold;
        run.italic = look.italic;
        run.underline = look.underline;
        run.heightTwips = look.heightTwips;
        // A font number not in the table, the default -1 among them, leaves faceName as TextRun
        // sets it.
        auto font = fonts_.find(look.font);
        if (font != fonts_.end()) run.faceName = font->second;
        run.hasColor = look.hasColor;
        run.color = look.color;
        return run;
    }

    void Flush() {
        if (!runs_.empty() && runs_.back().text.empty()) runs_.pop_back();
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    GroupState state_;
    // One saved GroupState for each open group below kMaxGroupDepth; back() is the state restored
    // at the next '}'.
    std::vector<GroupState> stack_;
    std::size_t groupsBeyondLimit_ = 0;
    std::vector<TextRun> runs_;
    Look runLook_;  // the look of runs_.back()
    std::map<int, std::string> fonts_;
    std::string pendingFontName_;
    std::vector<Colorref> colors_;
    Colorref pendingColor_ = 0;
    int pendingSkip_ = 0;
    std::uint32_t highSurrogate_ = 0;
};

}  // namespace

// Each call makes a fresh Parser, so nothing is shared between reads; rtf need stay alive only for
// the call.
std::vector<TextRun> RtfReader::Read(std::string_view rtf) { return Parser(rtf).Run(); }

}  // namespace quorvane
