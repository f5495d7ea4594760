// SPDX-License-Identifier: MIT
// The character properties the engine's own tables hold, as ICU answers
// them: what the table generator writes down and what the tests hold the
// tables to, code point by code point. Needs ICU; the engine itself never
// includes it.
#pragma once

#include <unicode/uchar.h>

namespace lumorra::reference {

// Unicode's White_Space property.
inline bool IsWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// The terminal cells a character takes: none for controls, combining marks,
// format characters and the vowels and finals of conjoining Hangul; two for
// East Asian Wide and Fullwidth characters and emoji shown as emoji; one
// for the rest.
inline int CellWidth(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    if (c < 0x7F)
        return 1;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
    case U_CONTROL_CHAR:
        return 0;
    default:
        break;
    }
    const auto jamo = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_HANGUL_SYLLABLE_TYPE);
    if (jamo == U_HST_VOWEL_JAMO || jamo == U_HST_TRAILING_JAMO)
        return 0;
    const auto width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    if (width == U_EA_WIDE || width == U_EA_FULLWIDTH ||
        u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION))
        return 2;
    return 1;
}

} // namespace lumorra::reference
