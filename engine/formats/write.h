// The loop that every writer shares: characters and their colours in,
// tags out. A writer is a template parameter, so each format gets a loop of
// its own with its calls inlined. It provides:
//   kSequences        one colour sequence per change that is never closed
//                     (ansi, minimessage), rather than tags that close
//   kFrame            units a character's own tag adds, at most
//   kKeyIsCode        neighbours merge when their codes match, not their
//                     colours (font writes the code itself)
//   Open(out, code, packed, rgb, styles)
//   Character(out, character, merging)   one character, escaped as needed
//   Bare(out, text)   the whole text without any colour
// and where WriterDefaults' do not serve:
//   Close(out)        ends a tag
//   Begin(out, styles), End(out, styles, tags)   before and after everything
//   Plain(out, text)  white space outside any tag (plain spaces)
//   EndsTag(character)   the character must be the last in its tag
#pragma once

#include "formats/format.h"
#include "formats/styles.h"
#include "text/whitespace.h"

#include <type_traits>

namespace lumorra {

// The character that starts at unit i: a valid surrogate pair, or one unit.
inline std::u16string_view CharacterAt(std::u16string_view text, std::size_t i) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return text.substr(i, pair ? 2 : 1);
}

// Character k, which starts at unit i: a code point, or the grapheme
// cluster that ends gives.
inline std::u16string_view CharacterAt(std::u16string_view text, std::size_t i, CharacterEnds ends,
                                       std::size_t k) {
    return ends.empty() ? CharacterAt(text, i) : text.substr(i, ends[k] - i);
}

// Whether a character is white space: a cluster only when all of it is (CR
// LF is; a space that carries a combining mark is not).
inline bool IsWhiteSpaceCharacter(std::u16string_view character) {
    for (std::size_t i = 0; i < character.size();) {
        const std::u16string_view point = CharacterAt(character, i);
        if (!IsWhiteSpace(point))
            return false;
        i += point.size();
    }
    return !character.empty();
}

// Whether the first character after the white space that starts at unit i
// (character k) merges into a tag with the given key; sets end to that
// character's unit.
// What most writers write for the optional parts: nothing, or the text as it
// is.
struct WriterDefaults {
    template <typename Out> static void Close(Out&) {}
    template <typename Out> static void Begin(Out&, Styles) {}
    template <typename Out> static void End(Out&, Styles, std::size_t) {}
    template <typename Out, typename Char>
    static void Plain(Out& out, std::basic_string_view<Char> text) {
        out += text;
    }
    template <typename Char> static bool EndsTag(std::basic_string_view<Char>) { return false; }
};

template <typename Writer>
bool SameKeyAfterSpaces(std::u16string_view text, std::size_t i, const CharacterColors& colors,
                        CharacterEnds ends, std::size_t k, std::uint32_t key, std::size_t& end) {
    while (i < text.size()) {
        const std::u16string_view character = CharacterAt(text, i, ends, k);
        end = i;
        if (!IsWhiteSpaceCharacter(character)) {
            const std::uint32_t code = colors.codes[k];
            return (Writer::kKeyIsCode ? code : BrowserRgb(code, colors.packed)) == key;
        }
        i += character.size();
        ++k;
    }
    end = text.size();
    return false;
}

template <typename Writer>
std::size_t WriteWith(std::u16string_view text, const CharacterColors& colors, WriteOptions options,
                      std::u16string& out, CharacterEnds ends = {}) {
    const Styles styles = options.styles;
    Writer::Begin(out, styles);
    if (colors.codes.empty()) {
        Writer::Bare(out, text);
        Writer::End(out, styles, 0);
        return 0;
    }
    const bool merging = options.merge || Writer::kSequences;
    // Room for a tag around every character, escapes aside: growing a long
    // output step by step costs more than the writing. Untouched room costs
    // nothing but address space.
    out.reserve(out.size() + text.size() + colors.codes.size() * Writer::kFrame);
    std::size_t tags = 0;
    bool open = false;
    std::uint32_t openKey = 0;
    std::uint32_t lastCode = 0;
    std::size_t spacesKeptUntil = 0;
    std::uint32_t lastRgb = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++k) {
        const std::u16string_view character = CharacterAt(text, i, ends, k);
        i += character.size();
        if (options.plainSpaces && IsWhiteSpaceCharacter(character)) {
            // White space between two characters of one merged tag stays in
            // it: it has no tag of its own either way, and the tag is not
            // closed and opened again. The answer holds for the whole run.
            if (open && !Writer::kSequences && i > spacesKeptUntil &&
                !SameKeyAfterSpaces<Writer>(text, i, colors, ends, k + 1, openKey,
                                            spacesKeptUntil)) {
                Writer::Close(out);
                open = false;
            }
            if (open)
                Writer::Character(out, character, options.merge);
            else
                Writer::Plain(out, character);
            continue;
        }
        const std::uint32_t code = colors.codes[k];
        // A writer that writes the code itself needs no browser's colour.
        if constexpr (!Writer::kKeyIsCode) {
            if (code != lastCode || k == 0) {
                lastCode = code;
                lastRgb = BrowserRgb(code, colors.packed);
            }
        }
        const std::uint32_t key = Writer::kKeyIsCode ? code : lastRgb;
        if (!(open && merging && key == openKey)) {
            if (open && !Writer::kSequences)
                Writer::Close(out);
            Writer::Open(out, code, colors.packed, lastRgb, styles);
            ++tags;
            open = true;
            openKey = key;
        }
        Writer::Character(out, character, options.merge);
        if (!Writer::kSequences && (!merging || Writer::EndsTag(character))) {
            Writer::Close(out);
            open = false;
        }
    }
    if (open && !Writer::kSequences)
        Writer::Close(out);
    Writer::End(out, styles, tags);
    return tags;
}

