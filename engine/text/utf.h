// UTF-8 and UTF-16, converted the way a page is read: a unit that belongs to
// no character reads as U+FFFD. The one place that knows surrogates and
// UTF-8 lead bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumorra {

inline constexpr char32_t kReplacement = 0xFFFD;

inline constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code point a surrogate pair stands for.
inline constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

// Whether a valid surrogate pair starts at unit i.
inline constexpr bool SurrogatePairAt(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

// Whether the unit at i > 0 is the second half of a valid pair.
inline constexpr bool ClosesSurrogatePair(std::u16string_view text, std::size_t i) {
    return IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1]);
}

// Bytes in the UTF-8 sequence that starts with lead, by its top bits.
inline constexpr std::size_t SequenceLength(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Where the last code point of bytes starts when the bytes stop inside it,
// else the size: the part before holds whole code points only.
inline constexpr std::size_t WholeCodePointsEnd(std::string_view bytes) {
    const std::size_t back = bytes.size() > 4 ? bytes.size() - 4 : 0;
    for (std::size_t i = bytes.size(); i-- > back;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        return i + SequenceLength(byte) > bytes.size() ? i : bytes.size();
    }
    return bytes.size();
}

void AppendUtf8(char32_t c, std::string& out);

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD, as no
// page can carry one.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; a malformed sequence reads as U+FFFD.
std::u16string ToUtf16(std::string_view text);

} // namespace lumorra
