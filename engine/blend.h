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
    ColorValue color = 0;
    std::optional<double> percent;
};

// A stop placed along the fade, its position a fraction from 0 to 1.
struct PlacedStop {
    ColorValue color = 0;
    double position = 0;
};

// Positions as CSS places gradient stops: the first at 0 and the last at
// 100 when not given, one before an earlier one raised to it, the others
// spread evenly between their neighbours. Needs at least two stops.
std::vector<PlacedStop> PlaceStops(const std::vector<ColorStop>& stops);

struct FadeOptions {
    Blend blend = Blend::kChannels;
    // The Original Fade's stops in place of start and end; empty for those.
    std::vector<PlacedStop> stops;
    // A character is an extended grapheme cluster, not a code point.
    bool graphemes = false;

    bool Classic() const { return blend == Blend::kChannels && stops.empty() && !graphemes; }
};

// The colour 0xRRGGBB a fraction t of the way from one colour (0xRRGGBB) to
// another in a blend other than channels.
std::uint32_t MixColors(std::uint32_t from, std::uint32_t to, double t, Blend blend);

// The colour of character k of m along placed stops.
std::uint32_t StopColor(const std::vector<PlacedStop>& stops, std::size_t k, std::size_t m,
                        Blend blend);

// Number of characters in a text as the options count them.
std::size_t CharacterCount(std::u16string_view text, const FadeOptions& options);

// FadeColors with the options; the classic options give FadeColors' own.
// With graphemes, ends (when given) gets the unit offset where each
// character ends, as the writers take it.
CharacterColors FadeColors(std::u16string_view text, ColorValue start, ColorValue end,
                           std::u16string_view method, std::u16string_view percent,
                           RandomSource& random, const FadeOptions& options,
                           std::vector<std::size_t>* ends = nullptr);

// SampleFade with the options: the blend and, for the Original Fade, the
// stops (the eight samples stand at 1/8 to 8/8 of the way).
std::optional<std::array<ColorValue, 8>> SampleFade(std::u16string_view method, ColorValue start,
                                                    ColorValue end, RandomSource& random,
                                                    const FadeOptions& options);

} // namespace lumorra
