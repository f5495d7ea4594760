#include "formats/template.h"

#include "color/oklab.h"
#include "fade.h"
#include "formats/write.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace lumorra {
namespace {

using Kind = TemplatePiece::Kind;

bool IsHexDigit(char16_t unit) {
    return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f') ||
           (unit >= 'A' && unit <= 'F');
}

unsigned HexValue(char16_t unit) {
    if (unit <= '9')
        return unit - '0';
    return (unit | 0x20) - 'a' + 10;
}

// mIRC's sixteen colours, as its own page lists them (www.mirc.com/colors.html).
constexpr std::uint32_t kMircColors[16] = {
    0xFFFFFF, 0x000000, 0x00007F, 0x009300, 0xFF0000, 0x7F0000, 0x9C009C, 0xFC7F00,
    0xFFFF00, 0x00FC00, 0x009393, 0x00FFFF, 0x0000FC, 0xFF00FF, 0x7F7F7F, 0xD2D2D2,
};

} // namespace

void FormatTemplate::Finish() {
    aloneBits = {};
    escapeBits = {};
    special.clear();
    // The reader takes the first unit of the close for the end of a tag,
    // and in a template that never closes that of the code for the start of
    // one: where the text holds it unescaped, it needs a tag of its own, so
    // that no text after it in a merged run completes the markup.
    const Markup* ends = Closes() ? &close : nullptr;
    if (!Closes() && !open.empty() && open.front().kind == Kind::kText)
        ends = &open.front().text;
    const unsigned implied = ends != nullptr && !ends->wide.empty() ? ends->wide.front() : 128;
    for (unsigned unit = 0; unit < 128; ++unit) {
        const bool escaped = EscapeOf(unit) != nullptr;
        const bool apart = alone[unit] || (unit == implied && !escaped);
        if (apart)
            aloneBits[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        if (escaped)
            escapeBits[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        if (apart || escaped)
            special += static_cast<char>(unit);
        unitKinds[unit] = static_cast<std::uint8_t>((escaped ? detail::kEscaped : 0) |
                                                    (apart ? detail::kAlone : 0));
    }
    // Units in UTF-8, which is never fewer than in UTF-16.
    std::size_t styles = 0;
    for (const Markup& code : styleCodes)
        styles += code.narrow.size();
    openRoom = Markup::kPadded + styles;
    for (const TemplatePiece& piece : open)
        openRoom += piece.kind == Kind::kDigits ? 6 * (piece.text.narrow.size() + 1)
                                                : piece.text.narrow.size() + 6;
    closeRoom = Markup::kPadded + close.narrow.size();
    escapeRoom = Markup::kPadded;
    for (const auto& [unit, escape] : escapes)
        escapeRoom = std::max(escapeRoom, Markup::kPadded + escape.narrow.size());
    longMarkup = openRoom + closeRoom > kMarkupRoom;
    palette = std::any_of(open.begin(), open.end(),
                          [](const TemplatePiece& piece) { return piece.kind == Kind::kMirc; });
    // Text, then six hex digits, then text: the shape of most targets.
    std::size_t hex = open.size();
    for (std::size_t k = 0; k < open.size(); ++k) {
        if (open[k].kind != Kind::kText) {
            hex = hex == open.size() &&
                          (open[k].kind == Kind::kUpperHex || open[k].kind == Kind::kLowerHex)
                      ? k
                      : open.size() + 1;
        }
    }
    hexShape = hex < open.size();
    if (hexShape) {
        hexUpper = open[hex].kind == Kind::kUpperHex;
        std::u16string before, after;
        for (std::size_t k = 0; k < open.size(); ++k) {
            if (k != hex)
                (k < hex ? before : after) += open[k].text.wide;
        }
        hexBefore = MarkupOf(before);
        hexAfter = MarkupOf(after);
    }
}

bool HoldsNoSpecial(const FormatTemplate& format, std::string_view text) {
    // More than a few, and a scan for each costs more than it saves.
    constexpr std::size_t kMost = 4;
    if (format.special.size() > kMost)
        return false;
    return std::all_of(format.special.begin(), format.special.end(), [text](char unit) {
        return text.empty() || std::memchr(text.data(), unit, text.size()) == nullptr;
    });
}

void FormatTemplate::SetEscape(char16_t unit, Markup markup) {
    if (unit >= 128)
        return;
    if (escapeAt[unit] != 0) {
        escapes[escapeAt[unit] - 1].second = std::move(markup);
        return;
    }
    escapes.emplace_back(unit, std::move(markup));
    escapeAt[unit] = static_cast<std::uint8_t>(escapes.size());
}

Markup MarkupOf(std::u16string_view text) {
    Markup markup{ToUtf8(text), std::u16string(text)};
    markup.padded = markup.narrow.size() <= Markup::kPadded;
    if (markup.padded) {
        std::copy(markup.narrow.begin(), markup.narrow.end(), markup.narrowBlock.begin());
        std::copy(markup.wide.begin(), markup.wide.end(), markup.wideBlock.begin());
    }
    return markup;
}

int NearestMircColor(std::uint32_t rgb) {
    static const auto labs = [] {
        std::array<Coords, 16> out{};
        for (int k = 0; k < 16; ++k)
            out[k] = OklabFromRgb(kMircColors[k]);
        return out;
    }();
    return static_cast<int>(NearestInOklab(rgb, labs));
}

std::uint32_t MircColor(int index) {
    return kMircColors[index & 15];
}

TemplateParse ParseTemplate(std::string_view utf8) {
    const std::u16string text = ToUtf16(utf8);
    FormatTemplate format;
    format.source = std::string(utf8);
    std::u16string literal;
    bool seenChar = false;
    bool channels[3] = {false, false, false};
    bool colour = false;
    const auto flush = [&] {
        if (!literal.empty()) {
            format.open.push_back({Kind::kText, MarkupOf(literal)});
            literal.clear();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal += u'}';
                ++i;
                continue;
            }
            return std::string("a '}' outside a token (write }} for a brace)");
        }
        if (unit != '{') {
            literal += unit;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += u'{';
            ++i;
            continue;
        }
        const std::size_t end = text.find(u'}', i);
        if (end == std::u16string::npos)
            return "unclosed token '" + ToUtf8(text.substr(i)) + "'";
        const std::u16string token = text.substr(i, end - i + 1);
        const std::string name = ToUtf8(token);
        i = end;
        if (token == u"{char}") {
            if (seenChar)
                return std::string("more than one {char}");
            seenChar = true;
            flush();
            continue;
        }
        if (seenChar)
            return "the token '" + name + "' after {char}: colours go before it";
        flush();
        TemplatePiece piece;
        if (token == u"{HEX}") {
            piece.kind = Kind::kUpperHex;
        } else if (token == u"{hex}") {
            piece.kind = Kind::kLowerHex;
        } else if (token == u"{r}" || token == u"{g}" || token == u"{b}") {
            const int k = token == u"{r}" ? 0 : token == u"{g}" ? 1 : 2;
            piece.kind = k == 0 ? Kind::kRed : k == 1 ? Kind::kGreen : Kind::kBlue;
            channels[k] = true;
        } else if (token.starts_with(u"{digits:")) {
            piece.kind = Kind::kDigits;
            piece.text = MarkupOf(token.substr(8, token.size() - 9));
            if (piece.text.empty())
                return "the token '" + name + "' has no text before the digits";
        } else if (token == u"{mirc}") {
            piece.kind = Kind::kMirc;
        } else {
            return "unknown token '" + name + "'";
        }
        colour = true;
        format.open.push_back(std::move(piece));
    }
    if (!seenChar)
        return std::string("no {char} in the template");
    format.close = MarkupOf(literal);
    if ((channels[0] || channels[1] || channels[2]) && !(channels[0] && channels[1] && channels[2]))
        return std::string("{r}, {g} and {b} go together");
    if (!colour)
        return std::string(
            "no colour token in the template: give {HEX}, {hex}, {r}{g}{b}, {digits:P} or {mirc}");
    format.Finish();
    return format;
}

TemplateCodeParse ParseTemplateCode(std::string_view text) {
    // A code is what a template holds before {char}: parsed as one, without
    // a {char} of its own.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "{{")
            ++i;
        else if (text.substr(i, 6) == "{char}")
            return std::string("a code holds no {char}");
    }
    TemplateParse parsed = ParseTemplate(std::string(text) + "{char}");
    if (auto* why = std::get_if<std::string>(&parsed))
        return std::move(*why);
    return std::move(std::get<FormatTemplate>(parsed).open);
}

