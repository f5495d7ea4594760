// SPDX-License-Identifier: MIT
#include "color/oklch.h"

#include <cmath>
#include <numbers>

namespace lumorra {

Coords OklchFromOklab(const Coords& lab) {
    double hue = std::atan2(lab.z, lab.y) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {lab.x, std::hypot(lab.y, lab.z), hue};
}

Coords OklabFromOklch(const Coords& lch) {
    const double radians = lch.z * std::numbers::pi / 180;
    return {lch.x, lch.y * std::cos(radians), lch.y * std::sin(radians)};
}

double ShorterHue(double from, double to, double t) {
    double delta = to - from;
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    double hue = from + delta * t;
    if (hue < 0)
        hue += 360;
    else if (hue >= 360)
        hue -= 360;
    return hue;
}

} // namespace lumorra