// Shared pieces of the writers. Every writer appends to UTF-16 (the
// engine's strings) or to UTF-8 (the tool's output), so each piece takes
// either; the markup itself is ASCII.
namespace write {

inline constexpr char kUpperHex[] = "0123456789ABCDEF";
inline constexpr char kLowerHex[] = "0123456789abcdef";

// An ASCII piece of markup, spelt once, ready for either output.
template <std::size_t N> struct Ascii {
    char narrow[N - 1]{};
    char16_t wide[N - 1]{};
    consteval Ascii(const char (&text)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) {
            narrow[i] = text[i];
            wide[i] = static_cast<char16_t>(text[i]);
        }
    }
};

template <typename Out, std::size_t N> inline void Append(Out& out, const Ascii<N>& piece) {
    if constexpr (std::is_same_v<typename Out::value_type, char16_t>)
        out.append(piece.wide, N - 1);
    else
        out.append(piece.narrow, N - 1);
}

// Room for size more units, where the output keeps its room itself (the
// stream's reserves enough for one tag only).
template <typename Out> inline void Reserve(Out& out, std::size_t size) {
    if constexpr (requires { out.Reserve(size); })
        out.Reserve(size);
}

// One tag for each style that is set, as a format spells them: in the
// order bold, italic, underline, strikethrough, or the reverse for closing
// tags, so that they nest.
struct StyleTags {
    const char* bold;
    const char* italic;
    const char* underline;
    const char* strikethrough;
};

// A short piece of markup known only at run time.
template <typename Out> inline void AppendText(Out& out, const char* text) {
    for (; *text != 0; ++text)
        out += static_cast<typename Out::value_type>(*text);
}

template <typename Out>
inline void AppendStyleTags(Out& out, Styles styles, const StyleTags& tags, bool reverse = false) {
    const bool set[] = {styles.bold, styles.italic, styles.underline, styles.strikethrough};
    const char* const names[] = {tags.bold, tags.italic, tags.underline, tags.strikethrough};
    for (int n = 0; n < 4; ++n) {
        const int k = reverse ? 3 - n : n;
        if (set[k])
            AppendText(out, names[k]);
    }
}

// Six hex digits of 0xRRGGBB in the given digits.
template <typename Out> inline void AppendHex6(Out& out, std::uint32_t rgb, const char* digits) {
    for (int shift = 20; shift >= 0; shift -= 4)
        out += static_cast<typename Out::value_type>(digits[(rgb >> shift) & 0xF]);
}

template <typename Out> inline void AppendDecimal(Out& out, unsigned value) {
    typename Out::value_type digits[3];
    int count = 0;
    do {
        digits[count++] = static_cast<typename Out::value_type>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        out += digits[--count];
}

// The text with HTML's three markup characters as entities. In UTF-8 no
// byte of a longer sequence is ASCII, so bytes are escaped as units are.
template <typename Out>
inline void AppendHtmlEscaped(Out& out, std::basic_string_view<typename Out::value_type> text) {
    static constexpr Ascii kLess("&lt;");
    static constexpr Ascii kGreater("&gt;");
    static constexpr Ascii kAmpersand("&amp;");
    for (const auto unit : text) {
        switch (unit) {
        case '<':
            Append(out, kLess);
            break;
        case '>':
            Append(out, kGreater);
            break;
        case '&':
            Append(out, kAmpersand);
            break;
        default:
            out += unit;
        }
    }
}

} // namespace write
} // namespace lumorra
