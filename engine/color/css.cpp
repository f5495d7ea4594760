#include "color/css.h"

#include "color/named.h"
#include "formats/write.h"
#include "text/ascii.h"
#include "text/decimal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lumorra {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiWhitespace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsLower(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char a, char b) { return ToLower(a) == b; });
}

// A CSS number: a sign, digits with a '.' only before more digits, and an
// exponent. ParseDecimal takes no '+', but takes "7.", which CSS does not.
std::optional<double> Number(std::string_view text) {
    const auto digitAt = [text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t dot = text.find('.');
    if (!(digitAt(sign) || (dot == sign && digitAt(sign + 1))) ||
        (dot != std::string_view::npos && !digitAt(dot + 1)))
        return std::nullopt;
    if (text[0] == '+')
        text.remove_prefix(1);
    return ParseDecimal(text, DecimalForm::kGeneral);
}

// One channel of rgb(): a number from 0 to 255 or a percentage, clamped and
// rounded as CSS does.
std::optional<double> Channel(std::string_view text) {
    const bool percent = !text.empty() && text.back() == '%';
    if (percent)
        text.remove_suffix(1);
    std::optional<double> value = Number(text);
    if (value && percent)
        *value = *value * 255 / 100;
    return value ? std::optional(std::round(std::clamp(*value, 0.0, 255.0))) : std::nullopt;
}

std::optional<std::uint32_t> RgbFunction(std::string_view arguments) {
    // Commas or spaces between the channels, an optional alpha after a comma
    // or a slash; only a full alpha keeps the colour as it is.
    std::string text(arguments);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::replace(text.begin(), text.end(), '/', ' ');
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    while (!(rest = Trim(rest)).empty()) {
        const auto space = std::find_if(rest.begin(), rest.end(), IsAsciiWhitespace);
        const auto length = static_cast<std::size_t>(space - rest.begin());
        parts.push_back(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    if (parts.size() == 4 && parts[3] != "1" && parts[3] != "100%")
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const auto channel = Channel(parts[k]);
        if (!channel)
            return std::nullopt;
        rgb = rgb << 8 | static_cast<std::uint32_t>(*channel);
    }
    return rgb;
}

} // namespace

std::optional<std::uint32_t> ParseHexColor(std::string_view digits) {
    if (!std::all_of(digits.begin(), digits.end(), IsHexDigit))
        return std::nullopt;
    std::uint32_t rgb = 0;
    if (digits.size() == 3) {
        for (const char c : digits)
            rgb = rgb << 8 | HexValue(c) * 17;
        return rgb;
    }
    if (digits.size() == 6) {
        for (const char c : digits)
            rgb = rgb << 4 | HexValue(c);
        return rgb;
    }
    return std::nullopt;
}

std::string HexColorText(std::uint32_t rgb) {
    std::string text = "#";
    write::AppendHex6<write::kUpperHex>(text, rgb);
    return text;
}

std::optional<std::uint32_t> ParseCssColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#')
        return ParseHexColor(value.substr(1));
    const auto open = value.find('(');
    if (open != std::string_view::npos && value.back() == ')') {
        const std::string_view name = Trim(value.substr(0, open));
        if (!EqualsLower(name, "rgb") && !EqualsLower(name, "rgba"))
            return std::nullopt;
        return RgbFunction(value.substr(open + 1, value.size() - open - 2));
    }
    return FindNamedColor(value);
}

namespace {

// Calls visit(name, value) for each declaration of a style attribute, in
// order, both trimmed and the value without "!important".
template <typename Visit> void ForEachDeclaration(std::string_view style, Visit visit) {
    while (!style.empty()) {
        const auto semicolon = style.find(';');
        std::string_view declaration = style.substr(0, semicolon);
        style.remove_prefix(semicolon == std::string_view::npos ? style.size() : semicolon + 1);
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = Trim(declaration.substr(colon + 1));
        if (const auto bang = value.rfind('!');
            bang != std::string_view::npos &&
            EqualsLower(Trim(value.substr(bang + 1)), "important"))
            value = Trim(value.substr(0, bang));
        visit(Trim(declaration.substr(0, colon)), value);
    }
}

std::optional<int> Weight(std::string_view value, int parent) {
    if (EqualsLower(value, "normal"))
        return 400;
    if (EqualsLower(value, "bold"))
        return 700;
    if (EqualsLower(value, "bolder"))
        return BolderWeight(parent);
    if (EqualsLower(value, "lighter"))
        return LighterWeight(parent);
    const auto number = Number(value);
    if (!number || *number < 1 || *number > 1000)
        return std::nullopt;
    return static_cast<int>(*number);
}

// The lines of a text-decoration value; nothing when a word of it is no
// part of the property (only the shorthand takes colours and line styles).
std::optional<std::pair<bool, bool>> DecorationLines(std::string_view value, bool shorthand) {
    bool underline = false;
    bool lineThrough = false;
    bool none = false;
    bool any = false;
    while (!(value = Trim(value)).empty()) {
        const auto space = std::find_if(value.begin(), value.end(), IsAsciiWhitespace);
        const std::string_view word =
            value.substr(0, static_cast<std::size_t>(space - value.begin()));
        value.remove_prefix(word.size());
        any = true;
        if (EqualsLower(word, "underline"))
            underline = true;
        else if (EqualsLower(word, "line-through"))
            lineThrough = true;
        else if (EqualsLower(word, "none"))
            none = true;
        else if (!EqualsLower(word, "overline") && !EqualsLower(word, "blink") && !shorthand)
            return std::nullopt;
    }
    if (!any || (none && (underline || lineThrough)))
        return std::nullopt;
    return std::pair(underline, lineThrough);
}

} // namespace

std::optional<std::uint32_t> StyleColor(std::string_view style) {
    std::optional<std::uint32_t> color;
    ForEachDeclaration(style, [&](std::string_view name, std::string_view value) {
        if (!EqualsLower(name, "color"))
            return;
        if (const auto parsed = ParseCssColor(value))
            color = parsed;
    });
    return color;
}

int BolderWeight(int parent) {
    return parent < 350 ? 400 : parent < 550 ? 700 : parent < 900 ? 900 : parent;
}

int LighterWeight(int parent) {
    return parent < 100 ? parent : parent < 550 ? 100 : parent < 750 ? 400 : 700;
}

void ApplyFontDeclarations(std::string_view style, int parentWeight, FontStyle& font) {
    ForEachDeclaration(style, [&](std::string_view name, std::string_view value) {
        if (EqualsLower(name, "font-weight")) {
            if (const auto weight = Weight(value, parentWeight))
                font.weight = *weight;
        } else if (EqualsLower(name, "font-style")) {
            const std::string_view word = value.substr(0, value.find(' '));
            if (EqualsLower(value, "normal"))
                font.italic = false;
            else if (EqualsLower(value, "italic") || EqualsLower(word, "oblique"))
                font.italic = true;
        } else if (EqualsLower(name, "text-decoration") ||
                   EqualsLower(name, "text-decoration-line")) {
            if (const auto lines = DecorationLines(value, EqualsLower(name, "text-decoration"))) {
                font.underline = lines->first;
                font.lineThrough = lines->second;
            }
        }
    });
}

} // namespace lumorra
