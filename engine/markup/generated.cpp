// SPDX-License-Identifier: MIT
#include "markup/generated.h"

#include "formats/format.h"

namespace lumorra {

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters the HTML parser drops, turns or keeps apart from the text
// around them: the C0 and C1 controls but tab, line feed and carriage return.
bool IsSpecialToParser(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
}

} // namespace

std::optional<std::vector<PreviewRun>> ReadGeneratedFont(std::u16string_view text,
                                                         const CharacterColors& colors) {
    if (colors.codes.empty())
        return std::nullopt;
    // White space collapses as the reader's line writer collapses it: a
    // run of it is one space in the colour of its first character, none at
    // the start or the end. Written here in UTF-16, as this path exists to
    // be fast.
    std::vector<PreviewRun> runs;
    bool spacePending = false;
    std::uint32_t spaceRgb = 0;
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        const char16_t c = text[i];
        std::size_t length = 1;
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            length = 2;
        else if (IsHighSurrogate(c) || IsLowSurrogate(c) || IsSpecialToParser(c))
            return std::nullopt;
        if (index >= colors.codes.size())
            return std::nullopt;
        const std::uint32_t rgb = BrowserRgb(colors.codes[index], colors.packed);
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            if (!spacePending && !runs.empty()) {
                spacePending = true;
                spaceRgb = rgb;
            }
        } else {
            if (spacePending) {
                AppendRun(runs, u" ", spaceRgb);
                spacePending = false;
            }
            AppendRun(runs, text.substr(i, length), rgb);
        }
        i += length;
    }
    if (index != colors.codes.size())
        return std::nullopt;
    return runs;
}

} // namespace lumorra
