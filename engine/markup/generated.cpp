// SPDX-License-Identifier: MIT
#include "markup/generated.h"

#include "formats/format.h"
#include "markup/lines.h"
#include "text/utf.h"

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
    LineWriter writer;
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
        writer.Text(ToUtf8(text.substr(i, length)), BrowserRgb(colors.codes[index], colors.packed),
                    false);
        i += length;
    }
    if (index != colors.codes.size())
        return std::nullopt;
    std::vector<PreviewRun> runs;
    for (const Utf8Run& run : writer.Finish())
        runs.push_back({ToUtf16(run.text), run.rgb});
    return runs;
}

} // namespace lumorra
