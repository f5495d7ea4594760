// A format the user spells: the code written at each change of colour, as
// a template such as "<#{HEX}>{char}", with a prefix and a suffix around the
// whole text, the style codes and where they go, and the escapes of
// characters that the target reads as codes. A template is both a writer in
// the one writer loop (formats/write.h) and a reader.
//
// Tokens: {char} the character (or run), {HEX} and {hex} six upper- or
// lowercase hex digits, {r} {g} {b} the channels in decimal, {digits:P} each
// of the six uppercase digits after the text P, {mirc} the nearest of mIRC's
// sixteen colours as two digits, {{ and }} literal braces. Everything before
// {char} is written when a colour opens, everything after it when it closes;
// a template with nothing after {char} never closes (a sequence format).
//
// A target may also have a run-level gradient: a code with a colour before
// the first character, one at each colour it passes through, and one after
// the last (a profile's gradient keys). The reader spreads the colours over
// the characters between two codes, a straight line in each sRGB channel
// from the first character (the colour before) to the last (the colour
// after), by the engine's one interpolation rule; a character is a code
// point, white space included. A stretch that no code ends keeps its first
// colour throughout.
#pragma once

#include "formats/kept.h"
#include "formats/run.h"
#include "formats/write.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumorra {

// ASCII or any other markup, ready for either output.
struct Markup {
    std::string narrow; // UTF-8
    std::u16string wide;
    // Markup of at most kPadded bytes also as a block of that size, which
    // goes out in one copy of a known size (MarkupOf fills it).
    static constexpr std::size_t kPadded = 16;
    bool padded = false;
    std::array<char, kPadded> narrowBlock{};
    std::array<char16_t, kPadded> wideBlock{};
    bool empty() const { return wide.empty(); }
};

Markup MarkupOf(std::u16string_view text);

struct TemplatePiece {
    enum class Kind : std::uint8_t {
        kText,
        kUpperHex,
        kLowerHex,
        kRed,
        kGreen,
        kBlue,
        kDigits,
        kMirc
    };
    Kind kind = Kind::kText;
    // The text itself, or the text before each digit.
    Markup text;
};

// The styles a template can set, in the order they are written.
inline constexpr int kTemplateStyles = 4;

struct FormatTemplate {
    std::vector<TemplatePiece> open;
    Markup close;
    Markup prefix;
    Markup suffix;
    // What ends a colour before kept text in a template that never closes;
    // empty where the target has nothing for it.
    Markup reset;
    // Bold, italic, underline, strikethrough; empty where the target has none.
    std::array<Markup, kTemplateStyles> styleCodes;
    // After every colour code (codes that a colour switches off), rather
    // than once at the start.
    bool stylesEach = false;
    // What each ASCII character that the target reads as a code is written
    // as, in the order given, and for each ASCII unit 1 + its place there (0
    // for none): few have one, and a template is copied whole.
    std::vector<std::pair<char16_t, Markup>> escapes;
    std::array<std::uint8_t, 128> escapeAt{};
    bool anyEscape = false;
    const Markup* EscapeOf(std::uint32_t unit) const {
        return unit < 128 && escapeAt[unit] != 0 ? &escapes[escapeAt[unit] - 1].second : nullptr;
    }
    // Sets (or sets again) the escape of an ASCII unit.
    void SetEscape(char16_t unit, Markup markup);
    // ASCII characters that must have a tag of their own: one that the
    // reader takes for the end of any tag, or the start of a code that the
    // text after it in a merged run could complete. Finish adds the first
    // unit of the close, or of a sequence's code, unless it is escaped.
    std::array<bool, 128> alone{};
    // The template as given, for messages.
    std::string source;
    // Worked out by Finish: the alone and escaped ASCII characters as bits,
    // and the commonest shape of the open pieces, text, six hex digits and
    // text, which Open writes without walking the pieces.
    std::array<std::uint64_t, 2> aloneBits{};
    std::array<std::uint64_t, 2> escapeBits{};
    // Those units themselves, in order.
    std::string special;
    // For each ASCII unit, 1 when it is escaped and 2 when it is alone.
    std::array<std::uint8_t, 128> unitKinds{};
    // The most an open, a close and an escaped unit write, a block's
    // overrun included: the writer makes that room first, as a template
    // may be longer than any fixed format's markup.
    std::size_t openRoom = 0;
    std::size_t closeRoom = 0;
    std::size_t escapeRoom = 0;
    // Whether an open and a close together may pass the room that the loop
    // makes for every character.
    bool longMarkup = false;
    // Its colours are the nearest of a palette's ({mirc}), not those given.
    bool palette = false;
    bool hexShape = false;
    bool hexUpper = false;
    Markup hexBefore;
    Markup hexAfter;

