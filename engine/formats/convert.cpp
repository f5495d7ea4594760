#include "formats/convert.h"

#include "formats/profiles.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "formats/write.h"
#include "text/graphemes.h"

#include <algorithm>
#include <numeric>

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

// A reading of the text by one of the readers --from auto tries.
struct Reading {
    ColoredText read;
    std::size_t tags = 0;
    bool profile = false;
};

// Every reader's reading of text, the formats' in their order and then the
// bundled profiles'; those that cannot read it take no part.
std::vector<Reading> Readings(std::u16string_view text) {
    std::vector<Reading> readings;
    for (const FormatEntry& entry : Formats()) {
        Reading reading;
        if (ReadAs(entry, text, reading.read, reading.tags))
            readings.push_back(std::move(reading));
    }
    for (const Profile& profile : Profiles()) {
        Reading reading;
        ReadAsTemplate(profile.format, profile.name, text, reading.read, reading.tags);
        reading.profile = true;
        readings.push_back(std::move(reading));
    }
    return readings;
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
    for (const Reading& reading : Readings(text))
        units += reading.tags > 0 ? text.size() - PlainText(reading.read.runs).size() : 0;
    return units;
}

// The reading that explains the most of the text: the fewest units left
// neither markup nor coloured, then the fewest colour tags (a reader that
// also reads another format's codes explains that format's output with its
// codes in the text as well, but with more tags), then the fewest units of
// its text that look like codes. The first in the list wins a tie; those
// that tie with it but read otherwise are its ties.
ColoredText Explaining(std::u16string_view text) {
    std::vector<Reading> readings = Readings(text);
    std::erase_if(readings, [](const Reading& reading) { return reading.tags == 0; });
    if (readings.empty()) {
        ColoredText none;
        none.problem = text.empty() ? ReadProblem::kNone : ReadProblem::kNoColor;
        return none;
    }
    // A profile's grammar is simpler than a format's: it leaves the escapes
    // and the other tags of a format's output as text of its own colour,
    // which the first rule would count as explained. So where a format
    // reads colour in the text, a profile takes part only if it explains
    // more of it than the format that explains the most, and takes as much
    // of the input for markup.
    const Reading* format = nullptr;
    for (const Reading& reading : readings) {
        if (!reading.profile &&
            (format == nullptr || Unexplained(reading.read.runs) < Unexplained(format->read.runs)))
            format = &reading;
    }
    if (format != nullptr) {
        const std::size_t unexplained = Unexplained(format->read.runs);
        const std::size_t length = PlainText(format->read.runs).size();
        std::erase_if(readings, [&](const Reading& reading) {
            return reading.profile && (Unexplained(reading.read.runs) >= unexplained ||
                                       PlainText(reading.read.runs).size() > length);
        });
    }
    std::vector<std::size_t> best(readings.size());
    std::iota(best.begin(), best.end(), std::size_t{0});
    // Keeps those of best that score least; a score is worked out only for
    // those that tie on the ones before.
    const auto keepLeast = [&](const auto& score) {
        if (best.size() < 2)
            return;
        std::vector<std::size_t> scores;
        for (const std::size_t k : best)
            scores.push_back(score(readings[k]));
        const std::size_t least = *std::min_element(scores.begin(), scores.end());
        std::vector<std::size_t> kept;
        for (std::size_t j = 0; j < best.size(); ++j) {
            if (scores[j] == least)
                kept.push_back(best[j]);
        }
        best = std::move(kept);
    };
    keepLeast([](const Reading& r) { return Unexplained(r.read.runs); });
    keepLeast([](const Reading& r) { return r.tags; });
    keepLeast([](const Reading& r) { return CodeLike(r.read.runs); });
    ColoredText result = std::move(readings[best.front()].read);
    for (std::size_t k = 1; k < best.size(); ++k) {
        const ColoredText& other = readings[best[k]].read;
        if (other.runs != result.runs)
            result.ties.push_back(other.name);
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
