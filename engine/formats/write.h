// The one loop that every writer shares: characters and their colours in,
// tags out, into a whole UTF-16 text (WriteWith) or UTF-8 piece by piece
// (the stream, formats/stream_writer.h). A writer is a template parameter,
// so each format gets a loop of its own with its calls inlined. It provides:
//   kSequences        one colour sequence per change that is never closed
//                     (ansi, minimessage), rather than tags that close
//   kFrame            units a character's own tag adds, at most
//   kKeyIsCode        neighbours merge when their codes match, not their
//                     colours (font writes the code itself)
//   kPalette          (WriterDefaults: false) takes WriteOptions::palette:
//                     Open's rgb is then PaletteKey's key, so that
//                     neighbours of one palette colour merge
//   Open(out, code, packed, rgb, styles)
//   Character(out, character, merging)   one character, escaped as needed
//   Bare(out, text)   the whole text without any colour
//                     (RawText gives both for a format without escapes)
// and where WriterDefaults' do not serve:
//   Close(out)        ends a tag
//   Begin(out, styles), End(out, styles, tags)   before and after everything
//   Plain(out, text)  white space outside any tag (plain spaces)
//   EndsTag(character)   the character must be the last in its tag (of a
//                        sequence: the next character opens one anew)
//   StartsTag(character) the character must be the first in its tag
// out is a Room over UTF-16 or UTF-8 (value_type tells which); Character and
// Plain may be given several white-space characters at once. A call adds at
// most kMarkupRoom units of markup besides kEscapeGrowth per unit of text.
#pragma once

#include "formats/format.h"
#include "formats/styles.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace lumorra {

// The palette colour nearest in OKLab to 0xRRGGBB, as a key above any
// 0xRRGGBB (kPaletteKey) that tells the colour's index (0 to 255) and whether
// 256 colours are in use (kPalette256); formats/ansi_reader.cpp, beside the
// palette.
inline constexpr std::uint32_t kPaletteKey = 1U << 25;
inline constexpr std::uint32_t kPalette256 = 1U << 24;
std::uint32_t PaletteKey(std::uint32_t rgb, Palette palette);

// The unit after the code point that starts at unit i: a valid surrogate
// pair, or one unit.
inline std::size_t NextCodePoint(std::u16string_view text, std::size_t i) {
    return i + 1 + static_cast<std::size_t>(SurrogatePairAt(text, i));
}

// The code point that starts at unit i.
inline std::u16string_view CharacterAt(std::u16string_view text, std::size_t i) {
    return text.substr(i, NextCodePoint(text, i) - i);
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

// What most writers write for the optional parts: nothing, or the text as it
// is.
struct WriterDefaults {
    static constexpr bool kPalette = false;
    // Writes Styles::obfuscated (the game's formats); others ignore it.
    static constexpr bool kObfuscated = false;
    template <typename Out> static void Close(Out&) {}
    template <typename Out> static void Begin(Out&, Styles) {}
    template <typename Out> static void End(Out&, Styles, std::size_t) {}
    template <typename Out, typename Char>
    static void Plain(Out& out, std::basic_string_view<Char> text) {
        out += text;
    }
    template <typename Char> static bool EndsTag(std::basic_string_view<Char>) { return false; }
    template <typename Char> static bool StartsTag(std::basic_string_view<Char>) { return false; }
};

// A format without escapes: its text goes out as it is.
struct RawText {
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool) {
        out += character;
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        out += text;
    }
};

namespace utf8 {

// The byte offset after the character that starts at i.
inline std::size_t NextCodePoint(std::string_view text, std::size_t i) {
    return std::min(text.size(), i + SequenceLength(static_cast<unsigned char>(text[i])));
}

inline char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t end) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = end - i;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return value;
}

inline std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

} // namespace utf8

// The same for UTF-8, as the writers of whole texts decide it.
inline bool IsWhiteSpaceCharacter(std::string_view character) {
    if (character.size() == 1)
        return IsWhiteSpace(static_cast<char32_t>(static_cast<unsigned char>(character[0])));
    for (std::size_t i = 0; i < character.size();) {
        const std::size_t end = utf8::NextCodePoint(character, i);
        if (!IsWhiteSpace(utf8::DecodeAt(character, i, end)))
            return false;
        i = end;
    }
    return !character.empty();
}

