#include "formats/convert.h"

#include "formats/profiles.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "formats/write.h"
#include "text/graphemes.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace lumorra {
namespace {

// Reads text as one format, or says why it cannot.
bool ReadAs(const FormatEntry& entry, std::u16string_view text, ColoredText& out,
            std::size_t& tags) {
    out.format = entry.format;
    out.name = entry.name;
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

void ReadAsTemplate(const FormatTemplate& format, std::string_view name, std::u16string_view text,
                    ColoredText& out, std::size_t& tags) {
    out.format = Format::kTemplate;
    out.custom = &format;
    out.name = name;
    tags = 0;
    out.runs = ReadTemplate(format, text, kUncolored, &tags);
}

// Each reader's reading of text, handed to visit(read, tags, profile) one
// at a time: the formats' in their order, then the bundled profiles'. A
// format that cannot read the text takes no part. One at a time, because a
// reading of a long text is large and most are dropped at once.
template <typename Visit> void ForEachReading(std::u16string_view text, const Visit& visit) {
    for (const FormatEntry& entry : Formats()) {
        ColoredText read;
        std::size_t tags = 0;
        if (ReadAs(entry, text, read, tags))
            visit(std::move(read), tags, false);
    }
    for (const Profile& profile : Profiles()) {
        ColoredText read;
        std::size_t tags = 0;
        ReadAsTemplate(profile.format, profile.name, text, read, tags);
        visit(std::move(read), tags, true);
    }
}

std::size_t TextLength(const std::vector<PreviewRun>& runs) {
    std::size_t length = 0;
    for (const PreviewRun& run : runs)
        length += run.text.size();
    return length;
}

// Units of text that a reading leaves unexplained: neither markup nor
// coloured by it. White space aside, which writers may leave bare.
std::size_t Unexplained(const std::vector<PreviewRun>& runs) {
    std::size_t count = 0;
    for (const PreviewRun& run : runs) {
        if (run.rgb != kUncolored)
            continue;
        for (std::size_t i = 0; i < run.text.size(); ++i)
            count += IsWhiteSpaceCharacter(std::u16string_view(run.text).substr(i, 1)) ? 0 : 1;
    }
    return count;
}

// Units of a reading's text that look like codes: what the readers that
// find a colour in it take for markup, added up.
std::size_t CodeLike(const std::vector<PreviewRun>& runs) {
    const std::u16string text = PlainText(runs);
    std::size_t units = 0;
    ForEachReading(text, [&](const ColoredText& read, std::size_t tags, bool) {
        units += tags > 0 ? text.size() - TextLength(read.runs) : 0;
    });
    return units;
}

// The reading that explains the most of the text: the fewest units left
// neither markup nor coloured, then the fewest colour tags (a reader that
// also reads another format's codes explains that format's output with its
// codes in the text as well, but with more tags), then the fewest units of
// its text that look like codes. The first in the list wins a tie; those
// that tie with it but read otherwise are its ties.
ColoredText Explaining(std::u16string_view text) {
    struct Candidate {
        ColoredText read;
        std::size_t unexplained;
        std::size_t tags;
    };
    // Those that tie on the first two rules so far, each reading once.
    std::vector<Candidate> best;
    // The format that explains the most so far: what it leaves unexplained,
    // and the length of its text.
    std::optional<std::pair<std::size_t, std::size_t>> format;
    ForEachReading(text, [&](ColoredText&& read, std::size_t tags, bool profile) {
        if (tags == 0)
            return;
        const std::size_t unexplained = Unexplained(read.runs);
        const std::size_t length = TextLength(read.runs);
        if (!profile) {
            if (!format || unexplained < format->first)
                format = std::pair(unexplained, length);
        } else if (format && (unexplained >= format->first || length > format->second)) {
            // A profile's grammar is simpler than a format's: it leaves the
            // escapes and the other tags of a format's output as text of its
            // own colour, which the first rule would count as explained. So
            // where a format reads colour in the text, a profile takes part
            // only if it explains more of it than the format that explains
            // the most, and takes as much of the input for markup.
            return;
        }
        if (!best.empty()) {
            const auto key = std::pair(unexplained, tags);
            const auto bestKey = std::pair(best.front().unexplained, best.front().tags);
            if (key > bestKey)
                return;
            if (key < bestKey)
                best.clear();
        }
        for (const Candidate& kept : best) {
            // The same reading again (font and span share a reader).
            if (kept.read.runs == read.runs)
                return;
        }
        best.push_back({std::move(read), unexplained, tags});
    });
    if (best.empty()) {
        ColoredText none;
        none.problem = text.empty() ? ReadProblem::kNone : ReadProblem::kNoColor;
        return none;
    }
    std::vector<std::size_t> codeLike;
    for (const Candidate& candidate : best)
        codeLike.push_back(best.size() > 1 ? CodeLike(candidate.read.runs) : 0);
    const std::size_t least = *std::min_element(codeLike.begin(), codeLike.end());
    const std::size_t winner = static_cast<std::size_t>(
        std::find(codeLike.begin(), codeLike.end(), least) - codeLike.begin());
    ColoredText result = std::move(best[winner].read);
    for (std::size_t k = winner + 1; k < best.size(); ++k) {
        if (codeLike[k] == least)
            result.ties.push_back(best[k].read.name);
    }
    return result;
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

ColoredText ReadColored(std::u16string_view text, std::optional<Format> from,
                        const FormatTemplate* custom) {
    ColoredText result;
    std::size_t tags = 0;
    if (from == Format::kTemplate) {
        ReadAsTemplate(custom != nullptr ? *custom : detail::DefaultTemplate(), "template", text,
                       result, tags);
    } else if (from) {
        if (!ReadAs(FormatOf(*from), text, result, tags)) {
            result.problem = ReadProblem::kUnreadable;
            return result;
        }
    } else {
        // Each reader shows something for any text, so what tells a format
        // is how much of the text its reader explains.
        return Explaining(text);
    }
    if (tags == 0 && !text.empty()) {
        result.problem = ReadProblem::kNoColor;
        result.runs.clear();
    }
    return result;
}

ColoredText ReadColoredAs(std::u16string_view text, std::string_view name) {
    if (const std::optional<Format> format = FormatByName(name))
        return ReadColored(text, format);
    if (const Profile* profile = ProfileByName(name)) {
        ColoredText read = ReadColored(text, Format::kTemplate, &profile->format);
        read.name = profile->name;
        return read;
    }
    ColoredText none;
    none.name = name;
    none.problem = ReadProblem::kUnreadable;
    none.why = "no format or profile has that name";
    return none;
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
