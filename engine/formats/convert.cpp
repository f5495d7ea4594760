#include "formats/convert.h"

#include "formats/registry.h"
#include "formats/write.h"
#include "text/graphemes.h"

namespace lumorra {
namespace {

// Reads text as one format, or says why it cannot.
bool ReadAs(const FormatEntry& entry, std::u16string_view text, ColoredText& out,
            std::size_t& tags) {
    out.format = entry.format;
    if (entry.unreadable != nullptr) {
        std::string why = entry.unreadable(text);
        if (!why.empty()) {
            out.why = std::move(why);
            return false;
        }
    }
    tags = 0;
    out.runs = entry.read(text, kUncolored, &tags);
    return true;
}

Styles Both(Styles a, Styles b) {
    for (const auto field : kStyleFields)
        a.*field = a.*field && b.*field;
    return a;
}

Styles Either(Styles a, Styles b) {
    for (const auto field : kStyleFields)
        a.*field = a.*field || b.*field;
    return a;
}

} // namespace

ColoredText ReadColored(std::u16string_view text, std::optional<Format> from) {
    ColoredText result;
    std::size_t tags = 0;
    if (from) {
        if (!ReadAs(FormatOf(*from), text, result, tags)) {
            result.problem = ReadProblem::kUnreadable;
            return result;
        }
    } else {
        // Each reader shows something for any text, so what tells a format
        // is how much of the text its reader takes for colour.
        ColoredText best;
        std::size_t bestTags = 0;
        bool any = false;
        for (const FormatEntry& entry : Formats()) {
            ColoredText candidate;
            if (ReadAs(entry, text, candidate, tags) && (!any || tags > bestTags)) {
                best = std::move(candidate);
                bestTags = tags;
                any = true;
            }
        }
        result = std::move(best);
        tags = bestTags;
    }
    if (tags == 0 && !text.empty()) {
        result.problem = ReadProblem::kNoColor;
        result.runs.clear();
    }
    return result;
}

std::u16string PlainText(const std::vector<PreviewRun>& runs) {
    std::u16string text;
    for (const PreviewRun& run : runs)
        text += run.text;
    return text;
}

ConvertOutput WriteColored(const std::vector<PreviewRun>& runs, Format to, WriteOptions options,
                           bool graphemes) {
    const FormatEntry& entry = FormatOf(to);
    const std::u16string text = PlainText(runs);
    const std::vector<std::size_t> ends =
        graphemes ? GraphemeEnds(text) : std::vector<std::size_t>();

    CharacterColors colors;
    colors.codes.reserve(text.size());
    bool seen = false;
    Styles common, all;
    std::size_t r = 0;
    std::size_t runEnd = runs.empty() ? 0 : runs.front().text.size();
    for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
        const std::u16string_view character = CharacterAt(text, i, ends, k);
        while (i >= runEnd && r + 1 < runs.size()) {
            ++r;
            runEnd += runs[r].text.size();
        }
        const PreviewRun& run = runs[r];
        const bool space = IsWhiteSpaceCharacter(character);
        if (!space) {
            common = seen ? Both(common, run.styles) : run.styles;
            all = Either(all, run.styles);
            seen = true;
        }
        colors.codes.push_back(run.rgb == kUncolored && !space ? entry.look.text : run.rgb);
        i += character.size();
    }
    // Uncoloured white space: the colour before it, or the first one after.
    std::uint32_t previous = entry.look.text;
    for (const std::uint32_t code : colors.codes) {
        if (code != kUncolored) {
            previous = code;
            break;
        }
    }
    for (std::uint32_t& code : colors.codes)
        previous = code = code == kUncolored ? previous : code;

    ConvertOutput output;
    output.characters = colors.codes.size();
    output.stylesDropped = all != common;
    options.styles = Either(options.styles, common);
    output.tags = entry.write(text, colors, options, output.markup, ends);
    return output;
}

} // namespace lumorra
