// SPDX-License-Identifier: MIT
// Fades beyond the classic two colours mixed channel by channel: other
// colour spaces to mix in, colour stops, and characters as people see them.
// With every choice at its default the colours are the classic ones.
#pragma once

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

// The colour 0xRRGGBB a fraction t of the way from one colour (0xRRGGBB) to
// another in a blend other than channels.
std::uint32_t MixColors(std::uint32_t from, std::uint32_t to, double t, Blend blend);

// The colour of character k of m along placed stops.
std::uint32_t StopColor(const std::vector<PlacedStop>& stops, std::size_t k, std::size_t m,
                        Blend blend);

struct FadeSettings;

// The colours of a fade whose colours are not the classic ones (a blend,
// stops or grapheme clusters); FadeColors (fadesettings.h) hands over.
CharacterColors BlendedColors(std::u16string_view text, const FadeSettings& settings,
                              RandomSource& random, std::vector<std::size_t>* ends);

// The eight samples of an Original or Middle Fade with a blend or stops.
std::array<ColorValue, 8> BlendedSamples(const FadeSettings& settings);

} // namespace lumorra