// The same for UTF-8.
inline std::size_t NextCodePoint(std::string_view text, std::size_t i) {
    return utf8::NextCodePoint(text, i);
}

// The most any writer adds around one character: a tag closed, one opened
// and closed again, or a colour sequence and the reset.
constexpr std::size_t kMarkupRoom = 64;
// What an escape makes of one unit at most: a control in a plain JSON
// string of its own (,"\u000b").
constexpr std::size_t kEscapeGrowth = 10;

// Output straight into room made beforehand in a string or vector: the loop
// checks the room once a character rather than once a piece of markup. A
// copy lives in the loop, where nothing takes its address, so that its
// pointer can stay in a register although every unit written through it
// could alias it. Room is made a little at a time, since making it fills
// it: the fill then stays in the cache for the writing that follows rather
// than going out to memory twice.
template <typename Buffer> class Room {
public:
    using value_type = typename Buffer::value_type;
    static constexpr std::size_t kGrowUnits = 16 * 1024;

    // Writes after the first used units of buffer, all of whose size is room.
    Room(Buffer& buffer, std::size_t used)
        : buffer_(&buffer), p_(buffer.data() + used), end_(buffer.data() + buffer.size()) {}

    // Makes room for at least size more units.
    void Reserve(std::size_t size) {
        if (static_cast<std::size_t>(end_ - p_) < size) {
            const Span grown = Grow(*buffer_, p_, size);
            p_ = grown.p;
            end_ = grown.end;
        }
    }

    void operator+=(value_type c) { *p_++ = c; }
    void operator+=(std::basic_string_view<value_type> text) { append(text.data(), text.size()); }
    void append(const value_type* text, std::size_t size) {
        // A character is a few units, most often one; a call to memcpy
        // costs more.
        if (size == 1) {
            *p_ = *text;
        } else if (size <= 4) {
            for (std::size_t i = 0; i < size; ++i)
                p_[i] = text[i];
        } else {
            std::memcpy(p_, text, size * sizeof(value_type));
        }
        p_ += size;
    }
    // A block of N units of which the first size count: all N are copied,
    // which the room made for the call must hold.
    template <std::size_t N> void AppendBlock(const value_type* block, std::size_t size) {
        std::memcpy(p_, block, N * sizeof(value_type));
        p_ += size;
    }
    template <typename Iterator> void append(Iterator first, Iterator last) {
        for (; first != last; ++first)
            *p_++ = static_cast<value_type>(*first);
    }

    // Units of the buffer written, the first used ones included.
    std::size_t Used() const { return static_cast<std::size_t>(p_ - buffer_->data()); }

private:
    struct Span {
        value_type* p;
        value_type* end;
    };

    [[gnu::noinline]] static Span Grow(Buffer& buffer, value_type* p, std::size_t size) {
        const auto used = static_cast<std::size_t>(p - buffer.data());
        // Within the capacity reserved, when it is enough: going past it
        // would move everything written.
        const std::size_t step = std::min({buffer.size(), kGrowUnits, buffer.capacity() - used});
        buffer.resize(used + std::max(size, step));
        return {buffer.data() + used, buffer.data() + buffer.size()};
    }

    Buffer* buffer_;
    value_type* p_;
    value_type* end_;
};

// What the loop carries from one piece of a text to the next; a whole text
// starts and ends with one of its own.
struct WriterState {
    bool begun = false;
    bool open = false;
    std::uint32_t openKey = 0;
    std::uint32_t lastCode = 0;
    std::uint32_t lastRgb = 0;
    std::size_t index = 0; // characters written
    std::size_t tags = 0;
};

template <typename Writer, typename Out>
void BeginWriting(WriterState& state, Styles styles, Out& out) {
    if (!state.begun) {
        state.begun = true;
        out.Reserve(kMarkupRoom);
        Writer::Begin(out, styles);
    }
}

