// SPDX-License-Identifier: MIT
// User-perceived characters: Unicode's extended grapheme clusters.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lumorra {

// The unit offset at which each extended grapheme cluster of text ends, in
// order; the last is text.size().
std::vector<std::size_t> GraphemeEnds(std::u16string_view text);

} // namespace lumorra
