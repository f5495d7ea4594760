// CSS colours, as a browser reads them in a style attribute.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumorra {

// An opaque CSS colour value packed 0xRRGGBB: a name, #rgb, #rrggbb, or
// rgb()/rgba() with full alpha. Nothing for anything else, including
// keywords that take the inherited colour ("inherit", "currentcolor").
std::optional<std::uint32_t> ParseCssColor(std::string_view value);

// The colour that the "color" declarations of a style attribute set: the
// last usable one wins, as in a browser. Nothing when none is usable.
std::optional<std::uint32_t> StyleColor(std::string_view style);

} // namespace lumorra
