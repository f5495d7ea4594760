// Legacy colour attributes such as FONT COLOR, read as browsers read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumorra {

// The colour of a legacy colour attribute such as FONT COLOR, by the HTML
// standard's rules for parsing a legacy colour value, which is what browsers
// do. Nothing for an empty value or "transparent". The value is UTF-8.
// Packed 0xRRGGBB.
std::optional<std::uint32_t> ParseLegacyColor(std::string_view value);

} // namespace lumorra
