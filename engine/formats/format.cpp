#include "formats/format.h"

#include "color/legacy.h"
#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/font.h"
#include "formats/minimessage.h"
#include "formats/span.h"

#include <algorithm>

namespace lumorra {

std::optional<Format> FormatByName(std::string_view name) {
    const auto it = std::find_if(kFormatNames.begin(), kFormatNames.end(),
                                 [name](const FormatName& entry) { return entry.name == name; });
    return it == kFormatNames.end() ? std::nullopt : std::optional(it->format);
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
    switch (format) {
    case Format::kFont:
        return WriteWith<FontWriter>(text, colors, options, out, ends);
    case Format::kSpan:
        return WriteWith<SpanWriter>(text, colors, options, out, ends);
    case Format::kBbcode:
        return WriteWith<BbcodeWriter>(text, colors, options, out, ends);
    case Format::kAnsi:
        return WriteWith<AnsiWriter>(text, colors, options, out, ends);
    case Format::kMiniMessage:
        return WriteWith<MiniMessageWriter>(text, colors, options, out, ends);
    }
    return 0;
}

} // namespace lumorra
