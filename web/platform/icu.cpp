// SPDX-License-Identifier: MIT
#include "icu.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>

// The end of every grapheme cluster of the UTF-16 text at text, written to
// ends; returns how many. Lone surrogates decode to U+FFFD, one unit each,
// so offsets stay those of the text.
EM_JS(int, lumorra_grapheme_ends, (const char16_t* text, int length, std::int32_t* ends), {
    const decoded = new TextDecoder("utf-16le").decode(HEAPU16.subarray(text >> 1, (text >> 1) + length));
    const segmenter = globalThis.lumorraSegmenter ||
        (globalThis.lumorraSegmenter = new Intl.Segmenter("und", {granularity : "grapheme"}));
    let count = 0;
    for (const piece of segmenter.segment(decoded))
        HEAP32[(ends >> 2) + count++] = piece.index + piece.segment.length;
    return count;
});

// 1 when the code point is of the general category (a property escape
// name such as "Mn") or has the binary property.
EM_JS(int, lumorra_has_property, (std::int32_t c, const char* name), {
    const key = UTF8ToString(name);
    const cache = globalThis.lumorraProperties || (globalThis.lumorraProperties = {});
    const pattern = cache[key] || (cache[key] = new RegExp("^\\p{" + key + "}$", "u"));
    return pattern.test(String.fromCodePoint(c)) ? 1 : 0;
});

namespace {

std::vector<std::int32_t> graphemeEnds(const char16_t* text, std::size_t length) {
    std::vector<std::int32_t> ends(length);
    ends.resize(length ? lumorra_grapheme_ends(text, static_cast<int>(length), ends.data()) : 0);
    return ends;
}

} // namespace

UBreakIterator* ubrk_open(UBreakIteratorType type, const char*, const UChar* text,
                          std::int32_t length, UErrorCode* status) {
    *status = U_ZERO_ERROR;
    auto* iterator = new UBreakIterator;
    if (text && type == UBRK_CHARACTER)
        iterator->ends = graphemeEnds(text, static_cast<std::size_t>(length));
    for (std::int32_t at = 0; text && type == UBRK_LINE && at < length; ++at) {
        if (text[at] == u' ' || at + 1 == length)
            iterator->ends.push_back(at + 1);
    }
    return iterator;
}

void ubrk_close(UBreakIterator* iterator) {
    delete iterator;
}

std::int32_t ubrk_following(UBreakIterator* iterator, std::int32_t offset) {
    const auto& ends = iterator->ends;
    iterator->next = static_cast<std::size_t>(
        std::upper_bound(ends.begin(), ends.end(), offset) - ends.begin());
    return ubrk_next(iterator);
}

std::int32_t ubrk_next(UBreakIterator* iterator) {
    if (iterator->next >= iterator->ends.size())
        return UBRK_DONE;
    return iterator->ends[iterator->next++];
}

// The UTF-8 text as UTF-16 with each unit's byte offset, segmented, its
// ends taken back to byte offsets.
void ubrk_setUText(UBreakIterator* iterator, UText* text, UErrorCode* status) {
    *status = U_ZERO_ERROR;
    std::u16string units;
    std::vector<std::int32_t> offsets;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text->bytes);
    const auto size = static_cast<std::size_t>(text->size);
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < size; ++i)
            c = (c << 6) | (bytes[at + i] & 0x3F);
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            offsets.push_back(static_cast<std::int32_t>(at));
        } else {
            units += static_cast<char16_t>(c);
        }
        offsets.push_back(static_cast<std::int32_t>(at));
        at += length;
    }
    offsets.push_back(static_cast<std::int32_t>(size));
    iterator->ends = graphemeEnds(units.data(), units.size());
    for (std::int32_t& end : iterator->ends)
        end = offsets[static_cast<std::size_t>(end)];
    iterator->next = 0;
}

UText* utext_openUTF8(UText* text, const char* bytes, std::int64_t size, UErrorCode* status) {
    *status = U_ZERO_ERROR;
    if (!text)
        text = new UText;
    text->bytes = bytes;
    text->size = size;
    return text;
}

UText* utext_close(UText* text) {
    delete text;
    return nullptr;
}

std::int8_t u_charType(UChar32 c) {
    for (const auto& [name, category] : {std::pair{"Mn", U_NON_SPACING_MARK},
                                         std::pair{"Me", U_ENCLOSING_MARK},
                                         std::pair{"Cf", U_FORMAT_CHAR},
                                         std::pair{"Cc", U_CONTROL_CHAR}}) {
        if (lumorra_has_property(c, name))
            return category;
    }
    return U_OTHER_CATEGORY;
}

// JavaScript has no escape for East Asian Width; these are its Wide and
// Fullwidth blocks, which is what the terminal's cell count needs.
std::int32_t u_getIntPropertyValue(UChar32 c, UProperty which) {
    if (which == UCHAR_HANGUL_SYLLABLE_TYPE) {
        if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6))
            return U_HST_VOWEL_JAMO;
        if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB))
            return U_HST_TRAILING_JAMO;
        return U_HST_NOT_APPLICABLE;
    }
    constexpr std::array<std::pair<UChar32, UChar32>, 12> kWide = {{{0x1100, 0x115F},
                                                                    {0x2E80, 0x303E},
                                                                    {0x3041, 0x33FF},
                                                                    {0x3400, 0x4DBF},
                                                                    {0x4E00, 0x9FFF},
                                                                    {0xA000, 0xA4CF},
                                                                    {0xAC00, 0xD7A3},
                                                                    {0xF900, 0xFAFF},
                                                                    {0xFE30, 0xFE4F},
                                                                    {0xFFE0, 0xFFE6},
                                                                    {0x20000, 0x2FFFD},
                                                                    {0x30000, 0x3FFFD}}};
    if (c >= 0xFF00 && c <= 0xFF60)
        return U_EA_FULLWIDTH;
    for (const auto& [from, to] : kWide) {
        if (c >= from && c <= to)
            return U_EA_WIDE;
    }
    return U_EA_NEUTRAL;
}

bool u_hasBinaryProperty(UChar32 c, UProperty) {
    return lumorra_has_property(c, "Emoji_Presentation");
}

// Unicode's White_Space property: a fixed list since Unicode 6.3.
bool u_isUWhiteSpace(UChar32 c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

UChar32 lumorra_u8_next(const std::uint8_t* s, std::ptrdiff_t& i, std::ptrdiff_t length) {
    const std::uint8_t lead = s[i++];
    if (lead < 0x80)
        return lead;
    const int more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4                         ? 3
                                                                            : -1;
    if (more < 0 || i + more > length)
        return -1;
    UChar32 c = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (s[i + k] & 0x3F);
    }
    constexpr UChar32 kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    i += more;
    return c;
}
