// UTF-8 and UTF-16, converted the way a page is read: a unit that belongs to
// no character reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumorra {

inline constexpr char32_t kReplacement = 0xFFFD;

// Bytes in the UTF-8 sequence that starts with lead, by its top bits.
std::size_t SequenceLength(unsigned char lead);

void AppendUtf8(char32_t c, std::string& out);

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD, as no
// page can carry one.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; a malformed sequence reads as U+FFFD.
std::u16string ToUtf16(std::string_view text);

} // namespace lumorra
