// SPDX-License-Identifier: MIT
#include "markup/generated.h"

#include "formats/format.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "formats/write.h"
#include "markup/lines.h"
#include "text/utf.h"

namespace lumorra {

namespace {

// Characters the HTML parser drops, turns or keeps apart from the text
// around them: the C0 and C1 controls but tab, line feed and carriage return.
bool IsSpecialToParser(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
}

// The parser reads noncharacters (U+FDD0 to U+FDEF, and the last two code
// points of every plane) as U+FFFD.
bool IsNoncharacter(char32_t c) {
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Whether the HTML parser reads a character as the plain text it is.
bool ParsesAsText(std::u16string_view character) {
    for (std::size_t i = 0; i < character.size();) {
        const std::u16string_view point = CharacterAt(character, i);
        i += point.size();
        if (point.size() == 2) {
            if (IsNoncharacter(CombineSurrogates(point[0], point[1])))
                return false;
        } else if (IsSurrogate(point[0]) || IsSpecialToParser(point[0]) ||
                   IsNoncharacter(point[0])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<PreviewRun>> ReadGeneratedFont(std::u16string_view text,
                                                         const CharacterColors& colors) {
    return ReadGenerated(text, colors, Format::kFont, {});
}

std::optional<std::vector<PreviewRun>> ReadGenerated(std::u16string_view text,
                                                     const CharacterColors& colors, Format format,
                                                     WriteOptions options, CharacterEnds ends) {
    const FormatEntry& entry = FormatOf(format);
    // A palette changes the colours: the output itself is read then.
    if (colors.codes.empty() || options.plainSpaces ||
        (entry.palette && options.palette != Palette::kTrue))
        return std::nullopt;
    // For HTML, white space collapses as the markup reader's lines collapse
    // it; the page is written in UTF-16, as this path exists to be fast.
    const bool html = entry.html;
    if (!entry.obfuscated)
        options.styles.obfuscated = false;
    std::u16string_view markupUnits = entry.rawMarkupUnits;
    std::optional<std::u16string> templateUnits;
    if (format == Format::kTemplate) {
        // A template's own codes: a palette changes the colours, a style
        // without a code is not written, and the units that start its
        // markup may start it in the text.
        const FormatTemplate& custom =
            options.custom != nullptr ? *options.custom : detail::DefaultTemplate();
        templateUnits = MarkupStarts(custom);
        if (custom.palette || !templateUnits)
            return std::nullopt;
        markupUnits = *templateUnits;
        bool* const styles[] = {&options.styles.bold, &options.styles.italic,
                                &options.styles.underline, &options.styles.strikethrough};
        for (int k = 0; k < kTemplateStyles; ++k)
            *styles[k] = *styles[k] && !custom.styleCodes[k].empty();
    }
    std::vector<PreviewRun> runs;
    LineWriter<char16_t> lines;
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++k) {
        if (k >= colors.codes.size())
            return std::nullopt;
        const std::u16string_view character = CharacterAt(text, i, ends, k);
        i += character.size();
        const std::uint32_t rgb = BrowserRgb(colors.codes[k], colors.packed);
        if (!html) {
            if (character.find_first_of(markupUnits) != std::u16string_view::npos)
                return std::nullopt;
            AppendRun(runs, character, rgb, options.styles);
        } else if (ParsesAsText(character)) {
            lines.Text(character, {rgb, options.styles}, false);
        } else {
            return std::nullopt;
        }
    }
    if (k != colors.codes.size())
        return std::nullopt;
    if (html) {
        for (LineRun<char16_t>& run : lines.Finish())
            runs.push_back({std::move(run.text), run.look.rgb, run.look.styles});
    }
    return runs;
}

} // namespace lumorra
