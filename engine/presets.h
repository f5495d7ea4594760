// SPDX-License-Identifier: MIT
// Ready-made fades: named lists of colours to pick instead of choosing each
// one. The tool, its shell completions and the window all read this list.
#pragma once

#include "blend.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lumorra {

struct Preset {
    // Lower case, as the tool takes it.
    std::string_view name;
    // As the window lists it.
    std::string_view caption;
    // 0xRRGGBB, evenly spaced along the fade: the first is the start
    // colour, the last the end colour, the others stops between them.
    std::span<const std::uint32_t> colors;
};

// Every preset, in the order they are offered.
std::span<const Preset> Presets();

// The preset of that name, spelt exactly; nullptr for none.
const Preset* PresetByName(std::string_view name);

// The preset's colours, start and end included, as stops that are placed
// automatically.
std::vector<ColorStop> PresetStops(const Preset& preset);

} // namespace lumorra
