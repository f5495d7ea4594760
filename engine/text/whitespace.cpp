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

bool IsWhiteSpace(char32_t codePoint) {
    if (codePoint < 0x80)
        return codePoint == U' ' || (codePoint >= 0x09 && codePoint <= 0x0D);
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

} // namespace lumorra
