// The classic markup: <FONT COLOR=#code>c</FONT>, the code as the fade
// gives it (six digits, or a packed value's own hex text). Read back by the
// HTML reader (markup/reader.h).
#pragma once

#include "fade.h"
#include "formats/write.h"

namespace lumorra {

struct FontWriter : WriterDefaults {
    static constexpr bool kSequences = false;
    // Units of the tag around a character with a code of up to eight digits.
    static constexpr std::size_t kFrame = 27;
    static constexpr bool kKeyIsCode = true;

    static constexpr write::Ascii kOpen{"<FONT COLOR=#"};
    static constexpr write::Ascii kClose{"</FONT>"};

    template <typename Out>
    static void Open(Out& out, std::uint32_t code, bool packed, std::uint32_t, Styles) {
        write::Append(out, kOpen);
        if (packed) {
            const std::string hex = HexText(code);
            out.append(hex.begin(), hex.end());
        } else {
            write::AppendHex6<write::kUpperHex>(out, code);
        }
        out += u'>';
    }
    template <typename Out> static void Close(Out& out) { write::Append(out, kClose); }
    // Styles go once around the whole markup: a browser carries them into
    // every FONT element inside.
    static constexpr write::StyleTags kStyles{"<B>", "<I>", "<U>", "<S>"};
    static constexpr write::StyleTags kStylesEnd{"</B>", "</I>", "</U>", "</S>"};
    template <typename Out> static void Begin(Out& out, Styles styles) {
        write::AppendStyleTags(out, styles, kStyles);
    }
    template <typename Out> static void End(Out& out, Styles styles, std::size_t) {
        write::AppendStyleTags(out, styles, kStylesEnd, true);
    }
    // Raw, as the classic markup has it; a tag that holds several characters
    // could otherwise hide some of them behind a "<".
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool merging) {
        if (merging)
            write::AppendHtmlEscaped(out, character);
        else
            out += character;
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        out += text;
    }
    // Kept text, escaped: bare, as the classic markup writes a declined
    // fade, a "<b>" in it would open a tag.
    template <typename Out, typename Char>
    static void Kept(Out& out, std::basic_string_view<Char> text) {
        write::AppendHtmlEscaped(out, text);
    }
};

} // namespace lumorra
