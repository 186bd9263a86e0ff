#include "editor/RtfReader.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <string>

namespace quorvane {

namespace {

// Characters 0x80..0x9F of Windows-1252 (0 where the code page has none).
constexpr std::uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

void AppendUtf8(std::string& out, std::uint32_t code) {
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

std::uint32_t AnsiToUnicode(unsigned byte) {
    if (byte >= 0x80 && byte < 0xA0 && kCp1252High[byte - 0x80] != 0) return kCp1252High[byte - 0x80];
    return byte;
}

struct GroupState {
    TextRun format;  // text empty; the current character format
    int fontIndex = -1;
    int colorIndex = 0;
    int unicodeSkip = 1;
    bool skip = false;  // inside a destination that is not shown
    bool fontTable = false;
    bool colorTable = false;
};

class Parser {
public:
    explicit Parser(std::string_view rtf) : rtf_(rtf) {}

    std::vector<TextRun> Run() {
        while (pos_ < rtf_.size()) {
            char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                stack_.push_back(state_);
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
        Flush();
        return std::move(runs_);
    }

private:
    void EndGroup() {
        if (state_.fontTable && !pendingFontName_.empty()) StoreFontName();
        if (stack_.empty()) return;
        state_ = stack_.back();
        stack_.pop_back();
    }

    void StoreFontName() {
        std::string name = pendingFontName_;
        while (!name.empty() && (name.back() == ';' || name.back() == ' ')) name.pop_back();
        if (state_.fontIndex >= 0) fonts_[state_.fontIndex] = name;
        pendingFontName_.clear();
    }

    void ControlSymbolOrWord() {
        if (pos_ >= rtf_.size()) return;
        char c = rtf_[pos_];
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
        if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
            hasParameter = true;
            if (parameter < 100000000) parameter = parameter * 10 + (rtf_[pos_] - '0');
            ++pos_;
        }
        if (negative) parameter = -parameter;
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
        Word(word, hasParameter, static_cast<int>(parameter));
    }

    void Symbol(char c) {
        switch (c) {
            case '\\': case '{': case '}': Text(static_cast<unsigned char>(c)); break;
            case '~': Code(0xA0); break;
            case '_': Code(0x2011); break;
            case '*': state_.skip = true; break;
            case '\'': Hex(); break;
            case '\r': case '\n': Code('\n'); break;
            default: break;  // \- (optional hyphen) and unknown symbols show nothing
        }
    }

    void Hex() {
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
        bool on = !hasParameter || parameter != 0;
        if (state_.colorTable) return ColorTableWord(word, parameter);
        if (state_.fontTable) {
            if (word == "f") {
                state_.fontIndex = parameter;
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

    void SetFormat(const std::string& word, bool hasParameter, int parameter, bool on) {
        TextRun& f = state_.format;
        if (word == "b") f.bold = on;
        else if (word == "i") f.italic = on;
        else if (word == "ul") f.underline = on;
        else if (word == "ulnone") f.underline = false;
        else if (word == "fs" && hasParameter) f.heightTwips = parameter * 10;  // half-points
        else if (word == "f" && hasParameter) f.faceName = fonts_.count(parameter) ? fonts_[parameter] : std::string();
        else if (word == "cf") {
            // Entry 0 of the table is the automatic colour.
            f.hasColor = parameter > 0 && static_cast<std::size_t>(parameter) < colors_.size();
            if (f.hasColor) f.color = colors_[static_cast<std::size_t>(parameter)];
        } else if (word == "plain") {
            f.bold = f.italic = f.underline = f.hasColor = false;
            f.heightTwips = 0;
            f.faceName.clear();
        } else if (word == "pard") {
            // paragraph formatting only
        }
    }

    void ColorTableWord(const std::string& word, int parameter) {
        if (word == "red") pendingColor_ = (pendingColor_ & ~0xFFu) | (static_cast<unsigned>(parameter) & 0xFF);
        else if (word == "green") pendingColor_ = (pendingColor_ & ~0xFF00u) | ((static_cast<unsigned>(parameter) & 0xFF) << 8);
        else if (word == "blue") pendingColor_ = (pendingColor_ & ~0xFF0000u) | ((static_cast<unsigned>(parameter) & 0xFF) << 16);
    }

    void Unicode(int parameter) {
        std::uint32_t code = static_cast<std::uint32_t>(parameter < 0 ? parameter + 65536 : parameter);
        if (code >= 0xD800 && code <= 0xDBFF) {
            highSurrogate_ = code;
        } else if (code >= 0xDC00 && code <= 0xDFFF && highSurrogate_ != 0) {
            Code(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (code - 0xDC00));
            highSurrogate_ = 0;
        } else {
            Code(code);
        }
        pendingSkip_ = state_.unicodeSkip;
    }

    void Text(unsigned char c) {
        if (state_.colorTable) {
            if (c == ';') {
                colors_.push_back(pendingColor_);
                pendingColor_ = 0;
            }
            return;
        }
        if (state_.fontTable) {
            pendingFontName_.push_back(static_cast<char>(c));
            if (c == ';') StoreFontName();
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        Code(c < 0x80 ? c : AnsiToUnicode(c));
    }

    void Code(std::uint32_t code) {
        if (state_.skip) return;
        pendingSkip_ = 0;
        const TextRun& f = state_.format;
        if (runs_.empty() || !SameFormat(runs_.back(), f)) {
            Flush();
            runs_.push_back(f);
            runs_.back().text.clear();
        }
        AppendUtf8(runs_.back().text, code);
    }

    static bool SameFormat(const TextRun& a, const TextRun& b) {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.heightTwips == b.heightTwips && a.faceName == b.faceName && a.hasColor == b.hasColor &&
               (!a.hasColor || a.color == b.color);
    }

    void Flush() {
        if (!runs_.empty() && runs_.back().text.empty()) runs_.pop_back();
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    std::vector<TextRun> runs_;
    std::map<int, std::string> fonts_;
    std::string pendingFontName_;
    std::vector<Colorref> colors_;
    Colorref pendingColor_ = 0;
    int pendingSkip_ = 0;
    std::uint32_t highSurrogate_ = 0;
};

}  // namespace

std::vector<TextRun> RtfReader::Read(std::string_view rtf) { return Parser(rtf).Run(); }

}  // namespace quorvane
