// The CSS named colours, as browsers accept them in colour attributes and
// style sheets.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lumorra {

// The colour of a CSS colour name in any case, packed 0xRRGGBB; nothing for
// an unknown name.
std::optional<std::uint32_t> FindNamedColor(std::string_view value);

// Every CSS colour name, in lower case and in alphabetical order.
std::vector<std::string_view> NamedColorNames();

} // namespace lumorra
