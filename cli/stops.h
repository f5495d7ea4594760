// SPDX-License-Identifier: MIT
// The --stops list: colours with optional positions in percent.
#pragma once

#include "blend.h"

#include <optional>
#include <string_view>
#include <vector>

namespace cli {

// "#RRGGBB[@P],..." with P a percentage from 0 to 100 that may have
// decimals; nothing when any stop is malformed or there are fewer than two.
std::optional<std::vector<lumorra::ColorStop>> parseStops(std::string_view text);

} // namespace cli