    // The run-level gradient's codes, each with one colour and no {char};
    // empty where the target has none. stop may stay empty.
    struct Gradient {
        std::vector<TemplatePiece> start;
        std::vector<TemplatePiece> stop;
        std::vector<TemplatePiece> end;
    };
    Gradient gradient;
    // Read colours also as three hex digits, each doubled ({#60c} for
    // {#6600cc}); written always as six.
    bool shortHex = false;

    bool Closes() const { return !close.empty(); }
    bool HasGradient() const { return !gradient.start.empty(); }
    // Once the escapes and the alone characters are set.
    void Finish();
};

// A template, or why it is not one (naming the token at fault).
using TemplateParse = std::variant<FormatTemplate, std::string>;

// Reads the template language (UTF-8).
TemplateParse ParseTemplate(std::string_view text);

// Why text written with a template may not read back as it was written,
// or empty when it reads back: a code that starts with a colour, or with a
// hex digit or white space, which the text itself can hold; a number that
// runs into another number or the character, where it cannot be told where
// it ends.
std::string ReadBackDoubt(const FormatTemplate& format);

// A code with a colour in the template language, without {char}: a
// gradient's start, stop or end.
using TemplateCodeParse = std::variant<std::vector<TemplatePiece>, std::string>;
TemplateCodeParse ParseTemplateCode(std::string_view text);

// The nearest of mIRC's sixteen colours to 0xRRGGBB, in OKLab.
int NearestMircColor(std::uint32_t rgb);
std::uint32_t MircColor(int index);

// The text and colours of a text written with the template: its own codes
// give the colours, its escapes are undone, text outside them takes
// defaultRgb. colorTags counts the colour codes.
std::vector<PreviewRun> ReadTemplate(const FormatTemplate& format, std::u16string_view text,
                                     std::uint32_t defaultRgb, std::size_t* colorTags);

// How many units of text match the open pieces at i (0 when they do not),
// with the colour they give.
std::size_t MatchTemplateOpen(const FormatTemplate& format, std::u16string_view text, std::size_t i,
                              std::uint32_t& rgb);
// The same for any code of the template (its open pieces, a gradient's).
std::size_t MatchTemplateCode(const FormatTemplate& format, std::span<const TemplatePiece> code,
                              std::u16string_view text, std::size_t i, std::uint32_t& rgb);

// The units that the template's markup may start with (its codes', its
// close's, its reset's and its escapes' first units), or nothing where a
// code starts with a token and so any unit may.
std::optional<std::u16string> MarkupStarts(const FormatTemplate& format);

// The colour of place (0 to places - 1) of a gradient's stretch from one
// colour to the next, as the template reader spreads them.
std::uint32_t GradientColor(std::uint32_t from, std::uint32_t to, std::size_t place,
                            std::size_t places);

