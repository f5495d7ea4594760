// SPDX-License-Identifier: MIT
// Colours in web notation, "#RRGGBB" with red first, against the engine's
// packed 0x00BBGGRR.
#pragma once

#include "fade.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// "#RRGGBB" or "RRGGBB", "#RGB", or one of the CSS colour names; digits
// and names in either case. Nothing when malformed.
std::optional<lumorra::ColorValue> parseColor(std::string_view text);

// Uppercase "#RRGGBB" of what a swatch shows: for a value above 0xFFFFFF,
// its low 24 bits.
std::string formatColor(lumorra::ColorValue color);

// The text without one line feed at its very end. The checks of numbers
// and colours have always let such a line feed through, as a regular
// expression's $ does.
std::string_view withoutFinalNewline(std::string_view text);

// Whether text is one to max ASCII digits, and nothing else.
bool isDigits(std::string_view text, std::size_t max);

} // namespace cli
