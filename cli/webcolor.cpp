// SPDX-License-Identifier: MIT
#include "webcolor.h"

#include "color.h"
#include "color/css.h"
#include "color/named.h"

#include <algorithm>
#include <cstdint>

namespace cli {

std::string_view withoutFinalNewline(std::string_view text) {
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return text;
}

// The length limit lets a caller bound the number before converting it. Leading zeros count
// towards it: 007 passes with max 3 but not with max 2.
bool isDigits(std::string_view text, std::size_t max) {
    return !text.empty() && text.size() <= max &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<lumorra::ColorValue> parseColor(std::string_view text) {
    const std::string_view digits = withoutFinalNewline(text);
    // The # is optional for six digits: unquoted, it starts a shell comment.
    const std::string_view six = digits.starts_with('#') ? digits.substr(1) : digits;
    std::optional<std::uint32_t> rgb;
    if (six.size() == 6)
        rgb = lumorra::ParseHexColor(six);
    else if (digits.size() == 4 && digits.front() == '#')
        rgb = lumorra::ParseHexColor(digits.substr(1));
    // The engine's table of CSS names, which ignores ASCII case only.
    if (!rgb)
        rgb = lumorra::FindNamedColor(text);
    if (!rgb)
        return std::nullopt;
    return lumorra::Color::FromRgb(*rgb).Value();
}

std::string formatColor(lumorra::ColorValue color) {
    return lumorra::HexColorText(lumorra::Color(color).Rgb());
}

} // namespace cli
