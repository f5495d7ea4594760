// SPDX-License-Identifier: MIT
#include "motions.h"

namespace lumorra {

const MotionName& MotionOf(Motion motion) {
    return kMotionNames[static_cast<std::size_t>(motion)];
}

std::optional<Motion> MotionByName(std::string_view name) {
    for (const MotionName& entry : kMotionNames) {
        if (name == entry.name)
            return entry.motion;
    }
    return std::nullopt;
}

} // namespace lumorra