std::string ReadBackDoubt(const FormatTemplate& format) {
    const std::vector<TemplatePiece>& open = format.open;
    if (open.empty() || open.front().kind != Kind::kText)
        return "the code starts with a colour, which the text itself can hold";
    const std::u16string_view lead = open.front().text.wide;
    if (IsHexDigit(lead.front()))
        return "the code starts with the hex digit '" + ToUtf8(lead.substr(0, 1)) +
               "', which a colour's digits run into";
    if (IsWhiteSpace(static_cast<char32_t>(lead.front())))
        return std::string("the code starts with white space, which the text itself can hold");
    const auto decimal = [](Kind kind) {
        return kind == Kind::kRed || kind == Kind::kGreen || kind == Kind::kBlue;
    };
    static constexpr std::string_view kNames[] = {"{r}", "{g}", "{b}"};
    for (std::size_t k = 0; k < open.size(); ++k) {
        if (!decimal(open[k].kind))
            continue;
        const std::string_view name =
            kNames[static_cast<int>(open[k].kind) - static_cast<int>(Kind::kRed)];
        if (k + 1 == open.size())
            return std::string(name) + " runs into the character: a digit there would be read "
                                       "as part of the number";
        const TemplatePiece& next = open[k + 1];
        if (decimal(next.kind) || (next.kind == Kind::kText && next.text.wide.front() >= u'0' &&
                                   next.text.wide.front() <= u'9'))
            return std::string(name) + " runs into a number: nothing tells where it ends";
    }
    return {};
}

