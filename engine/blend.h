// SPDX-License-Identifier: MIT
// Fades beyond the classic two colours mixed channel by channel: other
// colour spaces to mix in, colour stops, and characters as people see them.
// With every choice at its default the colours are the classic ones.
#pragma once

#include "color/linear.h"
#include "fade.h"

#include <optional>
#include <string>
#include <vector>

namespace lumorra {

// Where two colours are mixed. Channels is the classic rule.
enum class Blend { kChannels, kLinear, kOklab, kOklch };

struct BlendName {
    std::string_view name;
    Blend blend;
};
inline constexpr std::array<BlendName, 4> kBlendNames = {{{"channels", Blend::kChannels},
                                                          {"linear", Blend::kLinear},
                                                          {"oklab", Blend::kOklab},
                                                          {"oklch", Blend::kOklch}}};

std::optional<Blend> BlendByName(std::string_view name);

// A colour stop as given: a colour and, when given, its position in percent.
struct ColorStop {
    Color color;
    std::optional<double> percent;
};

// A stop placed along the fade, its position a fraction from 0 to 1.
struct PlacedStop {
    Color color;
    double position = 0;
};

// Positions as CSS places gradient stops: the first at 0 and the last at
// 100 when not given, one before an earlier one raised to it, the others
// spread evenly between their neighbours. Needs at least two stops.
std::vector<PlacedStop> PlaceStops(const std::vector<ColorStop>& stops);

// Both ends of a segment in the blend's space, worked out once for the many
// characters of a fade between the same two colours.
struct BlendEnds {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    Coords first;
    Coords second;
};

BlendEnds EndsIn(std::uint32_t from, std::uint32_t to, Blend blend);

// The colour at character k of m between stop A at fraction a and stop B at
// b, which the caller has checked it lies between. In channels it is the
// classic rule itself.
std::uint32_t SegmentColor(const BlendEnds& ends, double a, double b, std::size_t k, std::size_t m,
                           Blend blend);

} // namespace lumorra
