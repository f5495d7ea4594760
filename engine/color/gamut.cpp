// SPDX-License-Identifier: MIT
#include "color/gamut.h"

#include "color/oklab.h"
#include "color/oklch.h"

#include <algorithm>
#include <cmath>

namespace lumorra {
namespace {

// The just-noticeable difference and the search's precision of CSS Color 4.
constexpr double kJnd = 0.02;
constexpr double kEpsilon = 0.0001;
// Rounding slack when asking whether sRGB coordinates lie in 0-1.
constexpr double kInGamutSlack = 0.000075;

Coords SrgbOf(const Coords& lch) {
    return SrgbFromLinear(LinearFromOklab(OklabFromOklch(lch)));
}

bool InGamut(const Coords& srgb) {
    const auto inside = [](double c) { return c >= -kInGamutSlack && c <= 1 + kInGamutSlack; };
    return inside(srgb.x) && inside(srgb.y) && inside(srgb.z);
}

Coords Clip(const Coords& srgb) {
    return {std::clamp(srgb.x, 0.0, 1.0), std::clamp(srgb.y, 0.0, 1.0),
            std::clamp(srgb.z, 0.0, 1.0)};
}

// Distance in OKLab between an OKLCh colour and its clipped sRGB form.
double ClipError(const Coords& lch, const Coords& clipped) {
    return DeltaEOk(OklabFromOklch(lch), OklabFromLinear(LinearFromSrgb(clipped)));
}

// The search of CSS Color 4's gamut mapping: binary search on chroma at
// the colour's lightness and hue.
Coords MapSrgb(const Coords& origin) {
    if (origin.x >= 1)
        return {1, 1, 1};
    if (origin.x <= 0)
        return {0, 0, 0};
    const Coords srgb = SrgbOf(origin);
    if (InGamut(srgb))
        return srgb;
    Coords current = origin;
    Coords clipped = Clip(srgb);
    if (ClipError(current, clipped) < kJnd)
        return clipped;
    double low = 0;
    double high = origin.y;
    bool lowInGamut = true;
    while (high - low > kEpsilon) {
        const double chroma = (low + high) / 2;
        current.y = chroma;
        const Coords srgb = SrgbOf(current);
        if (lowInGamut && InGamut(srgb)) {
            low = chroma;
            continue;
        }
        clipped = Clip(srgb);
        const double error = ClipError(current, clipped);
        if (error < kJnd) {
            if (kJnd - error < kEpsilon)
                return clipped;
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return clipped;
}

std::uint32_t Byte(double c) {
    return static_cast<std::uint32_t>(std::nearbyint(std::clamp(c, 0.0, 1.0) * 255));
}

} // namespace

std::uint32_t MapToRgb(const Coords& lch) {
    const Coords srgb = MapSrgb(lch);
    return Byte(srgb.x) << 16 | Byte(srgb.y) << 8 | Byte(srgb.z);
}

} // namespace lumorra
