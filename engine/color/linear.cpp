// SPDX-License-Identifier: MIT
#include "color/linear.h"

#include <cmath>

namespace lumorra {
namespace {

// The curve is odd-symmetric, so values a little outside 0-1 on the way to
// gamut mapping keep their sign.
double ToLinear(double c) {
    const double a = std::fabs(c);
    const double v = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(v, c);
}

double ToGamma(double c) {
    const double a = std::fabs(c);
    const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(v, c);
}

} // namespace

Coords SrgbFromRgb(std::uint32_t rgb) {
    return {static_cast<double>((rgb >> 16) & 0xFF) / 255,
            static_cast<double>((rgb >> 8) & 0xFF) / 255, static_cast<double>(rgb & 0xFF) / 255};
}

Coords LinearFromSrgb(const Coords& srgb) {
    return {ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)};
}

Coords SrgbFromLinear(const Coords& linear) {
    return {ToGamma(linear.x), ToGamma(linear.y), ToGamma(linear.z)};
}

} // namespace lumorra