namespace detail {
// The template being written on this thread: the writer's static calls
// cannot take it as an argument. The bits are copied beside it, as the
// writer asks them of every character.
inline constexpr std::uint8_t kEscaped = 1;
inline constexpr std::uint8_t kAlone = 2;
struct ActiveTemplate {
    const FormatTemplate* format = nullptr;
    // kEscaped and kAlone for each ASCII unit.
    std::array<std::uint8_t, 128> kinds{};
};
inline thread_local ActiveTemplate tActive;
inline void SetActive(const FormatTemplate* format) {
    tActive.format = format;
    if (format != nullptr)
        tActive.kinds = format->unitKinds;
}
inline bool Is(std::uint8_t kind, std::uint32_t unit) {
    return unit < 128 && (tActive.kinds[unit] & kind) != 0;
}
inline thread_local std::uint32_t tMircRgb = 0x1000000;
inline thread_local int tMircIndex = 0;
const FormatTemplate& DefaultTemplate();
} // namespace detail

// A short piece as its whole block, where the output has the room for it
// (every call has kMarkupRoom): a copy of a known size costs less than one
// of the piece's own.
template <typename Out>
[[gnu::always_inline]] inline void AppendMarkup(Out& out, const Markup& markup) {
    constexpr bool kWide = std::is_same_v<typename Out::value_type, char16_t>;
    constexpr std::size_t kBlock = Markup::kPadded;
    if constexpr (requires { out.template AppendBlock<kBlock>(nullptr, 0); }) {
        if (markup.padded) {
            if constexpr (kWide)
                out.template AppendBlock<kBlock>(markup.wideBlock.data(), markup.wide.size());
            else
                out.template AppendBlock<kBlock>(markup.narrowBlock.data(), markup.narrow.size());
            return;
        }
    }
    if constexpr (kWide)
        out.append(markup.wide.data(), markup.wide.size());
    else
        out.append(markup.narrow.data(), markup.narrow.size());
}

// The pieces of a code (a template's open pieces, a gradient's code) with
// their colour.
template <typename Out>
[[gnu::always_inline]] inline void AppendCode(Out& out, std::span<const TemplatePiece> code,
                                              std::uint32_t rgb) {
    for (const TemplatePiece& piece : code) {
        switch (piece.kind) {
        case TemplatePiece::Kind::kText:
            AppendMarkup(out, piece.text);
            break;
        case TemplatePiece::Kind::kUpperHex:
            write::AppendHex6<write::kUpperHex>(out, rgb);
            break;
        case TemplatePiece::Kind::kLowerHex:
            write::AppendHex6<write::kLowerHex>(out, rgb);
            break;
        case TemplatePiece::Kind::kRed:
            write::AppendDecimal(out, (rgb >> 16) & 0xFF);
            break;
        case TemplatePiece::Kind::kGreen:
            write::AppendDecimal(out, (rgb >> 8) & 0xFF);
            break;
        case TemplatePiece::Kind::kBlue:
            write::AppendDecimal(out, rgb & 0xFF);
            break;
        case TemplatePiece::Kind::kDigits:
            for (int shift = 20; shift >= 0; shift -= 4) {
                AppendMarkup(out, piece.text);
                out +=
                    static_cast<typename Out::value_type>(write::kUpperHex[(rgb >> shift) & 0xF]);
            }
            break;
        case TemplatePiece::Kind::kMirc: {
            if (rgb != detail::tMircRgb) {
                detail::tMircRgb = rgb;
                detail::tMircIndex = NearestMircColor(rgb);
            }
            const int index = detail::tMircIndex;
            out += static_cast<typename Out::value_type>('0' + index / 10);
            out += static_cast<typename Out::value_type>('0' + index % 10);
            break;
        }
        }
    }
}

// Whether text holds none of the units that the template escapes or gives
// a tag of their own: then it can go out as it is, without a look at each
// unit. Asked of a few such units only, each found at the speed of memchr.
bool HoldsNoSpecial(const FormatTemplate& format, std::string_view text);

