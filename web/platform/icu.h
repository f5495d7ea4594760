// SPDX-License-Identifier: MIT
// The few ICU calls the engine makes, answered in the browser: grapheme
// clusters by Intl.Segmenter, character classes by the JavaScript engine's
// own Unicode property escapes. The page has no ICU; shipping its data would
// be several times the page's size.
#pragma once

#include <cstddef>
#include <cstddef>
#include <cstdint>
#include <vector>

using UChar = char16_t;
using UChar32 = std::int32_t;
enum UErrorCode { U_ZERO_ERROR = 0, U_FAILURE_ERROR = 1 };
inline bool U_FAILURE(UErrorCode code) {
    return code > U_ZERO_ERROR;
}
inline bool U_SUCCESS(UErrorCode code) {
    return code <= U_ZERO_ERROR;
}

// Break iteration over characters, and over lines for the help, which the
// page does not show.
enum UBreakIteratorType { UBRK_CHARACTER = 0, UBRK_LINE = 2 };
inline constexpr std::int32_t UBRK_DONE = -1;
struct UText {
    const char* bytes = nullptr;
    std::int64_t size = 0;
};
struct UBreakIterator {
    std::vector<std::int32_t> ends;
    std::size_t next = 0;
};
UBreakIterator* ubrk_open(UBreakIteratorType type, const char* locale, const UChar* text,
                          std::int32_t length, UErrorCode* status);
void ubrk_close(UBreakIterator* iterator);
std::int32_t ubrk_following(UBreakIterator* iterator, std::int32_t offset);
std::int32_t ubrk_next(UBreakIterator* iterator);
void ubrk_setUText(UBreakIterator* iterator, UText* text, UErrorCode* status);
UText* utext_openUTF8(UText* text, const char* bytes, std::int64_t size, UErrorCode* status);
UText* utext_close(UText* text);

// Character properties.
enum UCharCategory {
    U_OTHER_CATEGORY = 0,
    U_NON_SPACING_MARK,
    U_ENCLOSING_MARK,
    U_FORMAT_CHAR,
    U_CONTROL_CHAR
};
enum UProperty { UCHAR_EMOJI_PRESENTATION, UCHAR_EAST_ASIAN_WIDTH, UCHAR_HANGUL_SYLLABLE_TYPE };
enum { U_EA_NEUTRAL = 0, U_EA_WIDE, U_EA_FULLWIDTH };
enum { U_HST_NOT_APPLICABLE = 0, U_HST_VOWEL_JAMO, U_HST_TRAILING_JAMO };
std::int8_t u_charType(UChar32 c);
std::int32_t u_getIntPropertyValue(UChar32 c, UProperty which);
bool u_hasBinaryProperty(UChar32 c, UProperty which);
bool u_isUWhiteSpace(UChar32 c);

inline bool U16_IS_LEAD(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool U16_IS_TRAIL(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
inline UChar32 U16_GET_SUPPLEMENTARY(char16_t lead, char16_t trail) {
    return ((lead - 0xD800) << 10) + (trail - 0xDC00) + 0x10000;
}

// The code point at s[i], i moved past it; a negative c for bytes that are
// not well-formed UTF-8 (one byte taken).
UChar32 lumorra_u8_next(const std::uint8_t* s, std::ptrdiff_t& i, std::ptrdiff_t length);
#define U8_NEXT(s, i, length, c)                                                                \
    ((c) = lumorra_u8_next(reinterpret_cast<const std::uint8_t*>(s), (i), (length)))
