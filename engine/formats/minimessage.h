// <#rrggbb>c at every change of colour, the game-chat format. Its grammar
// escapes a "<" in text with a backslash, and a backslash with another.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <vector>

namespace lumorra {

struct MiniMessageGradient;

struct MiniMessageWriter : WriterDefaults {
    // <gradient:#a:#b> fades a run itself (formats/gradient.h).
    using Gradient = MiniMessageGradient;
    static constexpr bool kObfuscated = true;
    static constexpr bool kSequences = true;
    // Units of a colour tag.
    static constexpr std::size_t kFrame = 9;
    static constexpr bool kKeyIsCode = false;

    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles) {
        out += '<';
        out += '#';
        write::AppendHex6<write::kLowerHex>(out, rgb);
        out += '>';
    }
    // Styles open once at the start and, like the colours, are never
    // closed: the end of the text closes every tag.
    template <typename Out> static void Begin(Out& out, Styles styles) {
        write::AppendStyleTags(out, styles, {"<b>", "<i>", "<u>", "<st>", "<obf>"});
    }
    // Kept text: every tag closed, the styles opened again.
    template <typename Out> static void Reset(Out& out, Styles styles) {
        write::Append(out, write::Ascii("<reset>"));
        Begin(out, styles);
    }
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool) {
        Bare(out, character);
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        for (const Char unit : text) {
            if (unit == '<' || unit == '\\')
                out += '\\';
            out += unit;
        }
    }
};

// The colour that <gradient:#from:#to> gives the place-th of the places
// (code points, white space too) it holds, by the reader's own arithmetic.
std::uint32_t MiniMessageGradientAt(std::uint32_t from, std::uint32_t to, std::size_t place,
                                    std::size_t places);

// A run as one gradient tag; the last may stay open, as the end of the text
// closes every tag.
struct MiniMessageGradient {
    static bool Usable(const WriteOptions&) { return true; }
    template <typename Out> static void Begin(Out& out, Styles styles) {
        MiniMessageWriter::Begin(out, styles);
    }
    template <typename Out>
    static void Run(Out& out, std::u16string_view text, std::uint32_t from, std::uint32_t to,
                    bool last) {
        write::Append(out, write::Ascii("<gradient:#"));
        write::AppendHex6<write::kLowerHex>(out, from);
        write::Append(out, write::Ascii(":#"));
        write::AppendHex6<write::kLowerHex>(out, to);
        out += '>';
        MiniMessageWriter::Bare(out, text);
        if (!last)
            write::Append(out, write::Ascii("</gradient>"));
    }
    template <typename Out> static void Bare(Out& out, std::u16string_view text) {
        MiniMessageWriter::Bare(out, text);
    }
    template <typename Out> static void End(Out&, Styles) {}
    static std::uint32_t At(std::uint32_t from, std::uint32_t to, std::size_t place,
                            std::size_t places) {
        return MiniMessageGradientAt(from, to, place, places);
    }
};

// The text and colours of MiniMessage: the colour tags <#rrggbb>,
// <color:X>, <colour:X>, <c:X> and the named colours (<red>) open a colour,
// their closing tags and <reset> end it; "\<" and "\\" are escapes. The
// decorations <b>/<bold>, <i>/<em>/<italic>, <u>/<underlined>,
// <st>/<strikethrough> set a style until their closing tag or <reset>
// (<!b> and <b:false> clear it). <gradient>, <rainbow> and <transition>
// colour what they hold as the chat library does, phase included; <br> is
// a line break; other tags of the grammar (<click>...) show nothing; a "<"
// that starts no tag, or a tag the library refuses, is text. colorTags,
// when given, counts the colour tags opened.
std::vector<PreviewRun> ReadMiniMessage(std::u16string_view text,
                                        std::uint32_t defaultRgb = kDefaultRgb,
                                        std::size_t* colorTags = nullptr);

} // namespace lumorra
