// SPDX-License-Identifier: MIT
#include "blend.h"

#include "color/gamut.h"
#include "color/oklab.h"
#include "color/oklch.h"

#include <algorithm>

namespace lumorra {
namespace {

Coords Mix(const Coords& from, const Coords& to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            from.z + (to.z - from.z) * t};
}

} // namespace

std::optional<Blend> BlendByName(std::string_view name) {
    const auto it = std::find_if(kBlendNames.begin(), kBlendNames.end(),
                                 [name](const BlendName& entry) { return entry.name == name; });
    return it == kBlendNames.end() ? std::nullopt : std::optional(it->blend);
}

const BlendName& BlendOf(Blend blend) {
    return kBlendNames.at(static_cast<std::size_t>(blend));
}

std::vector<PlacedStop> PlaceStops(const std::vector<ColorStop>& stops) {
    const std::size_t n = stops.size();
    std::vector<std::optional<double>> percent(n);
    for (std::size_t i = 0; i < n; ++i)
        percent[i] = stops[i].percent;
    if (n == 0)
        return {};
    if (!percent.front())
        percent.front() = 0;
    if (!percent.back())
        percent.back() = 100;
    double highest = 0;
    for (auto& p : percent) {
        if (!p)
            continue;
        p = std::max(*p, highest);
        highest = *p;
    }
    std::vector<PlacedStop> placed(n);
    std::size_t known = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!percent[i])
            continue;
        for (std::size_t j = known + 1; j < i; ++j)
            percent[j] = *percent[known] + (*percent[i] - *percent[known]) *
                                               static_cast<double>(j - known) /
                                               static_cast<double>(i - known);
        known = i;
    }
    for (std::size_t i = 0; i < n; ++i)
        placed[i] = {stops[i].color, *percent[i] / 100};
    return placed;
}

BlendEnds EndsIn(std::uint32_t from, std::uint32_t to, Blend blend) {
    BlendEnds ends{from, to, {}, {}};
    if (blend == Blend::kLinear) {
        ends.first = LinearFromSrgb(SrgbFromRgb(from));
        ends.second = LinearFromSrgb(SrgbFromRgb(to));
    } else if (blend == Blend::kOklab) {
        ends.first = OklabFromRgb(from);
        ends.second = OklabFromRgb(to);
    } else if (blend == Blend::kOklch) {
        ends.first = OklchFromOklab(OklabFromRgb(from));
        ends.second = OklchFromOklab(OklabFromRgb(to));
        // A grey has no hue of its own: it takes the other end's, so the
        // fade keeps one hue and only its chroma changes.
        if (ends.first.y < kPowerlessChroma)
            ends.first.z = ends.second.z;
        if (ends.second.y < kPowerlessChroma)
            ends.second.z = ends.first.z;
    }
    return ends;
}

namespace {

std::uint32_t MixEnds(const BlendEnds& ends, double t, Blend blend) {
    switch (blend) {
    case Blend::kLinear:
        return MapToRgb(OklchFromOklab(OklabFromLinear(Mix(ends.first, ends.second, t))));
    case Blend::kOklab:
        return MapToRgb(OklchFromOklab(Mix(ends.first, ends.second, t)));
    case Blend::kOklch: {
        const double hue = ShorterHue(ends.first.z, ends.second.z, t);
        const Coords mixed = Mix(ends.first, ends.second, t);
        return MapToRgb({mixed.x, mixed.y, hue});
    }
    case Blend::kChannels:
        break;
    }
    // Channels never come here: SegmentColor mixes them by the classic rule.
    return ends.from;
}

} // namespace

// In channels this is the classic rule itself, the same operations in the
// same order, so that two stops at 0 and 1 give the classic colours exactly.
std::uint32_t SegmentColor(const BlendEnds& ends, double a, double b, std::size_t k, std::size_t m,
                           Blend blend) {
    const double span = (b - a) * static_cast<double>(m);
    const double position = static_cast<double>(k) - a * static_cast<double>(m);
    if (position == 0)
        return ends.from;
    if (blend != Blend::kChannels)
        return MixEnds(ends, position / span, blend);
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const auto first = static_cast<double>((ends.from >> shift) & 0xFF);
        const auto last = static_cast<double>((ends.to >> shift) & 0xFF);
        const double step = (last - first) / span;
        const double product = step * position;
        rgb |= static_cast<std::uint32_t>(RoundHalfEven(product + first)) << shift;
    }
    return rgb;
}

} // namespace lumorra
