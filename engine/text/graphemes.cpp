// SPDX-License-Identifier: MIT
#include "text/graphemes.h"

#include "text/utf.h"

#include <unicode/ubrk.h>

#include <memory>

namespace lumorra {

// ICU's character break iterator follows Unicode's segmentation rules and
// data for the ICU version on the machine; no table of our own.
std::vector<std::size_t> GraphemeEnds(std::u16string_view text) {
    std::vector<std::size_t> ends;
    if (text.empty())
        return ends;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", text.data(), static_cast<int32_t>(text.size()), &status),
        &ubrk_close);
    if (U_FAILURE(status)) {
        // Without break data every code point stands alone.
        for (std::size_t i = 0; i < text.size();) {
            i += SurrogatePairAt(text, i) ? 2 : 1;
            ends.push_back(i);
        }
        return ends;
    }
    for (int32_t end = ubrk_following(breaks.get(), 0); end != UBRK_DONE;
         end = ubrk_next(breaks.get()))
        ends.push_back(static_cast<std::size_t>(end));
    return ends;
}

} // namespace lumorra