// The next characters of the text and their codes. White space after a
// merged tag stays in it when the next character carries on the tag, which
// only that character tells: until then it is held, as a range of this text
// and, once a piece ends, in held. The state lives in locals for the loop:
// every unit written could alias it, which would then be read again after
// each.
template <typename Writer, typename Out, typename Char>
void WriteCharacters(std::basic_string_view<Char> text, CharacterEnds ends,
                     const std::uint32_t* codes, bool packed, WriteOptions options,
                     WriterState& state, std::basic_string<Char>& held, Out& room) {
    using View = std::basic_string_view<Char>;
    Out out = room;
    const bool merging = options.merge || Writer::kSequences;
    const bool merge = options.merge;
    const bool plainSpaces = options.plainSpaces;
    const Styles styles = options.styles;
    const Palette palette = Writer::kPalette ? options.palette : Palette::kTrue;
    bool open = state.open;
    std::uint32_t openKey = state.openKey;
    std::uint32_t lastCode = state.lastCode;
    std::uint32_t lastRgb = state.lastRgb;
    std::size_t tags = state.tags;
    const bool first = state.index == 0;
    bool holding = !held.empty();
    std::size_t heldFrom = 0;
    std::size_t c = 0;
    for (std::size_t i = 0; i < text.size(); ++c) {
        const std::size_t start = i;
        i = ends.empty() ? NextCodePoint(text, i) : ends[c];
        const View character(text.data() + start, i - start);
        if (plainSpaces && IsWhiteSpaceCharacter(character)) {
            if (open && !Writer::kSequences) {
                if (!holding) {
                    holding = true;
                    heldFrom = start;
                }
                continue;
            }
            out.Reserve(character.size() * kEscapeGrowth);
            if (open)
                Writer::Character(out, character, merge);
            else
                Writer::Plain(out, character);
            continue;
        }
        out.Reserve(character.size() * kEscapeGrowth + kMarkupRoom);
        const std::uint32_t code = codes[c];
        // A writer that writes the code itself needs no browser's colour.
        if constexpr (!Writer::kKeyIsCode) {
            if (code != lastCode || (first && c == 0)) {
                lastCode = code;
                lastRgb = packed ? BrowserRgb(code, packed) : code;
                if (palette != Palette::kTrue)
                    lastRgb = PaletteKey(lastRgb, palette);
            }
        }
        const std::uint32_t key = Writer::kKeyIsCode ? code : lastRgb;
        if (holding) {
            holding = false;
            const View spaces = text.substr(heldFrom, start - heldFrom);
            out.Reserve((held.size() + spaces.size()) * kEscapeGrowth + kMarkupRoom);
            if (key == openKey) {
                if (!held.empty())
                    Writer::Character(out, View(held), merge);
                if (!spaces.empty())
                    Writer::Character(out, spaces, merge);
            } else {
                Writer::Close(out);
                open = false;
                if (!held.empty())
                    Writer::Plain(out, View(held));
                if (!spaces.empty())
                    Writer::Plain(out, spaces);
            }
            held.clear();
        }
        if (!(open && merging && key == openKey && !Writer::StartsTag(character))) {
            if (open && !Writer::kSequences)
                Writer::Close(out);
            Writer::Open(out, code, packed, lastRgb, styles);
            ++tags;
            open = true;
            openKey = key;
        }
        // Asked before the character goes out, which may write over
        // anything the answer depends on, as far as the compiler knows.
        const bool endsTag = Writer::EndsTag(character);
        Writer::Character(out, character, merge);
        if (!Writer::kSequences && (!merging || endsTag)) {
            Writer::Close(out);
            open = false;
        } else if (Writer::kSequences && endsTag) {
            // A sequence is never closed: the next character opens anew.
            open = false;
        }
    }
    if (holding)
        held.append(text.substr(heldFrom));
    state.open = open;
    state.openKey = openKey;
    state.lastCode = lastCode;
    state.lastRgb = lastRgb;
    state.tags = tags;
    state.index += c;
    room = out;
}

// What follows the last character: white space still held goes out plain,
// after the tag it followed.
template <typename Writer, typename Out, typename Char>
void FinishWriting(WriterState& state, Styles styles, std::basic_string<Char>& held, Out& out) {
    out.Reserve(kMarkupRoom + held.size() * kEscapeGrowth);
    if (!held.empty()) {
        Writer::Close(out);
        state.open = false;
        Writer::Plain(out, std::basic_string_view<Char>(held));
        held.clear();
    }
    if (state.open && !Writer::kSequences)
        Writer::Close(out);
    state.open = false;
    Writer::End(out, styles, state.tags);
}

// Whether the unit at i > 0 carries on the code point before it.
inline bool ContinuesCodePoint(std::string_view text, std::size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}
inline bool ContinuesCodePoint(std::u16string_view text, std::size_t i) {
    return ClosesSurrogatePair(text, i);
}

