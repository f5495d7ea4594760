// The game's colour codes: a code character, then x and the six hex digits
// of the colour each after a code character of its own, before every change
// of colour. "§" is the game's own code character; configurations take "&"
// and turn it into "§". A colour code switches the styles off, so their
// codes follow every colour code, and start the text for what comes before
// the first.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lumorra {
namespace write {

// A character of Latin-1 (all a code character needs): one unit of UTF-16,
// or its one or two bytes of UTF-8.
template <char16_t kUnit, typename Out> inline void AppendLatin1(Out& out) {
    static_assert(kUnit < 0x100);
    if constexpr (std::is_same_v<typename Out::value_type, char16_t> || kUnit < 0x80) {
        out += static_cast<typename Out::value_type>(kUnit);
    } else {
        out += static_cast<char>(0xC0 | kUnit >> 6);
        out += static_cast<char>(0x80 | (kUnit & 0x3F));
    }
}

// The game's style codes in the order they are written: bold, italic,
// underline, strikethrough, obfuscated.
template <char16_t kCode, typename Out> inline void AppendStyleCodes(Out& out, Styles styles) {
    const bool on[] = {styles.bold, styles.italic, styles.underline, styles.strikethrough,
                       styles.obfuscated};
    const char letters[] = {'l', 'o', 'n', 'm', 'k'};
    for (int k = 0; k < 5; ++k) {
        if (on[k]) {
            AppendLatin1<kCode>(out);
            out += static_cast<typename Out::value_type>(letters[k]);
        }
    }
}

} // namespace write

// The codes have no escape: text goes out as it is.
template <char16_t kCode> struct LegacyWriter : WriterDefaults, RawText {
    static constexpr bool kObfuscated = true;
    static constexpr bool kSequences = true;
    // Units of the colour's seven codes and the five style codes.
    static constexpr std::size_t kFrame = 24;
    static constexpr bool kKeyIsCode = false;

    // For text before the first colour code: white space written plain, or
    // the text of a fade that declines.
    template <typename Out> static void Begin(Out& out, Styles styles) {
        write::AppendStyleCodes<kCode>(out, styles);
    }
    // Kept text: the default colour (r), the styles again.
    template <typename Out> static void Reset(Out& out, Styles styles) {
        write::AppendLatin1<kCode>(out);
        out += 'r';
        write::AppendStyleCodes<kCode>(out, styles);
    }
    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles styles) {
        write::AppendLatin1<kCode>(out);
        out += 'x';
        for (int shift = 20; shift >= 0; shift -= 4) {
            write::AppendLatin1<kCode>(out);
            out += static_cast<typename Out::value_type>(write::kLowerHex[(rgb >> shift) & 0xF]);
        }
        write::AppendStyleCodes<kCode>(out, styles);
    }
};

// The game's sixteen colours: code, name (as text components spell it) and
// colour.
struct GameColor {
    char code;
    std::string_view name;
    std::uint32_t rgb;
};
inline constexpr GameColor kGameColors[16] = {
    {'0', "black", 0x000000},     {'1', "dark_blue", 0x0000AA},    {'2', "dark_green", 0x00AA00},
    {'3', "dark_aqua", 0x00AAAA}, {'4', "dark_red", 0xAA0000},     {'5', "dark_purple", 0xAA00AA},
    {'6', "gold", 0xFFAA00},      {'7', "gray", 0xAAAAAA},         {'8', "dark_gray", 0x555555},
    {'9', "blue", 0x5555FF},      {'a', "green", 0x55FF55},        {'b', "aqua", 0x55FFFF},
    {'c', "red", 0xFF5555},       {'d', "light_purple", 0xFF55FF}, {'e', "yellow", 0xFFFF55},
    {'f', "white", 0xFFFFFF},
};

// The colour of one of the sixteen by its name, as text components spell it.
std::optional<std::uint32_t> GameColorNamed(std::string_view name);

using AmpersandLegacyWriter = LegacyWriter<u'&'>;
using SectionLegacyWriter = LegacyWriter<u'\u00A7'>;

// The text, colours and styles the game shows for its codes after the code
// character: x and six hex digits each after a code character, the sixteen
// colours 0-9 and a-f (each switching the styles off), the styles l (bold),
// o (italic), n (underline), m (strikethrough) and k, and r for the default
// colour without styles; in either case. With "§", as the game does, a code
// character shows nothing whatever follows it; with "&", as plugins do, one
// that starts no code is text. With hashHex, "&#RRGGBB" is a colour as well
// (the ampersand format's reader). colorTags, when given, counts the colour
// codes.
std::vector<PreviewRun> ReadLegacyCodes(std::u16string_view text, char16_t code, bool hashHex,
                                        std::uint32_t defaultRgb, std::size_t* colorTags);

// The reader of each code character's format.
std::vector<PreviewRun> ReadAmpersandLegacy(std::u16string_view text,
                                            std::uint32_t defaultRgb = kDefaultRgb,
                                            std::size_t* colorTags = nullptr);
std::vector<PreviewRun> ReadSectionLegacy(std::u16string_view text,
                                          std::uint32_t defaultRgb = kDefaultRgb,
                                          std::size_t* colorTags = nullptr);

} // namespace lumorra
