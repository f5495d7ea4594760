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
        write::AppendHex6<write::kLowerHex>(out, rgb);
        write::Append(out, kOpenEnd);
    }
    template <typename Out> static void Close(Out& out) { write::Append(out, kClose); }
    // Styles go in one outer span: weight and slant are inherited, and a
    // decoration is drawn across every element inside.
    template <typename Out> static void Begin(Out& out, Styles styles) {
        if (!styles.Any())
            return;
        static constexpr write::Ascii kStyleOpen{"<span style=\""};
        write::Reserve(out, 96);
        write::Append(out, kStyleOpen);
        const char* separator = "";
        const auto declare = [&](const char* declaration) {
            write::AppendText(out, separator);
            write::AppendText(out, declaration);
            separator = ";";
        };
        if (styles.bold)
            declare("font-weight:bold");
        if (styles.italic)
            declare("font-style:italic");
        if (styles.underline && styles.strikethrough)
            declare("text-decoration:underline line-through");
        else if (styles.underline)
            declare("text-decoration:underline");
        else if (styles.strikethrough)
            declare("text-decoration:line-through");
        write::Append(out, kOpenEnd);
    }
    template <typename Out> static void End(Out& out, Styles styles, std::size_t) {
        if (styles.Any())
            write::Append(out, kClose);
    }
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