std::uint32_t GradientColor(std::uint32_t from, std::uint32_t to, std::size_t place,
                            std::size_t places) {
    std::uint32_t rgb = 0;
    for (const int shift : {16, 8, 0}) {
        const double a = static_cast<double>((from >> shift) & 0xFF);
        const double b = static_cast<double>((to >> shift) & 0xFF);
        const double step = places > 1 ? (b - a) / static_cast<double>(places - 1) : 0;
        rgb |= static_cast<std::uint32_t>(
                   InterpolateChannel(a, step, static_cast<std::int64_t>(place)))
               << shift;
    }
    return rgb;
}

namespace detail {
const FormatTemplate& DefaultTemplate() {
    static const FormatTemplate format = std::get<FormatTemplate>(ParseTemplate("<#{HEX}>{char}"));
    return format;
}
} // namespace detail

namespace {

bool MatchAt(std::u16string_view text, std::size_t i, std::u16string_view piece) {
    return !piece.empty() && text.substr(i, piece.size()) == piece;
}

} // namespace

std::size_t MatchTemplateOpen(const FormatTemplate& format, std::u16string_view text,
                              std::size_t start, std::uint32_t& rgb) {
    return MatchTemplateCode(format, format.open, text, start, rgb);
}

std::size_t MatchTemplateCode(const FormatTemplate& format, std::span<const TemplatePiece> code,
                              std::u16string_view text, std::size_t start, std::uint32_t& rgb) {
    std::size_t i = start;
    std::uint32_t value = 0;
    for (const TemplatePiece& piece : code) {
        switch (piece.kind) {
        case Kind::kText:
            if (!MatchAt(text, i, piece.text.wide))
                return 0;
            i += piece.text.wide.size();
            break;
        case Kind::kUpperHex:
        case Kind::kLowerHex: {
            int digits = 0;
            while (digits < 6 && i + digits < text.size() && IsHexDigit(text[i + digits]))
                ++digits;
            if (digits == 6) {
                for (int k = 0; k < 6; ++k)
                    value = value << 4 | HexValue(text[i + k]);
            } else if (format.shortHex && digits >= 3) {
                for (int k = 0; k < 3; ++k)
                    value = value << 8 | HexValue(text[i + k]) * 0x11;
                digits = 3;
            } else {
                return 0;
            }
            i += static_cast<std::size_t>(digits);
            break;
        }
        case Kind::kRed:
        case Kind::kGreen:
        case Kind::kBlue: {
            unsigned channel = 0;
            int digits = 0;
            while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '9') {
                channel = channel * 10 + (text[i] - '0');
                ++i;
                ++digits;
            }
            if (digits == 0 || channel > 255)
                return 0;
            const int shift = piece.kind == Kind::kRed ? 16 : piece.kind == Kind::kGreen ? 8 : 0;
            value = (value & ~(0xFFu << shift)) | channel << shift;
            break;
        }
        case Kind::kDigits:
            for (int k = 0; k < 6; ++k) {
                if (!MatchAt(text, i, piece.text.wide))
                    return 0;
                i += piece.text.wide.size();
                if (i >= text.size() || !IsHexDigit(text[i]))
                    return 0;
                value = value << 4 | HexValue(text[i]);
                ++i;
            }
            break;
        case Kind::kMirc: {
            // Up to two digits, as mIRC takes them.
            int index = -1;
            if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                index = text[i++] - '0';
                if (i < text.size() && text[i] >= '0' && text[i] <= '9')
                    index = index * 10 + (text[i++] - '0');
            }
            if (index < 0 || index > 15)
                return 0;
            value = MircColor(index);
            break;
        }
        }
    }
    rgb = value;
    return i - start;
}

