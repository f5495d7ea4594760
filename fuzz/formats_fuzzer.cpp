// Fuzz target for the output formats. Arbitrary bytes become a text, two
// colours, a method, a percentage, a format and its options; the writer's
// output must read back through its reader as the text, every character in
// the colour a browser gives it in the classic markup. The readers also take
// the raw bytes as input of their own.
//
// Input layout (missing bytes read as zero):
//   0      method (bits 0-1), merge (bit 2), plain spaces (bit 3), narrow
//          text (bit 4)
//   1      format (modulo the number of formats)
//   2..4   start colour, 5..7 end colour (little-endian, 24 bits)
//   8      percentage (modulo 100)
//   then   the text: pairs of bytes as little-endian units, or in narrow
//          coding one byte per unit, with 0xF0..0xF7 standing for
//          surrogates and 0xE0..0xE7 for characters that matter to a format
// The output is also fitted into a length limit: the start colour's low
// three bits give it, as eighths of the output's own length.
#include "check.h"
#include "color/oklab.h"
#include "fadesettings.h"
#include "fit.h"
#include "formats/ampersand.h"
#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/convert.h"
#include "formats/format.h"
#include "formats/json.h"
#include "formats/legacy.h"
#include "formats/minimessage.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/stream.h"
#include "markup/generated.h"
#include "pieces.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace lumorra;

constexpr std::array<char16_t, 8> kSurrogates = {0xD83D, 0xDE00, 0xD800, 0xDC00,
                                                 0xDBFF, 0xDFFF, 0xD83D, 0xDE00};
constexpr std::array<char16_t, 8> kSpecial = {0x3000, 0x00A0, 0x0085, 0x0301,
                                              0x05D0, 0x2028, 0x001B, 0x200B};

bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// One character's units and its colour.
struct Shown {
    std::u16string character;
    std::uint32_t rgb;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// The characters of runs, each with its colour; white space left out when
// skipSpaces.
std::vector<Shown> Characters(std::u16string_view text, const std::vector<std::uint32_t>& rgbs,
                              bool skipSpaces) {
    std::vector<Shown> out;
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++k) {
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        const std::u16string_view character = text.substr(i, pair ? 2 : 1);
        i += character.size();
        if (!(skipSpaces && IsWhiteSpace(character)))
            out.push_back({std::u16string(character), rgbs[k]});
    }
    return out;
}

std::vector<Shown> FromRuns(const std::vector<PreviewRun>& runs, bool skipSpaces) {
    std::u16string text;
    std::vector<std::uint32_t> rgbs;
    for (const PreviewRun& run : runs) {
        CHECK(!run.text.empty());
        text += run.text;
        rgbs.insert(rgbs.end(), run.text.size(), run.rgb);
    }
    // Colours by unit; a pair's two units share one.
    std::vector<std::uint32_t> perCharacter;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        perCharacter.push_back(rgbs[i]);
        i += pair ? 2 : 1;
    }
    return Characters(text, perCharacter, skipSpaces);
}

void CheckRuns(const std::vector<PreviewRun>& runs) {
    for (std::size_t k = 0; k < runs.size(); ++k) {
        CHECK(!runs[k].text.empty());
        CHECK(k == 0 || runs[k - 1].rgb != runs[k].rgb || runs[k - 1].styles != runs[k].styles);
    }
}

// Whether the HTML reader can show the text as it is, but for collapsed
// white space: no control characters, noncharacters (U+FDD0-U+FDEF and
// every U+xFFFE and U+xFFFF), NUL or broken pairs, all of which the parser
// reads as U+FFFD.
bool PlainForHtml(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsSurrogate(text[i])) {
            if (!(text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                  text[i + 1] <= 0xDFFF))
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const bool space = c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
        if ((c < 0x20 && !space) || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) ||
            (c & 0xFFFE) == 0xFFFE)
            return false;
    }
    return true;
}

