// <#rrggbb>c at every change of colour, the game-chat format. Its grammar
// escapes a "<" in text with a backslash, and a backslash with another.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <vector>

namespace lumorra {

struct MiniMessageWriter {
    static constexpr bool kSequences = true;
    // Units of a colour tag.
    static constexpr std::size_t kFrame = 9;
    static constexpr bool kKeyIsCode = false;

    static void Open(std::u16string& out, std::uint32_t, bool, std::uint32_t rgb) {
        out += u"<#";
        write::AppendHex6(out, rgb, write::kLowerHex);
        out += u'>';
    }
    static void Close(std::u16string&) {}
    static void Character(std::u16string& out, std::u16string_view character, bool) {
        Bare(out, character);
    }
    static void Bare(std::u16string& out, std::u16string_view text) {
        for (const char16_t unit : text) {
            if (unit == u'<' || unit == u'\\')
                out += u'\\';
            out += unit;
        }
    }
    static bool EndsTag(std::u16string_view) { return false; }
    static void Finish(std::u16string&) {}
};

// The text and colours of MiniMessage: the colour tags <#rrggbb>,
// <color:X>, <colour:X>, <c:X> and the named colours (<red>) open a colour,
// their closing tags and <reset> end it; "\<" and "\\" are escapes. Other
// tags of the grammar (<bold>, <br>...) show nothing; a "<" that starts no
// tag is text. colorTags, when given, counts the colour tags opened.
std::vector<PreviewRun> ReadMiniMessage(std::u16string_view text,
                                        std::uint32_t defaultRgb = kDefaultRgb,
                                        std::size_t* colorTags = nullptr);

} // namespace lumorra
