#include "text/whitespace.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace lumorra {

bool IsWhiteSpace(std::u16string_view character) {
    if (character.empty())
        return false;
    // ASCII text is most of what is written; its four spaces need no table.
    const char16_t first = character.front();
    if (first < 0x80)
        return first == u' ' || (first >= 0x09 && first <= 0x0D);
    UChar32 c = first;
    if (U16_IS_LEAD(first) && character.size() > 1 && U16_IS_TRAIL(character[1]))
        c = U16_GET_SUPPLEMENTARY(first, character[1]);
    return u_isUWhiteSpace(c);
}

} // namespace lumorra
