#include "color/legacy.h"

#include "color/css.h"
#include "color/named.h"
#include "text/ascii.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <string>

namespace lumorra {

std::optional<std::uint32_t> ParseLegacyColor(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    while (!value.empty() && IsAsciiWhitespace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsAsciiWhitespace(value.back())) {
        value.remove_suffix(1);
    }
    if (value.size() == 11) {
        std::string lower(value);
        std::transform(lower.begin(), lower.end(), lower.begin(), ToLower);
        if (lower == "transparent") {
            return std::nullopt;
        }
    }
    if (const auto named = FindNamedColor(value)) {
        return named;
    }
    // "#rgb": four code points can only be four bytes when all are ASCII.
    if (value.size() == 4 && value[0] == '#') {
        if (const auto rgb = ParseHexColor(value.substr(1)))
            return rgb;
    }

    // One char per code point: a hex digit as itself, '#' as itself, any
    // other as '0', and a code point beyond U+FFFF as two '0's (it is two
    // characters to the rules, as in UTF-16). At most 128 are kept.
    constexpr std::size_t kMaxDigits = 128;
    std::string digits;
    digits.reserve(kMaxDigits + 2);
    for (std::size_t i = 0; i < value.size() && digits.size() < kMaxDigits;) {
        const auto lead = static_cast<unsigned char>(value[i]);
        std::size_t length = SequenceLength(lead);
        if (lead < 0x80) {
            digits +=
                lead == '#' || IsHexDigit(static_cast<char>(lead)) ? static_cast<char>(lead) : '0';
            length = 1;
        } else if (length == 4) {
            digits += "00";
        } else {
            digits += '0';
        }
        // Skip the continuation bytes of this code point, no further.
        std::size_t k = 1;
        while (k < length && i + k < value.size() &&
               (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80) {
            ++k;
        }
        i += k;
    }
    digits.resize(std::min(digits.size(), kMaxDigits));
    if (!digits.empty() && digits[0] == '#') {
        digits.erase(0, 1);
    }
    std::replace(digits.begin(), digits.end(), '#', '0');
    while (digits.empty() || digits.size() % 3 != 0) {
        digits += '0';
    }

    std::size_t length = digits.size() / 3;
    std::array<std::string_view, 3> parts;
    for (std::size_t p = 0; p < 3; ++p) {
        parts[p] = std::string_view(digits).substr(p * length, length);
    }
    if (length > 8) {
        for (auto& part : parts) {
            part.remove_prefix(length - 8);
        }
        length = 8;
    }
    while (length > 2 && parts[0][0] == '0' && parts[1][0] == '0' && parts[2][0] == '0') {
        for (auto& part : parts) {
            part.remove_prefix(1);
        }
        --length;
    }
    std::uint32_t rgb = 0;
    for (const auto& part : parts) {
        std::uint32_t channel = 0;
        for (const char c : part.substr(0, 2)) {
            channel = channel * 16 + HexValue(c);
        }
        rgb = rgb << 8 | channel;
    }
    return rgb;
}

} // namespace lumorra
