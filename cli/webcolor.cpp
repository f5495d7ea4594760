// SPDX-License-Identifier: MIT
#include "webcolor.h"

#include "color/named.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace cli {
namespace {

// Moves red between the low and the high byte; blue goes the other way.
std::uint32_t swapRedBlue(std::uint32_t value) {
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

bool isHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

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

bool isDigits(std::string_view text, std::size_t max) {
    return !text.empty() && text.size() <= max &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<lumorra::ColorValue> parseColor(std::string_view text) {
    const std::string_view digits = withoutFinalNewline(text);
    // The # is optional for six digits: unquoted, it starts a shell comment.
    const std::string_view six = digits.starts_with('#') ? digits.substr(1) : digits;
    if (six.size() == 6 && isHex(six))
        return static_cast<lumorra::ColorValue>(swapRedBlue(hexValue(six)));
    if (digits.size() == 4 && digits.front() == '#' && isHex(digits.substr(1))) {
        // Each digit doubled, as CSS reads #RGB.
        std::string doubled;
        for (const char digit : digits.substr(1))
            doubled.append(2, digit);
        return static_cast<lumorra::ColorValue>(swapRedBlue(hexValue(doubled)));
    }
    // The engine's table of CSS names, which ignores ASCII case only.
    if (const auto rgb = lumorra::FindNamedColor(text))
        return static_cast<lumorra::ColorValue>(swapRedBlue(*rgb));
    return std::nullopt;
}

std::string formatColor(lumorra::ColorValue color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X",
                  static_cast<unsigned>(swapRedBlue(static_cast<std::uint32_t>(color))));
    return text;
}

} // namespace cli