// The writer of a template: kCloses tells tags that close from sequences;
// kChecked looks at each unit for escapes and alone characters, which a
// text that holds none does without.
template <bool kCloses, bool kChecked = true> struct TemplateWriter {
    static constexpr bool kSequences = !kCloses;
    static constexpr std::size_t kFrame = 24;
    static constexpr bool kKeyIsCode = false;
    // A template spells its own style codes: 24-bit colour, no obfuscated.
    static constexpr bool kPalette = false;
    static constexpr bool kObfuscated = false;

    static const FormatTemplate& Active() { return *detail::tActive.format; }

    template <typename Out> static void Begin(Out& out, Styles styles) {
        const FormatTemplate& format = Active();
        write::Reserve(out, format.prefix.narrow.size() + format.openRoom + kMarkupRoom);
        AppendMarkup(out, format.prefix);
        if (!format.stylesEach)
            AppendStyles(out, format, styles);
    }
    template <typename Out> static void End(Out& out, Styles, std::size_t) {
        const FormatTemplate& format = Active();
        write::Reserve(out, format.suffix.narrow.size() + Markup::kPadded);
        AppendMarkup(out, format.suffix);
    }
    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles styles) {
        const FormatTemplate& format = Active();
        if (format.longMarkup)
            write::Reserve(out, format.openRoom + format.closeRoom);
        if (format.hexShape) {
            AppendMarkup(out, format.hexBefore);
            if (format.hexUpper)
                write::AppendHex6<write::kUpperHex>(out, rgb);
            else
                write::AppendHex6<write::kLowerHex>(out, rgb);
            AppendMarkup(out, format.hexAfter);
            if (format.stylesEach && styles.Any())
                OpenStyles(out, format, styles);
            return;
        }
        OpenPieces(out, format, rgb, styles);
    }
    template <typename Out>
    [[gnu::noinline]] static void OpenStyles(Out& out, const FormatTemplate& format,
                                             Styles styles) {
        AppendStyles(out, format, styles);
    }
    // Any other shape, out of the loop that writes each character: inline,
    // its many pieces would take the registers of that loop.
    template <typename Out>
    [[gnu::noinline]] static void OpenPieces(Out& out, const FormatTemplate& format,
                                             std::uint32_t rgb, Styles styles) {
        AppendCode(out, format.open, rgb);
        if (format.stylesEach)
            AppendStyles(out, format, styles);
    }
    template <typename Out> static void Reset(Out& out, Styles styles) {
        const FormatTemplate& format = Active();
        write::Reserve(out, format.reset.narrow.size() + format.openRoom);
        AppendMarkup(out, format.reset);
        if (!format.reset.empty())
            AppendStyles(out, format, styles);
    }
    template <typename Out> static void Close(Out& out) {
        if constexpr (kCloses) {
            const FormatTemplate& format = Active();
            if (format.longMarkup)
                write::Reserve(out, format.closeRoom);
            AppendMarkup(out, format.close);
        }
    }
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool) {
        if constexpr (!kChecked) {
            out += character;
            return;
        }
        if (character.size() == 1 &&
            !detail::Is(detail::kEscaped, static_cast<std::uint32_t>(character[0]))) {
            out += character[0];
            return;
        }
        Bare(out, character);
    }
    template <typename Out, typename Char>
    static void Plain(Out& out, std::basic_string_view<Char> text) {
        Bare(out, text);
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        const FormatTemplate& format = Active();
        if (!kChecked || !format.anyEscape) {
            out += text;
            return;
        }
        write::Reserve(out, text.size() * format.escapeRoom);
        for (const Char unit : text) {
            if (detail::Is(detail::kEscaped, static_cast<std::uint32_t>(unit))) {
                // An escape is short markup; the room made counts a unit
                // as kEscapeGrowth.
                AppendMarkup(out, *format.EscapeOf(static_cast<std::uint32_t>(unit)));
            } else {
                out += unit;
            }
        }
    }
    template <typename Char> static bool EndsTag(std::basic_string_view<Char> character) {
        return kChecked && IsAlone(character);
    }
    // A sequence needs no code before an alone character: the one after it
    // keeps the text that follows apart.
    template <typename Char> static bool StartsTag(std::basic_string_view<Char> character) {
        return kChecked && kCloses && IsAlone(character);
    }

