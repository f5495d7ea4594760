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

std::size_t GenerateFormat(std::u16string_view text, ColorValue start, ColorValue end,
                           std::u16string_view method, std::u16string_view percent,
                           RandomSource& random, Format format, WriteOptions options,
                           std::u16string& out) {
    if (format == Format::kFont && !options.merge && !options.plainSpaces) {
        GenerateFade(text, start, end, method, percent, random, out);
        // Tagged markup is always longer than its text; the same text means
        // the fade wrote it bare.
        return out.size() == text.size() ? 0 : CharacterCount(text);
    }
    const CharacterColors colors = FadeColors(text, start, end, method, percent, random);
    out.clear();
    return WriteFormat(text, colors, format, options, out);
}

std::size_t GenerateFormat(std::u16string_view text, ColorValue start, ColorValue end,
                           std::u16string_view method, std::u16string_view percent,
                           RandomSource& random, Format format, WriteOptions options,
                           const FadeOptions& fade, std::u16string& out) {
    if (fade.Classic())
        return GenerateFormat(text, start, end, method, percent, random, format, options, out);
    std::vector<std::size_t> ends;
    const CharacterColors colors = FadeColors(text, start, end, method, percent, random, fade,
                                              fade.graphemes ? &ends : nullptr);
    out.clear();
    return WriteFormat(text, colors, format, options, out, ends);
}

} // namespace lumorra