std::optional<std::u16string> MarkupStarts(const FormatTemplate& format) {
    const FormatTemplate::Gradient& gradient = format.gradient;
    std::u16string starts;
    for (const std::vector<TemplatePiece>* code :
         {&format.open, &gradient.start, &gradient.stop, &gradient.end}) {
        if (code->empty())
            continue;
        if (code->front().kind != Kind::kText || code->front().text.wide.empty())
            return std::nullopt;
        starts += code->front().text.wide.front();
    }
    if (format.open.empty())
        return std::nullopt;
    for (const Markup* markup : {&format.close, &format.reset})
        if (!markup->wide.empty())
            starts += markup->wide.front();
    for (const auto& [unit, escape] : format.escapes)
        if (!escape.wide.empty())
            starts += escape.wide.front();
    return starts;
}

std::vector<PreviewRun> ReadTemplate(const FormatTemplate& format, std::u16string_view text,
                                     std::uint32_t defaultRgb, std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    std::size_t tags = 0;
    if (MatchAt(text, 0, format.prefix.wide))
        text.remove_prefix(format.prefix.wide.size());
    if (!format.suffix.empty() && text.ends_with(format.suffix.wide))
        text.remove_suffix(format.suffix.wide.size());
    std::uint32_t rgb = defaultRgb;
    Styles styles;
    bool inside = false;
    const auto readStyles = [&](std::size_t& i) {
        for (bool any = true; any;) {
            any = false;
            for (int k = 0; k < kTemplateStyles; ++k) {
                if (MatchAt(text, i, format.styleCodes[k].wide)) {
                    i += format.styleCodes[k].wide.size();
                    bool* flags[] = {&styles.bold, &styles.italic, &styles.underline,
                                     &styles.strikethrough};
                    *flags[k] = true;
                    any = true;
                }
            }
        }
    };
    std::size_t i = 0;
    if (!format.stylesEach)
        readStyles(i);
    const Styles startStyles = styles;
    std::u16string pending;
    std::vector<std::pair<char16_t, const std::u16string*>> escapes;
    for (const auto& [unit, escape] : format.escapes) {
        if (!escape.empty())
            escapes.emplace_back(unit, &escape.wide);
    }
    std::sort(escapes.begin(), escapes.end());
    const auto emit = [&] {
        AppendRun(runs, pending, inside || !format.Closes() ? rgb : defaultRgb, styles);
        pending.clear();
    };
    // An open gradient: the colour its stretch of text (pending) starts
    // from. A stretch ends at the gradient's next code, with that code's
    // colour, or at any other code or the end, in its first colour.
    bool shading = false;
    std::uint32_t shadeFrom = 0;
    const auto endStretch = [&](std::optional<std::uint32_t> to) {
        shading = false;
        if (!to) {
            AppendRun(runs, pending, shadeFrom, styles);
            pending.clear();
            return;
        }
        const std::size_t places = CharacterCount(pending);
        const std::u16string_view stretch = pending;
        for (std::size_t k = 0, place = 0; k < stretch.size(); ++place) {
            const std::size_t size = CharacterAt(stretch, k).size();
            AppendRun(runs, stretch.substr(k, size), GradientColor(shadeFrom, *to, place, places),
                      styles);
            k += size;
        }
        pending.clear();
    };
    const FormatTemplate::Gradient& gradient = format.gradient;
    const auto matchCode = [&](std::span<const TemplatePiece> code, std::size_t at,
                               std::uint32_t& value) {
        return code.empty() ? std::size_t{0} : MatchTemplateCode(format, code, text, at, value);
    };
    // Any unit that no markup starts with is text, taken at once, as most of
    // a long text is (--from auto runs every profile's reader over every
    // text).
    const std::optional<std::u16string> starts = MarkupStarts(format);
    const bool filtered = starts.has_value();
    const std::u16string_view starters = filtered ? std::u16string_view(*starts) : u"";
    while (i < text.size()) {
        if (filtered && starters.find(text[i]) == std::u16string_view::npos) {
            pending += text[i++];
            continue;
        }
        std::uint32_t value = 0;
        if (shading) {
            // Within a gradient only its own codes go on with it; styles
            // after a stop add to those after its start.
            std::size_t length = matchCode(gradient.stop, i, value);
            const bool stop = length != 0;
            if (!stop)
                length = matchCode(gradient.end, i, value);
            if (length != 0) {
                endStretch(value);
                ++tags;
                i += length;
                if (stop) {
                    shading = true;
                    shadeFrom = value;
                    if (format.stylesEach)
                        readStyles(i);
                } else {
                    rgb = value;
                    inside = false;
                }
                continue;
            }
            if (matchCode(gradient.start, i, value) != 0 ||
                MatchTemplateOpen(format, text, i, value) != 0 ||
                (!format.Closes() && MatchAt(text, i, format.reset.wide)))
                endStretch(std::nullopt);
        }
        // A tag holds at least one character, as the writer writes it: the
        // first unit after the code is text even where it could close.
        if (!shading && format.Closes() && inside && !pending.empty() &&
            MatchAt(text, i, format.close.wide)) {
            emit();
            inside = false;
            i += format.close.wide.size();
            continue;
        }
        if (!shading && !format.Closes() && MatchAt(text, i, format.reset.wide)) {
            emit();
            rgb = defaultRgb;
            i += format.reset.wide.size();
            styles = startStyles;
            readStyles(i);
            continue;
        }
        if (!shading && !(format.Closes() && inside)) {
            // A gradient's start before the open pieces: it may begin as
            // they do.
            std::size_t length = matchCode(gradient.start, i, value);
            shading = length != 0;
            if (!shading)
                length = MatchTemplateOpen(format, text, i, value);
            if (length != 0) {
                emit();
                (shading ? shadeFrom : rgb) = value;
                inside = !shading;
                ++tags;
                i += length;
                if (format.stylesEach) {
                    styles = startStyles;
                    readStyles(i);
                }
                continue;
            }
        }
        bool escaped = false;
        for (const auto& [unit, escape] : escapes) {
            if (MatchAt(text, i, *escape)) {
                pending += unit;
                i += escape->size();
                escaped = true;
                break;
            }
        }
        if (!escaped)
            pending += text[i++];
    }
    if (shading)
        endStretch(std::nullopt);
    emit();
    if (colorTags != nullptr)
        *colorTags = tags;
    return runs;
}

std::vector<PreviewRun> ReadActiveTemplate(std::u16string_view text, std::uint32_t defaultRgb,
                                           std::size_t* colorTags) {
    const FormatTemplate* format = detail::tActive.format;
    return ReadTemplate(format != nullptr ? *format : detail::DefaultTemplate(), text, defaultRgb,
                        colorTags);
}

} // namespace lumorra
