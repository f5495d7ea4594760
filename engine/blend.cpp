// SPDX-License-Identifier: MIT
#include "blend.h"

#include "fadesettings.h"

#include "color/gamut.h"
#include "color/oklab.h"
#include "color/oklch.h"
#include "text/graphemes.h"

#include <algorithm>

namespace lumorra {
namespace {

Coords Mix(const Coords& from, const Coords& to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            from.z + (to.z - from.z) * t};
}

Coords OklabOf(std::uint32_t rgb) {
    return OklabFromLinear(LinearFromSrgb(SrgbFromRgb(rgb)));
}

// The colour at character k of m between stop A at fraction a and stop B
// at b, which the caller has checked it lies between. In channels it is
// the classic rule itself, the same operations in the same order, so that
// two stops at 0 and 1 give the classic colours exactly.
std::uint32_t SegmentColor(std::uint32_t from, std::uint32_t to, double a, double b, std::size_t k,
                           std::size_t m, Blend blend) {
    const double span = (b - a) * static_cast<double>(m);
    const double position = static_cast<double>(k) - a * static_cast<double>(m);
    if (position == 0)
        return from;
    if (blend != Blend::kChannels)
        return MixColors(from, to, position / span, blend);
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const auto first = static_cast<double>((from >> shift) & 0xFF);
        const auto last = static_cast<double>((to >> shift) & 0xFF);
        const double step = (last - first) / span;
        const double product = step * position;
        rgb |= static_cast<std::uint32_t>(RoundHalfEven(product + first)) << shift;
    }
    return rgb;
}

std::vector<std::size_t> CodePointEnds(std::u16string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair =
            i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00;
        i += pair ? 2 : 1;
        ends.push_back(i);
    }
    return ends;
}

} // namespace

std::optional<Blend> BlendByName(std::string_view name) {
    const auto it = std::find_if(kBlendNames.begin(), kBlendNames.end(),
                                 [name](const BlendName& entry) { return entry.name == name; });
    return it == kBlendNames.end() ? std::nullopt : std::optional(it->blend);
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

namespace {

// Both ends in the blend's space, worked out once for the many characters
// of a fade between the same two colours.
struct Ends {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    Blend blend = Blend::kChannels;
    Coords first;
    Coords second;
};

const Ends& EndsIn(std::uint32_t from, std::uint32_t to, Blend blend) {
    thread_local Ends ends;
    if (ends.blend == blend && ends.from == from && ends.to == to)
        return ends;
    ends = {from, to, blend, {}, {}};
    if (blend == Blend::kLinear) {
        ends.first = LinearFromSrgb(SrgbFromRgb(from));
        ends.second = LinearFromSrgb(SrgbFromRgb(to));
    } else if (blend == Blend::kOklab) {
        ends.first = OklabOf(from);
        ends.second = OklabOf(to);
    } else if (blend == Blend::kOklch) {
        ends.first = OklchFromOklab(OklabOf(from));
        ends.second = OklchFromOklab(OklabOf(to));
        // A grey has no hue of its own: it takes the other end's, so the
        // fade keeps one hue and only its chroma changes.
        if (ends.first.y < kPowerlessChroma)
            ends.first.z = ends.second.z;
        if (ends.second.y < kPowerlessChroma)
            ends.second.z = ends.first.z;
    }
    return ends;
}

} // namespace

std::uint32_t MixColors(std::uint32_t from, std::uint32_t to, double t, Blend blend) {
    const Ends& ends = EndsIn(from, to, blend);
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
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const auto first = static_cast<double>((from >> shift) & 0xFF);
        const auto last = static_cast<double>((to >> shift) & 0xFF);
        rgb |= static_cast<std::uint32_t>(RoundHalfEven(first + (last - first) * t)) << shift;
    }
    return rgb;
}

std::uint32_t StopColor(const std::vector<PlacedStop>& stops, std::size_t k, std::size_t m,
                        Blend blend) {
    // The last stop the character has reached; at a hard edge, the later.
    const double at = static_cast<double>(k);
    std::size_t reached = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].position * static_cast<double>(m) <= at)
            reached = i;
    }
    if (reached == stops.size())
        return stops.front().color.Rgb();
    if (reached + 1 == stops.size())
        return stops.back().color.Rgb();
    const PlacedStop& a = stops[reached];
    const PlacedStop& b = stops[reached + 1];
    return SegmentColor(a.color.Rgb(), b.color.Rgb(), a.position, b.position, k, m, blend);
}

CharacterColors BlendedColors(std::u16string_view text, const FadeSettings& settings,
                              RandomSource& random, std::vector<std::size_t>* characterEnds) {
    CharacterColors colors;
    if (text.empty())
        return colors;
    std::vector<std::size_t> ends = settings.graphemes ? GraphemeEnds(text) : CodePointEnds(text);
    const std::size_t n = ends.size();
    const std::uint32_t from = settings.start.Rgb();
    const std::uint32_t to = settings.end.Rgb();
    switch (settings.method) {
    case Method::kMiddleFade: {
        const auto head = MiddleHeadCharacters(n, settings.percent);
        if (!head)
            return colors;
        colors.codes.reserve(n);
        for (std::size_t k = 0; k < *head; ++k)
            colors.codes.push_back(SegmentColor(from, to, 0, 1, k, *head, settings.blend));
        for (std::size_t k = 0; k < n - *head; ++k)
            colors.codes.push_back(SegmentColor(to, from, 0, 1, k, n - *head, settings.blend));
        break;
    }
    case Method::kOriginalFade: {
        const std::vector<PlacedStop> two = {{settings.start, 0}, {settings.end, 1}};
        const auto& stops = settings.stops.empty() ? two : settings.stops;
        colors.codes.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            colors.codes.push_back(StopColor(stops, k, n, settings.blend));
        break;
    }
    case Method::kNewFade:
    case Method::kRandomColors:
        colors = PackedColors(n, settings.start, settings.end, settings.method, random);
        break;
    case Method::kNone:
        return colors;
    }
    if (characterEnds && settings.graphemes)
        *characterEnds = std::move(ends);
    return colors;
}

std::array<ColorValue, 8> BlendedSamples(const FadeSettings& settings) {
    std::array<ColorValue, 8> samples{};
    const auto valueOf = [](std::uint32_t rgb) { return Color::FromRgb(rgb).Value(); };
    if (settings.method == Method::kMiddleFade) {
        const std::uint32_t from = settings.start.Rgb();
        const std::uint32_t to = settings.end.Rgb();
        for (std::size_t k = 1; k <= 4; ++k)
            samples[k - 1] = samples[8 - k] =
                valueOf(SegmentColor(from, to, 0, 1, k, 4, settings.blend));
    } else {
        const std::vector<PlacedStop> two = {{settings.start, 0}, {settings.end, 1}};
        const auto& stops = settings.stops.empty() ? two : settings.stops;
        for (std::size_t k = 1; k <= 8; ++k)
            samples[k - 1] = valueOf(StopColor(stops, k, 8, settings.blend));
    }
    return samples;
}

} // namespace lumorra
