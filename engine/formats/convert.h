// Coloured text read back: any format's reader gives each character its
// colour and styles, and any format's writer writes them again. The tool's
// --from and the window's Convert and Use Output Text as Input run here.
#pragma once

#include "formats/format.h"
#include "formats/run.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

// The colour the runs of ReadColored give text that nothing colours: text
// outside any tag, or a terminal's default colour.
inline constexpr std::uint32_t kUncolored = kTerminalDefault;

enum class ReadProblem {
    kNone,
    // The format's reader cannot read the text at all (why says why).
    kUnreadable,
    // A text that is not empty sets no colour in the format (or, read as
    // any format, in none of them).
    kNoColor,
};

struct FormatTemplate;

struct ColoredText {
    // The format it was read as; for Format::kTemplate, custom is the
    // template (a bundled profile's, when recognised).
    Format format = Format::kFont;
    const FormatTemplate* custom = nullptr;
    // The format's or profile's name.
    std::string name;
    std::vector<PreviewRun> runs;
    ReadProblem problem = ReadProblem::kNone;
    // Read as any format: the others whose readers explain as much of the
    // text but show other colours or text (the first one listed was taken).
    std::vector<std::string> ties;
    std::string why;
};

// Reads text as the format (Format::kTemplate: as custom); with none, as
// the format or bundled profile whose reader explains the most of it: the
// fewest characters left neither markup nor coloured by it (white space
// aside), then the fewest colour tags, then the fewest of its text's
// characters that any reader takes for colour codes; the first in the list
// of formats, then of profiles, on a tie (font and span share one reader, so
// they always tie, and either reads the same; a tie between readings that
// differ is in ties). A reader that says it cannot read the text, or finds
// no colour in it, takes no part. An empty text reads as empty, without a
// problem.
ColoredText ReadColored(std::u16string_view text, std::optional<Format> from,
                        const FormatTemplate* custom = nullptr);

// Reads text as the format or bundled profile that a reading's name or tie
// names, as ReadColored does with it given; a name of neither is
// kUnreadable.
ColoredText ReadColoredAs(std::u16string_view text, std::string_view name);

// The runs' text alone, for a new fade.
std::u16string PlainText(const std::vector<PreviewRun>& runs);

struct ConvertOutput {
    std::u16string markup;
    std::size_t characters = 0;
    std::size_t tags = 0;
    // Some characters had styles that others lacked, and lost them.
    bool stylesDropped = false;
};

// Writes runs in a format, a character a code point or, with graphemes, a
// grapheme cluster, each in its run's colour (a cluster in its first code
// point's). The writers take one colour per character, so uncoloured text
// cannot stay bare: uncoloured white space takes the colour of the character
// before it (at the start, after it), where it shows nothing and adds no tag
// to a merged or sequence format; other uncoloured characters take the
// colour the target's consumer gives uncoloured text (its look's). The
// writers take styles over the whole text: those that every character but
// white space has are written, with the options' own.
ConvertOutput WriteColored(const std::vector<PreviewRun>& runs, Format to, WriteOptions options,
                           bool graphemes);

} // namespace lumorra
