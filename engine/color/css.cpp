#include "color/css.h"

#include "color/named.h"
#include "text/ascii.h"

#include <algorithm>
#include <charconv>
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

std::optional<std::uint32_t> HexColor(std::string_view digits) {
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

// One channel of rgb(): a number from 0 to 255 or a percentage, clamped and
// rounded as CSS does.
std::optional<double> Channel(std::string_view text) {
    const bool percent = !text.empty() && text.back() == '%';
    if (percent)
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    if (percent)
        value = value * 255 / 100;
    return std::round(std::clamp(value, 0.0, 255.0));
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

std::optional<std::uint32_t> ParseCssColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#')
        return HexColor(value.substr(1));
    const auto open = value.find('(');
    if (open != std::string_view::npos && value.back() == ')') {
        const std::string_view name = Trim(value.substr(0, open));
        if (!EqualsLower(name, "rgb") && !EqualsLower(name, "rgba"))
            return std::nullopt;
        return RgbFunction(value.substr(open + 1, value.size() - open - 2));
    }
    return FindNamedColor(value);
}

std::optional<std::uint32_t> StyleColor(std::string_view style) {
    std::optional<std::uint32_t> color;
    while (!style.empty()) {
        const auto semicolon = style.find(';');
        std::string_view declaration = style.substr(0, semicolon);
        style.remove_prefix(semicolon == std::string_view::npos ? style.size() : semicolon + 1);
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos ||
            !EqualsLower(Trim(declaration.substr(0, colon)), "color"))
            continue;
        std::string_view value = Trim(declaration.substr(colon + 1));
        if (const auto bang = value.rfind('!');
            bang != std::string_view::npos &&
            EqualsLower(Trim(value.substr(bang + 1)), "important"))
            value = value.substr(0, bang);
        if (const auto parsed = ParseCssColor(value))
            color = parsed;
    }
    return color;
}

} // namespace lumorra
