#include "formats/format.h"

#include "color/legacy.h"
#include "formats/registry.h"

namespace lumorra {

std::optional<Format> FormatByName(std::string_view name) {
    for (const FormatEntry& entry : Formats()) {
        if (entry.name == name)
            return entry.format;
    }
    return std::nullopt;
}

std::uint32_t BrowserRgb(std::uint32_t code, bool packed) {
    if (!packed)
        return code;
    // A packed code is written as "#" and its own hex text of up to eight
    // digits, which a browser reads by the legacy colour rules: three digits
    // are a short colour, and other short and seven-digit codes come out as
    // quite other colours than their value.
    return ParseLegacyColor("#" + HexText(code)).value_or(0);
}

std::size_t WriteFormat(std::u16string_view text, const CharacterColors& colors, Format format,
                        WriteOptions options, std::u16string& out, CharacterEnds ends) {
    return FormatOf(format).write(text, colors, options, out, ends);
}

} // namespace lumorra
