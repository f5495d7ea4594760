// SPDX-License-Identifier: MIT
// OKLab from and to linear-light sRGB.
#pragma once

#include "color/linear.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumorra {

// L, a, b.
Coords OklabFromLinear(const Coords& linear);
Coords LinearFromOklab(const Coords& lab);

// The distance between two OKLab colours (deltaEOK).
double DeltaEOk(const Coords& first, const Coords& second);

// The OKLab of 0xRRGGBB.
Coords OklabFromRgb(std::uint32_t rgb);

// Where in palette (OKLab colours) the colour nearest to 0xRRGGBB stands;
// the first of those as near.
std::size_t NearestInOklab(std::uint32_t rgb, std::span<const Coords> palette);

} // namespace lumorra
