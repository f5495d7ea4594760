// SPDX-License-Identifier: MIT
// sRGB and linear-light sRGB: the transfer curve between them.
#pragma once

#include <cstdint>

namespace lumorra {

// A colour's three coordinates in some space, red/L first.
struct Coords {
    double x = 0;
    double y = 0;
    double z = 0;
};

// 0xRRGGBB as sRGB coordinates from 0 to 1.
Coords SrgbFromRgb(std::uint32_t rgb);

Coords LinearFromSrgb(const Coords& srgb);
Coords SrgbFromLinear(const Coords& linear);

} // namespace lumorra
