// SPDX-License-Identifier: MIT
#include "text/graphemes.h"

#include "platform.h"

namespace lumorra {

std::vector<std::size_t> GraphemeEnds(std::u16string_view text) {
    // An empty text asks nothing of the platform.
    if (text.empty())
        return {};
    return CurrentPlatform().graphemes->Ends(text);
}

} // namespace lumorra
