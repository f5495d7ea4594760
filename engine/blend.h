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

// One row per blend: the tool's help, manual and completions and the
// window's Blend menu are made from these.
struct BlendName {
    // As --blend takes it.
    std::string_view name;
    Blend blend;
    // Options > Blend: the caption (& before the access key) and its tip.
    const char* caption;
    const char* tip;
    // As the method description names it, "The fade ... mix the colours
    // in SPOKEN"; empty for the classic.
    const char* spoken;
    // The tool's help, after the name.
    std::string_view help;
};
inline constexpr std::array<BlendName, 4> kBlendNames = {{
    {"channels", Blend::kChannels, "&Channels",
     "Red, green and blue each fade on their own: the classic fade.", "",
     "mixes the sRGB channels (the classic fade)"},
    {"linear", Blend::kLinear, "&Linear Light",
     "Mixes the light itself: the middle of a fade is brighter than channel by channel.",
     "linear light", "mixes in linear light"},
    {"oklab", Blend::kOklab, "&OKLab",
     "Mixes as the eye sees: the fade looks even and its middle is not muddy.", "OKLab",
     "mixes in OKLab"},
    {"oklch", Blend::kOklch, "OKLC&h",
     "Mixes lightness, saturation and hue, the shorter way round the colour wheel: the middle "
     "stays bright and saturated.",
     "OKLCh", "mixes in OKLCh along the shorter hue arc"},
}};

const BlendName& BlendOf(Blend blend);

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
