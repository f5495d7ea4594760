// [color=#RRGGBB]c[/color] for forums. A forum escapes HTML itself and knows
// no escape for "[", so the text goes out raw, and a "[" always ends its tag:
// what follows it is the closing tag, which no tag name can start with.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <vector>

namespace lumorra {

struct BbcodeWriter : WriterDefaults, RawText {
    static constexpr bool kSequences = false;
    // Units of the tag around a character.
    static constexpr std::size_t kFrame = 23;
    static constexpr bool kKeyIsCode = false;

    static constexpr write::Ascii kOpen{"[color=#"};
    static constexpr write::Ascii kClose{"[/color]"};

    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles) {
        write::Append(out, kOpen);
        write::AppendHex6<write::kUpperHex>(out, rgb);
        out += ']';
    }
    template <typename Out> static void Close(Out& out) { write::Append(out, kClose); }
    // Styles go once around the whole text; colour tags nest inside them.
    static constexpr write::StyleTags kStyles{"[b]", "[i]", "[u]", "[s]"};
    static constexpr write::StyleTags kStylesEnd{"[/b]", "[/i]", "[/u]", "[/s]"};
    template <typename Out> static void Begin(Out& out, Styles styles) {
        write::AppendStyleTags(out, styles, kStyles);
    }
    template <typename Out> static void End(Out& out, Styles styles, std::size_t) {
        write::AppendStyleTags(out, styles, kStylesEnd, true);
    }
    // A "[" carrying combining marks is still the start of a cluster.
    template <typename Char> static bool EndsTag(std::basic_string_view<Char> character) {
        return character.front() == '[';
    }
};

// The text and colours of BBCode as a forum shows it: [color=X] and
// [/color] nest, X a CSS colour (name, #rgb, #rrggbb), and so do [b] [i]
// [u] [s] and their closing tags; any other bracket is text. A tag left open colours the text to
// the end. colorTags, when given, counts the colour tags read.
std::vector<PreviewRun> ReadBbcode(std::u16string_view text, std::uint32_t defaultRgb = kDefaultRgb,
                                   std::size_t* colorTags = nullptr);

} // namespace lumorra
