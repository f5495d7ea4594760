// [color=#RRGGBB]c[/color] for forums. A forum escapes HTML itself and knows
// no escape for "[", so the text goes out raw, and a "[" always ends its tag:
// what follows it is the closing tag, which no tag name can start with.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <vector>

namespace lumorra {

struct BbcodeWriter {
    static constexpr bool kSequences = false;
    // Units of the tag around a character.
    static constexpr std::size_t kFrame = 23;
    static constexpr bool kKeyIsCode = false;

    static void Open(std::u16string& out, std::uint32_t, bool, std::uint32_t rgb) {
        out += u"[color=#";
        write::AppendHex6(out, rgb, write::kUpperHex);
        out += u']';
    }
    static void Close(std::u16string& out) { out += u"[/color]"; }
    static void Character(std::u16string& out, std::u16string_view character, bool) {
        out += character;
    }
    static void Bare(std::u16string& out, std::u16string_view text) { out += text; }
    // A "[" carrying combining marks is still the start of a cluster.
    static bool EndsTag(std::u16string_view character) { return character.front() == u'['; }
    static void Finish(std::u16string&) {}
};

// The text and colours of BBCode as a forum shows it: [color=X] and
// [/color] nest, X a CSS colour (name, #rgb, #rrggbb); any other bracket is
// text. A tag left open colours the text to the end. colorTags, when given,
// counts the colour tags read.
std::vector<PreviewRun> ReadBbcode(std::u16string_view text, std::uint32_t defaultRgb = kDefaultRgb,
                                   std::size_t* colorTags = nullptr);

} // namespace lumorra
