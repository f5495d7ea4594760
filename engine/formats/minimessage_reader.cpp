#include "formats/minimessage.h"

#include "color/css.h"
#include "formats/legacy.h"
#include "text/decimal.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace lumorra {
namespace {

// Tags of the grammar that set neither colour nor style; they show nothing.
constexpr std::array<std::string_view, 4> kOtherTags = {"click", "font", "hover", "insert"};
// Tags that put a component of one character (a key's name, a translated
// text) where they stand: shown as nothing here, each takes one place in a
// gradient, as the chat library counts a component that is not text.
constexpr std::array<std::string_view, 7> kComponentTags = {
    "key", "lang", "tr", "translate", "lang_or", "tr_or", "translate_or"};

struct StyleName {
    std::string_view name;
    int style; // in the order of Styles
};
constexpr std::array<StyleName, 11> kStyleTags = {{
    {"b", 0},
    {"bold", 0},
    {"em", 1},
    {"i", 1},
    {"italic", 1},
    {"u", 2},
    {"underlined", 2},
    {"st", 3},
    {"strikethrough", 3},
    {"obf", 4},
    {"obfuscated", 4},
}};

// The style a decoration tag's name sets, or -1.
int StyleOf(std::string_view name) {
    const auto it = std::find_if(kStyleTags.begin(), kStyleTags.end(),
                                 [name](const StyleName& tag) { return tag.name == name; });
    return it == kStyleTags.end() ? -1 : it->style;
}

bool& StyleField(Styles& styles, int style) {
    return style == 0   ? styles.bold
           : style == 1 ? styles.italic
           : style == 2 ? styles.underline
           : style == 3 ? styles.strikethrough
                        : styles.obfuscated;
}

// The game's sixteen colours by name, and the other spelling of its greys.
std::optional<std::uint32_t> NamedColor(std::string_view name) {
    if (name == "grey")
        name = "gray";
    else if (name == "dark_grey")
        name = "dark_gray";
    return GameColorNamed(name);
}

// The colour a tag's name and argument give: <#rrggbb>, <red>,
// <color:X>; nothing for a tag that is no colour.
std::optional<std::uint32_t> TagColor(std::string_view tag) {
    if (tag.size() == 7 && tag[0] == '#')
        return ParseCssColor(tag);
    const auto colon = tag.find(':');
    const std::string_view name = tag.substr(0, colon);
    if (colon != std::string_view::npos && (name == "color" || name == "colour" || name == "c")) {
        const std::string_view value = tag.substr(colon + 1);
        if (value.size() == 7 && value[0] == '#')
            return ParseCssColor(value);
        return NamedColor(value);
    }
    // A colour name followed by an argument is no colour: "red:x" gives nothing, while "color:red"
    // was answered above.
    return colon == std::string_view::npos ? NamedColor(tag) : std::nullopt;
}

// The colours that <gradient>, <rainbow> and <transition> give, computed as
// the chat library computes them (its float and double steps, its rounding),
// so that a text reads back with the colours the game shows.

// Java's Math.round of a float: the nearest integer, halves upwards.
int RoundHalfUp(float value) {
    const float low = std::floor(value);
    return static_cast<int>(value - low >= 0.5F ? low + 1 : low);
}

std::uint32_t Lerp(float t, std::uint32_t a, std::uint32_t b) {
    const float clamped = std::min(1.0F, std::max(0.0F, t));
    std::uint32_t rgb = 0;
    for (const int shift : {16, 8, 0}) {
        const int from = static_cast<int>(a >> shift & 0xFF);
        const int to = static_cast<int>(b >> shift & 0xFF);
        const int value =
            RoundHalfUp(static_cast<float>(from) + clamped * static_cast<float>(to - from));
        rgb |= static_cast<std::uint32_t>(value & 0xFF) << shift;
    }
    return rgb;
}

// Full saturation and value; each channel is truncated, as the library does.
std::uint32_t HueColor(float hue) {
    const float h = hue * 6;
    const int sector = static_cast<int>(std::floor(h));
    const float f = h - static_cast<float>(sector);
    const float q = 1 - f;
    const float t = 1 - (1 - f);
    const auto pack = [](float r, float g, float b) {
        const auto channel = [](float c) {
            return static_cast<std::uint32_t>(static_cast<int>(c * 255) & 0xFF);
        };
        return channel(r) << 16 | channel(g) << 8 | channel(b);
    };
    switch (sector) {
    case 0:
        return pack(1, t, 0);
    case 1:
        return pack(q, 1, 0);
    case 2:
        return pack(0, 1, t);
    case 3:
        return pack(0, q, 1);
    case 4:
        return pack(t, 0, 1);
    default:
        return pack(1, 0, q);
    }
}

// An open colour: one colour (a colour tag, a <transition>), or the colour
// of each place a <gradient> or <rainbow> holds, which depends on how many
// places (code points, white space too, and components) it holds in all.
struct Shade {
    enum class Kind : std::uint8_t { kColor, kGradient, kRainbow };
    Kind kind = Kind::kColor;
    // The name of the closing tag, empty for the colour tags' (</red>...).
    std::string_view closer;
    std::uint32_t rgb = 0;
    std::vector<std::uint32_t> stops;
    double phase = 0; // a gradient's in [0, 1), a rainbow's a tenth of its argument
    bool reversed = false;
    std::size_t start = 0;
    std::size_t end = 0;

