// SPDX-License-Identifier: MIT
#include "platform/native.h"

namespace lumorra {

const Platform& NativePlatform() {
    static const Platform platform{&IcuGraphemeSegmenter(), &GumboMarkupReader(), &IcuLineBreaker(),
                                   &IcuPatternFinder()};
    return platform;
}

} // namespace lumorra
