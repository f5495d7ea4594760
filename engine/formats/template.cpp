#include "formats/template.h"

#include "color/oklab.h"
#include "fade.h"
#include "text/utf.h"

#include <algorithm>
#include <cstring>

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
    for (unsigned unit = 0; unit < 128; ++unit) {
        if (alone[unit])
            aloneBits[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        if (!escapes[unit].empty())
            escapeBits[unit >> 6] |= std::uint64_t{1} << (unit & 63);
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
    for (const Markup& escape : escapes)
        escapeRoom = std::max(escapeRoom, Markup::kPadded + escape.narrow.size());
    longMarkup = openRoom + closeRoom > kMarkupRoom;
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
    std::size_t i = start;
    std::uint32_t value = 0;
    for (const TemplatePiece& piece : format.open) {
        switch (piece.kind) {
        case Kind::kText:
            if (!MatchAt(text, i, piece.text.wide))
                return 0;
            i += piece.text.wide.size();
            break;
        case Kind::kUpperHex:
        case Kind::kLowerHex:
            if (i + 6 > text.size())
                return 0;
            for (int k = 0; k < 6; ++k) {
                if (!IsHexDigit(text[i + k]))
                    return 0;
                value = value << 4 | HexValue(text[i + k]);
            }
            i += 6;
            break;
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
    for (std::size_t unit = 0; unit < format.escapes.size(); ++unit) {
        if (!format.escapes[unit].empty())
            escapes.emplace_back(static_cast<char16_t>(unit), &format.escapes[unit].wide);
    }
    const auto emit = [&] {
        AppendRun(runs, pending, inside || !format.Closes() ? rgb : defaultRgb, styles);
        pending.clear();
    };
    // The units that markup may start with: any other unit is text, taken at
    // once, as most of a long text is (--from auto runs every profile's
    // reader over every text).
    std::u16string starters;
    bool filtered = !format.open.empty() && format.open.front().kind == Kind::kText &&
                    !format.open.front().text.wide.empty();
    if (filtered)
        starters += format.open.front().text.wide.front();
    for (const Markup* markup : {&format.close, &format.reset}) {
        if (!markup->wide.empty())
            starters += markup->wide.front();
    }
    for (const auto& [unit, escape] : escapes)
        starters += escape->front();
    while (i < text.size()) {
        if (filtered && starters.find(text[i]) == std::u16string::npos) {
            pending += text[i++];
            continue;
        }
        // A tag holds at least one character, as the writer writes it: the
        // first unit after the code is text even where it could close.
        if (format.Closes() && inside && !pending.empty() && MatchAt(text, i, format.close.wide)) {
            emit();
            inside = false;
            i += format.close.wide.size();
            continue;
        }
        if (!format.Closes() && MatchAt(text, i, format.reset.wide)) {
            emit();
            rgb = defaultRgb;
            i += format.reset.wide.size();
            styles = startStyles;
            readStyles(i);
            continue;
        }
        if (!(format.Closes() && inside)) {
            std::uint32_t value = 0;
            if (const std::size_t length = MatchTemplateOpen(format, text, i, value)) {
                emit();
                rgb = value;
                inside = true;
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
    emit();
    if (colorTags != nullptr)
        *colorTags = tags;
    return runs;
}

std::uint32_t TemplateGradient::At(std::uint32_t from, std::uint32_t to, std::size_t place,
                                   std::size_t places) {
    const double t = places > 1 ? static_cast<double>(place) / static_cast<double>(places - 1) : 0;
    std::uint32_t rgb = 0;
    for (const int shift : {16, 8, 0}) {
        const double a = static_cast<double>(from >> shift & 0xFF);
        const double b = static_cast<double>(to >> shift & 0xFF);
        rgb |= static_cast<std::uint32_t>(RoundHalfEven(a + t * (b - a))) << shift;
    }
    return rgb;
}

std::vector<PreviewRun> ReadActiveTemplate(std::u16string_view text, std::uint32_t defaultRgb,
                                           std::size_t* colorTags) {
    const FormatTemplate* format = detail::tActive.format;
    return ReadTemplate(format != nullptr ? *format : detail::DefaultTemplate(), text, defaultRgb,
                        colorTags);
}

} // namespace lumorra