// The units a reader shows, white space aside, with their colours.
std::vector<std::pair<char16_t, std::uint32_t>> Visible(const std::vector<PreviewRun>& runs) {
    std::vector<std::pair<char16_t, std::uint32_t>> shown;
    for (const PreviewRun& run : runs) {
        for (const char16_t unit : run.text) {
            if (!IsWhiteSpace(static_cast<char32_t>(unit)))
                shown.emplace_back(unit, run.rgb);
        }
    }
    return shown;
}

// Fitted into a limit, the output is within it, or nothing fits and the
// shortest reachable is over it; a fit that changed the output shows what
// the output as written shows, each colour within the bound, or else the
// text itself.
void CheckFit(std::u16string_view text, const FadeSettings& settings, ColorValue start) {
    RandomSource random;
    FadeOutput written;
    Generate(text, settings, random, written);
    const std::size_t before = CharacterCount(written.markup);
    const std::size_t limit = before * (1 + (static_cast<std::uint32_t>(start) & 7)) / 8;
    const FitResult fit = FitOutput(text, settings, written, limit);
    CHECK(fit.before == before);
    if (!fit.fits) {
        CHECK(fit.markup.empty());
        CHECK(fit.length > limit);
        return;
    }
    CHECK(fit.length <= limit);
    CHECK(CharacterCount(fit.markup) == fit.length);
    if (fit.step == FitStep::kAsWritten) {
        CHECK(fit.markup == written.markup);
        return;
    }
    const auto want = Visible(ReadFormat(settings.format, written.markup, kUncolored));
    const auto got = Visible(ReadFormat(settings.format, fit.markup, kUncolored));
    const auto units = [](const auto& shown) {
        std::u16string out;
        for (const auto& [unit, rgb] : shown)
            out += unit;
        return out;
    };
    // The text itself, where the output as written shows something else (a
    // code character of the text read as a code, say).
    std::u16string visible;
    for (const char16_t unit : text) {
        if (!IsWhiteSpace(static_cast<char32_t>(unit)))
            visible += unit;
    }
    if (units(want) != units(got)) {
        CHECK(units(got) == visible);
        return;
    }
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i].second != got[i].second) {
            CHECK(want[i].second != kUncolored && got[i].second != kUncolored);
            CHECK(DeltaEOk(OklabFromRgb(want[i].second), OklabFromRgb(got[i].second)) <=
                  kFitDeltaE + 1e-9);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    const auto byte = [&] { return pos < size ? data[pos++] : std::uint8_t{0}; };
    const std::uint8_t flags = byte();
    const auto format = static_cast<Format>(byte() % Formats().size());
    const auto color = [&] {
        const std::uint32_t b0 = byte();
        const std::uint32_t b1 = byte();
        return static_cast<ColorValue>(b0 | b1 << 8 | std::uint32_t{byte()} << 16);
    };
    const ColorValue start = color();
    const ColorValue end = color();
    const std::u16string percent = [&] {
        const std::string digits = std::to_string(byte() % 100);
        return std::u16string(digits.begin(), digits.end());
    }();
    std::u16string text;
    if (flags & 0x10) {
        while (pos < size) {
            const std::uint8_t b = byte();
            text += b >= 0xF0 && b <= 0xF7   ? kSurrogates[b - 0xF0]
                    : b >= 0xE0 && b <= 0xE7 ? kSpecial[b - 0xE0]
                                             : static_cast<char16_t>(b);
        }
    } else {
        while (pos + 1 < size) {
            const unsigned low = byte();
            text += static_cast<char16_t>(low | unsigned{byte()} << 8);
        }
    }
    const std::u16string_view method = kMethodNames[flags & 3];
    const WriteOptions options{(flags & 8) != 0, (flags & 4) != 0};

    // The readers take anything.
    for (const auto& runs :
         {ReadBbcode(text), ReadAnsi(text), ReadMiniMessage(text), ReadAmpersand(text),
          ReadAmpersandLegacy(text), ReadSectionLegacy(text), ReadJson(text)})
        CheckRuns(runs);

    // Read back as whatever format takes it, the text converts into the
    // format with one colour per character.
    const ColoredText colored = ReadColored(text, std::nullopt);
    if (colored.problem == ReadProblem::kNone) {
        const ConvertOutput converted = WriteColored(colored.runs, format, options, false);
        CHECK(converted.characters == CharacterCount(PlainText(colored.runs)));
        CHECK(converted.tags <= converted.characters);
    }

    FadeSettings settings = ClassicSettings(start, end, method, percent);
    settings.format = format;
    settings.write = options;
    RandomSource random;
    std::u16string out;
    const std::size_t tags = Generate(text, settings, random, out);
    RandomSource again;
    const CharacterColors colors = FadeColors(text, settings, again);
    CHECK(tags <= colors.codes.size());

    // The classic markup through the shared loop is the classic markup.
    if (format == Format::kFont && !options.merge && !options.plainSpaces) {
        std::u16string shared;
        WriteFormat(text, colors, Format::kFont, {}, shared);
        CHECK(shared == out);
    }

    // The reader shows the text, each character in its browser colour.
    // Declined fades write font and bbcode as they are, which may be markup.
    const bool declined = colors.codes.empty();
    std::vector<std::uint32_t> rgbs;
    for (const std::uint32_t code : colors.codes)
        rgbs.push_back(BrowserRgb(code, colors.packed));
    if (declined)
        rgbs.assign(text.size(), kDefaultRgb);
    std::size_t readTags = 0;
    const auto readBack = ReadFormat(format, out, kDefaultRgb, &readTags);
    CheckRuns(readBack);
    // The Preview's page worked out from the colours, where it answers, is
    // the reader's page, and the reader counts the tags that were written.
    // JSON in UTF-8 carries no surrogate without its partner: U+FFFD stands
    // for it.
    const bool json = FormatOf(format).name == "json";
    const auto generated = ReadGenerated(text, colors, format, options);
    if (generated && (!json || PairsWhole(text))) {
        CHECK(*generated == readBack);
        CHECK(readTags == tags);
    }
    const bool spacesColoured = !options.plainSpaces && !declined;
    switch (format) {
    case Format::kMiniMessage:
        CHECK(FromRuns(readBack, !spacesColoured) == Characters(text, rgbs, !spacesColoured));
        break;
    case Format::kAnsi:
        if (text.find(u'\x1b') == std::u16string::npos)
            CHECK(FromRuns(readBack, !spacesColoured) == Characters(text, rgbs, !spacesColoured));
        break;
    case Format::kBbcode:
        if (!declined)
            CHECK(FromRuns(readBack, options.plainSpaces) ==
                  Characters(text, rgbs, options.plainSpaces));
        break;
    case Format::kSpan:
        // A browser collapses white space, and Unicode's is more than HTML's.
        if (PlainForHtml(text))
            CHECK(FromRuns(readBack, true) == Characters(text, rgbs, true));
        break;
    case Format::kFont:
        if (PlainForHtml(text) && options.merge && !declined)
            CHECK(FromRuns(readBack, true) == Characters(text, rgbs, true));
        break;
    default:
        // The game's codes have no escape: a code character in the text
        // may start a code.
        if (json ? PairsWhole(text)
                 : text.find(FormatOf(format).name == "section" ? u'\u00A7' : u'&') ==
                       std::u16string::npos)
            CHECK(FromRuns(readBack, !spacesColoured) == Characters(text, rgbs, !spacesColoured));
    }
    CheckFit(text, settings, start);

    // Written in pieces from UTF-8, as the tool writes, the output is the
    // same byte for byte.
    if (PairsWhole(text)) {
        std::size_t piecesTags = 0;
        const std::string pieces = WrittenInPieces(text, settings, 1 + (flags >> 5), piecesTags);
        CHECK(pieces == ToUtf8(out));
        CHECK(piecesTags == tags);
    }
    return 0;
}
