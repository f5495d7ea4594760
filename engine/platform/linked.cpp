// SPDX-License-Identifier: MIT
// Programs that link ICU and Gumbo themselves.
#include "platform/native.h"

namespace lumorra {

const Platform& CurrentPlatform() {
    return NativePlatform();
}

} // namespace lumorra
