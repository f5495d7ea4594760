// SPDX-License-Identifier: MIT
#include "webcolor.h"

#include "color.h"
#include "color/named.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace cli {
namespace {

// True for empty text as well, so callers check the length first.
bool isHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Expects digits that isHex has accepted, at most six of them here, so the conversion can neither
// fail nor overflow.
std::uint32_t hexValue(std::string_view digits) {
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

} // namespace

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
    // FromRgb swaps the byte order: FF8000 becomes the packed value 0x0080FF.
    if (six.size() == 6 && isHex(six))
        return lumorra::Color::FromRgb(hexValue(six)).Value();
    // The short form needs its #, so abc without one is looked up as a name, while #abc is doubled
    // to aabbcc.
    if (digits.size() == 4 && digits.front() == '#' && isHex(digits.substr(1))) {
        // Each digit doubled, as CSS reads #RGB.
        std::string doubled;
        for (const char digit : digits.substr(1))
            doubled.append(2, digit);
        return lumorra::Color::FromRgb(hexValue(doubled)).Value();
    }
    // The engine's table of CSS names, which ignores ASCII case only.
    if (const auto rgb = lumorra::FindNamedColor(text))
        return lumorra::Color::FromRgb(*rgb).Value();
    return std::nullopt;
}

std::string formatColor(lumorra::ColorValue color) {
    // Exactly the #, six digits and the terminating null. Rgb() masks to 24 bits, so the number
    // cannot need more digits; the packed 0x0080FF prints as #FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(lumorra::Color(color).Rgb()));
    return text;
}

} // namespace cli