protected:
    template <typename Char> static bool IsAlone(std::basic_string_view<Char> character) {
        return character.size() == 1 &&
               detail::Is(detail::kAlone, static_cast<std::uint32_t>(character[0]));
    }
    template <typename Out>
    static void AppendStyles(Out& out, const FormatTemplate& format, Styles styles) {
        const bool on[] = {styles.bold, styles.italic, styles.underline, styles.strikethrough};
        for (int k = 0; k < kTemplateStyles; ++k) {
            if (on[k])
                AppendMarkup(out, format.styleCodes[k]);
        }
    }
};

// The gradient tag of the template this thread writes (formats/gradient.h),
// for a template that has one and lets --max-length write it.
struct TemplateGradient : TemplateWriter<false> {
    static bool Usable(const WriteOptions& options) {
        return options.custom != nullptr && options.custom->HasGradient();
    }
    template <typename Out> static void Begin(Out& out, Styles styles) {
        TemplateWriter<false>::Begin(out, styles);
    }
    template <typename Out>
    static void Run(Out& out, std::u16string_view text, std::uint32_t from, std::uint32_t to,
                    bool) {
        const FormatTemplate& format = Active();
        AppendCode(out, format.gradient.start, from);
        Bare(out, text);
        AppendCode(out, format.gradient.end, to);
    }
    template <typename Out> static void Bare(Out& out, std::u16string_view text) {
        TemplateWriter<false>::Bare(out, text);
    }
    template <typename Out> static void End(Out& out, Styles styles) {
        TemplateWriter<false>::End(out, styles, 0);
    }
    // The colours the template's reader gives a run, which the fit plans by.
    static std::uint32_t At(std::uint32_t from, std::uint32_t to, std::size_t place,
                            std::size_t places) {
        return GradientColor(from, to, place, places);
    }
};

// The format's entry in the list: the writer of whichever kind the options'
// template is.
struct AnyTemplateWriter : TemplateWriter<false> {
    using Gradient = TemplateGradient;
    // Makes options' template the one this thread writes; returns whether
    // it closes its tags.
    static bool Use(const WriteOptions& options) {
        detail::SetActive(options.custom != nullptr ? options.custom : &detail::DefaultTemplate());
        return detail::tActive.format->Closes();
    }
};

template <>
inline std::size_t WriteWith<AnyTemplateWriter>(std::u16string_view text,
                                                const CharacterColors& colors, WriteOptions options,
                                                std::u16string& out, CharacterEnds ends) {
    return AnyTemplateWriter::Use(options)
               ? WriteWith<TemplateWriter<true>>(text, colors, options, out, ends)
               : WriteWith<TemplateWriter<false>>(text, colors, options, out, ends);
}

template <>
inline std::size_t
WriteKeptWith<AnyTemplateWriter>(std::u16string_view text, std::span<const KeptSpan> kept,
                                 const CharacterColors& colors, WriteOptions options,
                                 std::u16string& out, CharacterEnds ends) {
    return AnyTemplateWriter::Use(options)
               ? WriteKeptWith<TemplateWriter<true>>(text, kept, colors, options, out, ends)
               : WriteKeptWith<TemplateWriter<false>>(text, kept, colors, options, out, ends);
}

// The reader of the list's entry: the template this thread writes.
std::vector<PreviewRun> ReadActiveTemplate(std::u16string_view text, std::uint32_t defaultRgb,
                                           std::size_t* colorTags);

// Makes a template the one this thread reads and writes for a while.
class TemplateScope {
public:
    explicit TemplateScope(const FormatTemplate* format) : saved_(detail::tActive.format) {
        if (format != nullptr)
            detail::SetActive(format);
    }
    ~TemplateScope() { detail::SetActive(saved_); }
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;

private:
    const FormatTemplate* saved_;
};

} // namespace lumorra
