#include "text/utf.h"

#include <array>

namespace lumorra {

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Most text is ASCII: one byte, with no call.
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (SurrogatePairAt(text, i)) {
            AppendUtf8(CombineSurrogates(unit, text[i + 1]), out);
            ++i;
        } else if (IsSurrogate(unit)) {
            AppendUtf8(kReplacement, out);
        } else {
            AppendUtf8(unit, out);
        }
    }
    return out;
}

// UTF-8 to UTF-16. Gumbo only hands out well-formed UTF-8, but a malformed
// sequence still reads as U+FFFD rather than as garbage.
std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        char32_t c = kReplacement;
        std::size_t used = 1;
        if (length == 1) {
            c = lead < 0x80 ? lead : kReplacement;
        } else if (i + length <= text.size()) {
            char32_t value = lead & (0x7F >> length);
            bool valid = lead < 0xF5 && lead != 0xC0 && lead != 0xC1;
            for (std::size_t k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= kLeast[length] && value <= 0x10FFFF && !IsSurrogate(value)) {
                c = value;
                used = length;
            }
        }
        i += used;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

} // namespace lumorra
