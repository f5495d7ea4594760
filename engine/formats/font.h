// The classic markup: <FONT COLOR=#code>c</FONT>, the code as the fade
// gives it (six digits, or a packed value's own hex text). Read back by the
// HTML reader (markup/reader.h).
#pragma once

#include "fade.h"
#include "formats/write.h"

namespace lumorra {

struct FontWriter {
    static constexpr bool kSequences = false;
    // Units of the tag around a character with a code of up to eight digits.
    static constexpr std::size_t kFrame = 27;
    static constexpr bool kKeyIsCode = true;

    static void Open(std::u16string& out, std::uint32_t code, bool packed, std::uint32_t) {
        out += u"<FONT COLOR=#";
        if (packed) {
            const std::string hex = HexText(code);
            out.append(hex.begin(), hex.end());
        } else {
            write::AppendHex6(out, code, write::kUpperHex);
        }
        out += u'>';
    }
    static void Close(std::u16string& out) { out += u"</FONT>"; }
    // Raw, as the classic markup has it; a tag that holds several characters
    // could otherwise hide some of them behind a "<".
    static void Character(std::u16string& out, std::u16string_view character, bool merging) {
        if (merging)
            write::AppendHtmlEscaped(out, character);
        else
            out += character;
    }
    static void Bare(std::u16string& out, std::u16string_view text) { out += text; }
    static bool EndsTag(std::u16string_view) { return false; }
    static void Finish(std::u16string&) {}
};

} // namespace lumorra
