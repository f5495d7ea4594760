// <span style="color:#rrggbb">c</span>, as modern pages and mail take it.
// Read back by the HTML reader (markup/reader.h).
#pragma once

#include "formats/write.h"

namespace lumorra {

struct SpanWriter {
    static constexpr bool kSequences = false;
    // Units of the tag around a character.
    static constexpr std::size_t kFrame = 35;
    static constexpr bool kKeyIsCode = false;

    static void Open(std::u16string& out, std::uint32_t, bool, std::uint32_t rgb) {
        out += u"<span style=\"color:#";
        write::AppendHex6(out, rgb, write::kLowerHex);
        out += u"\">";
    }
    static void Close(std::u16string& out) { out += u"</span>"; }
    static void Character(std::u16string& out, std::u16string_view character, bool) {
        write::AppendHtmlEscaped(out, character);
    }
    static void Bare(std::u16string& out, std::u16string_view text) {
        write::AppendHtmlEscaped(out, text);
    }
    static bool EndsTag(std::u16string_view) { return false; }
    static void Finish(std::u16string&) {}
};

} // namespace lumorra
