// SPDX-License-Identifier: MIT
// The platform answered by ICU and Gumbo, for the desktop, the tests and the
// tool's module.
#pragma once

#include "platform.h"

namespace lumorra {

const GraphemeSegmenter& IcuGraphemeSegmenter();
const LineBreaker& IcuLineBreaker();
const MarkupReader& GumboMarkupReader();
const PatternFinder& IcuPatternFinder();

// All four together.
const Platform& NativePlatform();

} // namespace lumorra
