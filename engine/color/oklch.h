// SPDX-License-Identifier: MIT
// OKLCh: OKLab in polar form, hue in degrees.
#pragma once

#include "color/linear.h"

namespace lumorra {

// Below this chroma a colour is grey and its hue means nothing.
inline constexpr double kPowerlessChroma = 0.0002;

// L, C, h.
Coords OklchFromOklab(const Coords& lab);
Coords OklabFromOklch(const Coords& lch);

// The hue a fraction t of the way from one hue to another along the shorter
// arc, in degrees.
double ShorterHue(double from, double to, double t);

} // namespace lumorra
