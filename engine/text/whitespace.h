// Unicode's White_Space property, which --plain-spaces follows.
#pragma once

#include <string_view>

namespace lumorra {

// Whether the character (one code point in UTF-16) has the White_Space
// property.
bool IsWhiteSpace(std::u16string_view character);

// The same for a code point.
bool IsWhiteSpace(char32_t codePoint);

} // namespace lumorra
