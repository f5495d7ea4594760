// SPDX-License-Identifier: MIT
// OKLab from and to linear-light sRGB.
#pragma once

#include "color/linear.h"

namespace lumorra {

// L, a, b.
Coords OklabFromLinear(const Coords& linear);
Coords LinearFromOklab(const Coords& lab);

// The distance between two OKLab colours (deltaEOK).
double DeltaEOk(const Coords& first, const Coords& second);

} // namespace lumorra
