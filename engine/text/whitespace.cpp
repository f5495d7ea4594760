#include "text/whitespace.h"

#include "text/unicode_tables.h"
#include "text/utf.h"

namespace lumorra {

bool IsWhiteSpace(std::u16string_view character) {
    if (character.empty())
        return false;
    // ASCII text is most of what is written; its four spaces need no table.
    const char16_t first = character.front();
    if (first < 0x80)
        return first == u' ' || (first >= 0x09 && first <= 0x0D);
    return IsWhiteSpace(SurrogatePairAt(character, 0) ? CombineSurrogates(first, character[1])
                                                      : char32_t{first});
}

bool IsWhiteSpace(char32_t codePoint) {
    if (codePoint < 0x80)
        return codePoint == U' ' || (codePoint >= 0x09 && codePoint <= 0x0D);
    return tables::Lookup(tables::kWhiteSpace, tables::kWhiteSpaceSize, codePoint, 0) != 0;
}

} // namespace lumorra
