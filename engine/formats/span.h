// <span style="color:#rrggbb">c</span>, as modern pages and mail take it.
// Read back by the HTML reader (markup/reader.h).
#pragma once

#include "formats/write.h"

namespace lumorra {

struct SpanWriter : WriterDefaults {
    static constexpr bool kSequences = false;
    // Units of the tag around a character.
    static constexpr std::size_t kFrame = 35;
    static constexpr bool kKeyIsCode = false;

    static constexpr write::Ascii kOpen{"<span style=\"color:#"};
    static constexpr write::Ascii kOpenEnd{"\">"};
    static constexpr write::Ascii kClose{"</span>"};

    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles) {
        write::Append(out, kOpen);
        write::AppendHex6(out, rgb, write::kLowerHex);
        write::Append(out, kOpenEnd);
    }
    template <typename Out> static void Close(Out& out) { write::Append(out, kClose); }
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool) {
        write::AppendHtmlEscaped(out, character);
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        write::AppendHtmlEscaped(out, text);
    }
};

} // namespace lumorra