    std::uint32_t At(std::size_t place) const {
        const std::size_t size = end - start;
        if (kind == Kind::kRainbow) {
            const std::size_t index = reversed ? size - 1 - place : place;
            const float share = static_cast<float>(index) / static_cast<float>(size);
            return HueColor(static_cast<float>(std::fmod(static_cast<double>(share) + phase, 1.0)));
        }
        const auto count = static_cast<int>(stops.size());
        const double step =
            size == 1 ? 0 : static_cast<double>(count - 1) / static_cast<double>(size - 1);
        const double position = static_cast<double>(place) * step + phase * (count - 1);
        const int low = static_cast<int>(std::floor(position));
        const int high = static_cast<int>(std::ceil(position)) % count;
        return Lerp(static_cast<float>(position) - static_cast<float>(low),
                    stops[static_cast<std::size_t>(low % count)],
                    stops[static_cast<std::size_t>(high)]);
    }
};

// A gradient's or transition's colour argument: a hex colour or a name.
std::optional<std::uint32_t> StopColor(std::string_view argument, bool greyAliases) {
    if (argument.size() == 7 && argument[0] == '#')
        return ParseCssColor(argument);
    return greyAliases ? NamedColor(argument) : GameColorNamed(argument);
}

// A gradient's or transition's arguments: colours, the last perhaps a phase
// in [-1, 1]; none is white to black. Nothing for arguments the library
// refuses (one colour, or two for a transition, a phase out of range), which
// leaves the tag as text.
std::optional<std::pair<std::vector<std::uint32_t>, double>> StopsOf(std::string_view arguments,
                                                                     bool transition) {
    std::vector<std::uint32_t> stops;
    double phase = 0;
    while (!arguments.empty()) {
        const std::size_t colon = arguments.find(':');
        const std::string_view argument = arguments.substr(0, colon);
        arguments =
            colon == std::string_view::npos ? std::string_view() : arguments.substr(colon + 1);
        const auto number = colon == std::string_view::npos
                                ? ParseDecimal(argument, DecimalForm::kGeneral)
                                : std::nullopt;
        if (number) {
            phase = transition ? static_cast<float>(*number) : *number;
            if (phase < -1 || phase > 1)
                return std::nullopt;
            break;
        }
        const auto rgb = StopColor(argument, !transition);
        if (!rgb)
            return std::nullopt;
        stops.push_back(*rgb);
    }
    if (stops.size() == 1)
        return std::nullopt;
    return std::pair{std::move(stops), phase};
}

// The shade a <gradient>, <rainbow> or <transition> opens (body is the tag
// without its "<" and ">"); nothing for another tag, or one the library
// refuses.
std::optional<Shade> ShadeOf(std::string_view body) {
    const std::size_t colon = body.find(':');
    const std::string_view name = body.substr(0, colon);
    const std::string_view arguments =
        colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
    Shade shade;
    if (name == "rainbow") {
        shade.kind = Shade::Kind::kRainbow;
        shade.closer = "rainbow";
        std::string_view value = arguments.substr(0, arguments.find(':'));
        shade.reversed = !value.empty() && value[0] == '!';
        value.remove_prefix(shade.reversed ? 1 : 0);
        int phase = 0;
        if (!value.empty()) {
            // An integer; a negative one gives hues below zero, which the
            // library refuses.
            if (value.size() > 9 || value.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            for (const char digit : value)
                phase = phase * 10 + (digit - '0');
        }
        shade.phase = static_cast<double>(phase) / 10;
        return shade;
    }
    const bool transition = name == "transition";
    if (!transition && name != "gradient")
        return std::nullopt;
    auto stops = StopsOf(arguments, transition);
    if (!stops)
        return std::nullopt;
    auto& [colors, phase] = *stops;
    const bool negative = phase < 0;
    if (negative) {
        phase = transition ? static_cast<double>(1 + static_cast<float>(phase)) : 1 + phase;
        std::reverse(colors.begin(), colors.end());
    }
    if (colors.empty())
        colors = {0xFFFFFF, 0x000000};
    shade.closer = transition ? "transition" : "gradient";
    if (!transition) {
        shade.kind = Shade::Kind::kGradient;
        shade.stops = std::move(colors);
        shade.phase = phase;
        return shade;
    }
    // A transition is one colour, which the phase picks along the stops.
    const auto at = static_cast<float>(phase);
    const auto count = static_cast<int>(colors.size());
    const float steps = 1.0F / static_cast<float>(count - 1);
    shade.rgb = colors[0];
    for (int k = 1; k < count; ++k) {
        const float value = static_cast<float>(k) * steps;
        if (value >= at) {
            const float factor = 1 + (at - value) * static_cast<float>(count - 1);
            const auto index = static_cast<std::size_t>(k);
            shade.rgb = negative ? Lerp(1 - factor, colors[index], colors[index - 1])
                                 : Lerp(factor, colors[index - 1], colors[index]);
            break;
        }
    }
    return shade;
}

std::size_t CodePoints(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        count += i > 0 && ClosesSurrogatePair(text, i) ? 0 : 1;
    return count;
}

// Upper case is missing here because the caller lowers each unit first, and the slash because it
// may only open a tag. All accepted units are ASCII, which keeps the caller's narrowing to char
// exact.
bool IsTagUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'_' ||
           unit == u'-' || unit == u'#' || unit == u':' || unit == u'!' || unit == u'.';
}

} // namespace