// Text without colour, a few thousand units at a time so that the room
// made for its escapes stays small.
template <typename Writer, typename Out> void WriteBare(auto text, Out& out) {
    constexpr std::size_t kPiece = 4096;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = std::min(text.size(), i + kPiece);
        // A piece ends after a whole code point.
        while (end < text.size() && ContinuesCodePoint(text, end))
            ++end;
        out.Reserve((end - i) * kEscapeGrowth);
        Writer::Bare(out, text.substr(i, end - i));
        i = end;
    }
}

// The whole text, appended to out.
template <typename Writer>
std::size_t WriteWith(std::u16string_view text, const CharacterColors& colors, WriteOptions options,
                      std::u16string& out, CharacterEnds ends = {}) {
    const std::size_t base = out.size();
    const bool bare = colors.codes.empty();
    // Capacity for a tag around every character, escapes aside, made at
    // once: growing a long output step by step costs more than the writing.
    // Untouched capacity costs nothing but address space.
    out.reserve(base + kMarkupRoom + text.size() + colors.codes.size() * Writer::kFrame);
    Room<std::u16string> room(out, base);
    WriterState state;
    std::u16string held;
    BeginWriting<Writer>(state, options.styles, room);
    if (bare) {
        WriteBare<Writer>(text, room);
    } else {
        WriteCharacters<Writer>(text, ends, colors.codes.data(), colors.packed, options, state,
                                held, room);
    }
    FinishWriting<Writer>(state, options.styles, held, room);
    out.resize(room.Used());
    return state.tags;
}

// Shared pieces of the writers. Every writer appends to UTF-16 (the
// engine's strings) or to UTF-8 (the tool's output), so each piece takes
// either; the markup itself is ASCII.
namespace write {

inline constexpr char kUpperHex[] = "0123456789ABCDEF";
inline constexpr char kLowerHex[] = "0123456789abcdef";

// An ASCII piece of markup, spelt once, ready for either output.
template <std::size_t N> struct Ascii {
    static constexpr std::size_t kSize = N - 1;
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
// order bold, italic, underline, strikethrough, obfuscated, or the reverse
// for closing tags, so that they nest. A format without obfuscated text
// leaves it null.
struct StyleTags {
    const char* bold;
    const char* italic;
    const char* underline;
    const char* strikethrough;
    const char* obfuscated = nullptr;
};

// A short piece of markup known only at run time.
template <typename Out> inline void AppendText(Out& out, const char* text) {
    for (; *text != 0; ++text)
        out += static_cast<typename Out::value_type>(*text);
}

template <typename Out>
inline void AppendStyleTags(Out& out, Styles styles, const StyleTags& tags, bool reverse = false) {
    const bool set[] = {styles.bold, styles.italic, styles.underline, styles.strikethrough,
                        styles.obfuscated};
    const char* const names[] = {tags.bold, tags.italic, tags.underline, tags.strikethrough,
                                 tags.obfuscated};
    for (int n = 0; n < 5; ++n) {
        const int k = reverse ? 4 - n : n;
        if (set[k] && names[k] != nullptr)
            AppendText(out, names[k]);
    }
}

// The two digits of every byte in the given digits, ready to store: a
// code costs three stores rather than six lookups.
template <typename Unit, const char* Digits>
inline constexpr auto kHexPairs = [] {
    std::array<std::array<Unit, 2>, 256> pairs{};
    for (std::size_t v = 0; v < pairs.size(); ++v)
        pairs[v] = {static_cast<Unit>(Digits[v >> 4]), static_cast<Unit>(Digits[v & 0xF])};
    return pairs;
}();

// Six hex digits of 0xRRGGBB in the given digits (kUpperHex, kLowerHex).
template <const char* Digits, typename Out>
[[gnu::always_inline]] inline void AppendHex6(Out& out, std::uint32_t rgb) {
    using Unit = typename Out::value_type;
    const auto& pairs = kHexPairs<Unit, Digits>;
    // Gathered first, as copies that cannot overlap the output, so that
    // each pair moves as one word.
    Unit digits[6];
    for (int k = 0; k < 3; ++k)
        std::memcpy(digits + 2 * k, pairs[(rgb >> (16 - 8 * k)) & 0xFF].data(), 2 * sizeof(Unit));
    out.append(digits, 6);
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
