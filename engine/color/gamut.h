// SPDX-License-Identifier: MIT
// Bringing a colour into sRGB by CSS Color 4's gamut mapping, and down to
// eight bits a channel.
#pragma once

#include "color/linear.h"

#include <cstdint>

namespace lumorra {

// An OKLCh colour mapped into sRGB (chroma reduced until clipping it is
// no longer noticeable), rounded to 0xRRGGBB.
std::uint32_t MapToRgb(const Coords& lch);

} // namespace lumorra