std::uint32_t MiniMessageGradientAt(std::uint32_t from, std::uint32_t to, std::size_t place,
                                    std::size_t places) {
    Shade shade;
    shade.kind = Shade::Kind::kGradient;
    shade.stops = {from, to};
    shade.end = places;
    return shade.At(place);
}

std::vector<PreviewRun> ReadMiniMessage(std::u16string_view text, std::uint32_t defaultRgb,
                                        std::size_t* colorTags) {
    // The shades opened, and those open now (innermost last): the innermost
    // colours a character, while every gradient around it counts its place.
    std::vector<Shade> shades;
    std::vector<std::size_t> open;
    // Open decorations, each a style and whether it sets or (<!b>, <b:false>)
    // clears it; the latest of a style wins, and its closing tag ends it.
    std::vector<std::pair<int, bool>> decorations;
    // Text in one shade and styles, from its first place on; a gradient's
    // colours are known once its closing tag (or the end) gives its size.
    struct Piece {
        std::u16string text;
        std::size_t shade;
        std::size_t place;
        Styles styles;
    };
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<Piece> pieces;
    std::size_t place = 0;
    std::u16string pending;
    const auto flush = [&] {
        if (pending.empty())
            return;
        Styles styles;
        for (const auto& [style, on] : decorations)
            StyleField(styles, style) = on;
        pieces.push_back({pending, open.empty() ? kNone : open.back(), place, styles});
        place += CodePoints(pending);
        pending.clear();
    };
    // Ends the innermost open shade that the closer closes, and those opened
    // inside it; a closer that closes none is ignored.
    const auto close = [&](std::string_view closer) {
        for (std::size_t k = open.size(); k-- > 0;) {
            if (shades[open[k]].closer == closer) {
                for (std::size_t j = k; j < open.size(); ++j)
                    shades[open[j]].end = place;
                open.resize(k);
                return;
            }
        }
    };
    const auto opening = [&](Shade shade) {
        shade.start = place;
        shades.push_back(std::move(shade));
        open.push_back(shades.size() - 1);
        if (colorTags != nullptr)
            ++*colorTags;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\\' && i + 1 < text.size() && (text[i + 1] == u'<' || text[i + 1] == u'\\')) {
            pending += text[++i];
            continue;
        }
        if (unit != u'<') {
            pending += unit;
            continue;
        }
        // A tag: names are case-insensitive; quoted arguments are not read.
        const std::size_t end = text.find(u'>', i + 1);
        std::string tag;
        bool valid = end != std::u16string_view::npos && end > i + 1;
        for (std::size_t k = i + 1; valid && k < end; ++k) {
            char16_t c = text[k];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            valid = IsTagUnit(c) || (k == i + 1 && c == u'/');
            tag += static_cast<char>(c);
        }
        if (!valid) {
            pending += unit;
            continue;
        }
        const bool closing = tag[0] == '/';
        const std::string_view body = std::string_view(tag).substr(closing ? 1 : 0);
        const auto rgb = TagColor(body);
        const std::string_view name = body.substr(0, body.find(':'));
        const bool negated = !closing && !name.empty() && name[0] == '!';
        const int style = StyleOf(negated ? name.substr(1) : name);
        const auto shade = closing ? std::nullopt : ShadeOf(body);
        const bool shadeName = name == "gradient" || name == "rainbow" || name == "transition";
        const auto listed = [name](const auto& list) {
            return std::find(list.begin(), list.end(), name) != list.end();
        };
        flush();
        if (body == "reset") {
            for (const std::size_t k : open)
                shades[k].end = place;
            open.clear();
            decorations.clear();
        } else if (style >= 0) {
            if (!closing) {
                decorations.emplace_back(style, !negated && body.substr(name.size()) != ":false");
            } else {
                const auto it = std::find_if(decorations.rbegin(), decorations.rend(),
                                             [style](const auto& d) { return d.first == style; });
                if (it != decorations.rend())
                    decorations.erase(std::next(it).base());
            }
        } else if (shade) {
            opening(*shade);
        } else if (closing && shadeName) {
            close(name);
        } else if (rgb || (closing && (name == "color" || name == "colour" || name == "c"))) {
            if (!closing)
                opening({.rgb = *rgb});
            else
                close({});
        } else if (name == "br" || name == "newline") {
            if (!closing)
                pending += u'\n';
        } else if (listed(kComponentTags)) {
            place += closing ? 0 : 1;
        } else if (!listed(kOtherTags)) {
            pending += unit; // no tag of the grammar: the "<" is text
            continue;
        }
        i = end;
    }
    flush();
    for (const std::size_t k : open)
        shades[k].end = place;

    std::vector<PreviewRun> runs;
    for (const Piece& piece : pieces) {
        const Shade* shade = piece.shade == kNone ? nullptr : &shades[piece.shade];
        if (shade == nullptr || shade->kind == Shade::Kind::kColor) {
            AppendRun(runs, piece.text, shade == nullptr ? defaultRgb : shade->rgb, piece.styles);
            continue;
        }
        const std::u16string_view pieceText = piece.text;
        for (std::size_t i = 0, k = piece.place - shade->start; i < pieceText.size(); ++k) {
            const std::size_t size = SurrogatePairAt(pieceText, i) ? 2 : 1;
            AppendRun(runs, pieceText.substr(i, size), shade->At(k), piece.styles);
            i += size;
        }
    }
    return runs;
}

} // namespace lumorra
