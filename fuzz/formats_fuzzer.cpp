// Fuzz target for the output formats. Arbitrary bytes become a text, two
// colours, a method, a percentage, a format (or a template) and its options,
// and patterns of kept text; the writer's output must read back through its
// reader as the text, every character in the colour a browser gives it in
// the classic markup, and kept text whole and uncoloured. The readers also
// take the raw bytes as input of their own.
//
// Input layout (missing bytes read as zero):
//   0      method (bits 0-1), merge (bit 2), plain spaces (bit 3), narrow
//          text (bit 4)
//   1      format (modulo the number of formats and one more: a template)
//   2..4   start colour, 5..7 end colour (little-endian, 24 bits)
//   8      percentage (modulo 100)
//   9      kept patterns (modulo 4), each a byte of how many pieces (1 to 3)
//          and a byte for each piece (kKeepPieces)
//   then   for a template, four bytes: its pieces (kLeads, kColours,
//          kAfters, kCloses)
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
#include "formats/kept.h"
#include "formats/legacy.h"
#include "formats/minimessage.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/stream.h"
#include "formats/template.h"
#include "markup/generated.h"
#include "pieces.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lumorra;

constexpr std::array<char16_t, 8> kSurrogates = {0xD83D, 0xDE00, 0xD800, 0xDC00,
                                                 0xDBFF, 0xDFFF, 0xD83D, 0xDE00};
constexpr std::array<char16_t, 8> kSpecial = {0x3000, 0x00A0, 0x0085, 0x0301,
                                              0x05D0, 0x2028, 0x001B, 0x200B};

// A template built from pieces, only of the shapes that read back without
// doubt, as the template language takes any: the code starts with text
// whose first unit is ASCII, no hex digit and no white space (the writer
// gives that unit a tag of its own, so that the text never holds it right
// before other text that could complete a code, and an overlap of that unit
// with the code's start could not be told from a code), and a colour in
// decimal is followed by text that is no digit (the number's end). A
// template that closes ends its tags with text whose first unit is ASCII,
// which the writer gives a tag of its own too.
constexpr std::string_view kLeads[] = {"<", "<#", "&x", "[c/", "{{#", "\x03", "<c ", "#"};
constexpr std::string_view kColours[] = {"{HEX}",      "{hex}",           "{r};{g};{b}",
                                         "{digits:&}", "{digits:\u00a7}", "{mirc}"};
constexpr std::string_view kAfters[] = {">", "", "}}", ":", "|", "x", "]", "> "};
constexpr std::string_view kCloses[] = {"", "]", "</c>", ">", "}}", "\x0f"};

// Pieces of the patterns of kept text.
constexpr std::u16string_view kKeepPieces[] = {
    u"%[a-z]+%",  u"\\{[a-z_]+\\}", u"%%\\w+%%", u"[<>&]", u"\\d+",      u"a+",       u" ",
    u"\\[/?b\\]", u"x|y",           u".",        u"[^a]",  u"\\p{L}{2}", u"e\\u0301", u"(?:ab)*",
};

template <std::size_t kSize, typename Piece>
Piece PieceOf(const Piece (&pieces)[kSize], std::uint8_t choice) {
    return pieces[choice % kSize];
}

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
    const auto read = [&](std::u16string_view markup) {
        if (settings.format == Format::kTemplate)
            return ReadTemplate(*settings.write.custom, markup, kUncolored, nullptr);
        return ReadFormat(settings.format, markup, kUncolored);
    };
    const auto want = Visible(read(written.markup));
    const auto got = Visible(read(fit.markup));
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

// Whether white space counts where the format's reader shows the text as
// written, each character in its colour; nothing where it does not.
std::optional<bool> SpacesSkipped(Format format, std::u16string_view text, WriteOptions options,
                                  bool declined) {
    const bool spacesColoured = !options.plainSpaces && !declined;
    switch (format) {
    case Format::kMiniMessage:
        return !spacesColoured;
    case Format::kAnsi:
        if (text.find(u'\x1b') == std::u16string::npos)
            return !spacesColoured;
        return std::nullopt;
    case Format::kBbcode:
        if (!declined)
            return options.plainSpaces;
        return std::nullopt;
    case Format::kSpan:
        // A browser collapses white space, and Unicode's is more than HTML's.
        if (PlainForHtml(text))
            return true;
        return std::nullopt;
    case Format::kFont:
        if (PlainForHtml(text) && options.merge && !declined)
            return true;
        return std::nullopt;
    case Format::kTemplate:
        if (!declined)
            return !spacesColoured;
        return std::nullopt;
    default:
        // The game's codes have no escape: a code character in the text
        // may start a code.
        if (FormatOf(format).name == "json"
                ? PairsWhole(text)
                : text.find(FormatOf(format).name == "section" ? u'\u00A7' : u'&') ==
                      std::u16string::npos)
            return !spacesColoured;
        return std::nullopt;
    }
}

// What the format's own reader makes of its output; a template's with that
// template.
std::vector<PreviewRun> ReadBack(Format format, const FormatTemplate* custom,
                                 std::u16string_view out, std::size_t* tags) {
    if (format == Format::kTemplate)
        return ReadTemplate(*custom, out, kDefaultRgb, tags);
    return ReadFormat(format, out, kDefaultRgb, tags);
}

// The colour a reader shows for a browser colour: mIRC's nearest for its
// codes.
std::uint32_t Shows(const FormatTemplate* custom, std::uint32_t rgb) {
    if (custom != nullptr && custom->palette)
        return MircColor(NearestMircColor(rgb));
    return rgb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    const auto byte = [&] { return pos < size ? data[pos++] : std::uint8_t{0}; };
    const std::uint8_t flags = byte();
    const auto format = static_cast<Format>(byte() % (Formats().size() + 1));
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
    std::vector<std::u16string> keep(byte() % 4);
    for (std::u16string& pattern : keep) {
        for (int piece = 0, pieces = 1 + byte() % 3; piece < pieces; ++piece)
            pattern += PieceOf(kKeepPieces, byte());
    }
    std::optional<FormatTemplate> custom;
    if (format == Format::kTemplate) {
        std::string spelled(PieceOf(kLeads, byte()));
        spelled += PieceOf(kColours, byte());
        spelled += PieceOf(kAfters, byte());
        // A colour in decimal needs text after it that is no digit.
        if (spelled.ends_with("{b}"))
            spelled += ">";
        spelled += "{char}";
        spelled += PieceOf(kCloses, byte());
        TemplateParse parsed = ParseTemplate(spelled);
        CHECK(std::holds_alternative<FormatTemplate>(parsed));
        custom = std::get<FormatTemplate>(std::move(parsed));
        // The shapes built here are those the tool trusts to read back.
        CHECK(ReadBackDoubt(*custom).empty());
    }
    const FormatTemplate* const tmpl = custom ? &*custom : nullptr;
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
    WriteOptions options{(flags & 8) != 0, (flags & 4) != 0};
    options.custom = tmpl;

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
    const auto readBack = ReadBack(format, tmpl, out, &readTags);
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
    for (std::uint32_t& rgb : rgbs)
        rgb = Shows(tmpl, rgb);
    if (const std::optional<bool> skip = SpacesSkipped(format, text, options, declined))
        CHECK(FromRuns(readBack, *skip) == Characters(text, rgbs, *skip));
    CheckFit(text, settings, start);
    // Written in pieces from UTF-8, as the tool writes, the output is the
    // same byte for byte.
    if (PairsWhole(text)) {
        std::size_t piecesTags = 0;
        const std::string pieces = WrittenInPieces(text, settings, 1 + (flags >> 5), piecesTags);
        CHECK(pieces == ToUtf8(out));
        CHECK(piecesTags == tags);
    }

    // Kept text comes out whole and uncoloured: where the reader shows the
    // text as written, each kept character reads in no colour (in a template
    // that never closes and has no reset, in the colour before it), and the
    // others in the fade's colours.
    const auto found = FindKept(text, keep);
    if (keep.empty() || !std::holds_alternative<std::vector<KeptSpan>>(found))
        return 0;
    const auto& spans = std::get<std::vector<KeptSpan>>(found);
    FadeSettings keeping = settings;
    keeping.keep = keep;
    RandomSource keptRandom;
    FadeOutput kept;
    Generate(text, keeping, keptRandom, kept);
    const bool keptDeclined = kept.colors.codes.empty();
    const std::optional<bool> skip = SpacesSkipped(format, text, options, keptDeclined);
    if (!skip)
        return 0;
    // Formats without an escape write kept text as it is, and their reader
    // then reads whatever markup it holds (as --help says): those spans are
    // left out.
    const std::optional<std::u16string> starts =
        tmpl != nullptr ? MarkupStarts(*tmpl)
        : format == Format::kBbcode
            ? std::optional<std::u16string>(u"[")
            : std::optional<std::u16string>(std::u16string(FormatOf(format).rawMarkupUnits));
    // A span that parts the halves of a pair leaves a character that is
    // half kept: the comparison by characters has no colour for it.
    const auto parts = [&](std::size_t at) {
        return at > 0 && at < text.size() && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF &&
               text[at] >= 0xDC00 && text[at] <= 0xDFFF;
    };
    for (const KeptSpan& whole : spans) {
        const std::u16string_view keptText =
            std::u16string_view(text).substr(whole.start, whole.end - whole.start);
        if (!starts || keptText.find_first_of(*starts) != std::u16string_view::npos ||
            parts(whole.start) || parts(whole.end))
            return 0;
    }
    const bool staysInColour = tmpl != nullptr && !tmpl->Closes() && tmpl->reset.empty();
    std::vector<std::uint32_t> keptRgbs;
    std::size_t code = 0;
    // The colour of the last code written: plain white space has none.
    std::uint32_t last = kDefaultRgb;
    auto span = spans.begin();
    for (std::size_t i = 0; i < text.size(); i = NextCodePoint(text, i)) {
        while (span != spans.end() && span->end <= i)
            ++span;
        if (span != spans.end() && span->start <= i) {
            keptRgbs.push_back(staysInColour ? last : kDefaultRgb);
        } else if (keptDeclined) {
            // A fade that declines writes the text bare.
            keptRgbs.push_back(kDefaultRgb);
        } else {
            CHECK(code < kept.colors.codes.size());
            keptRgbs.push_back(
                Shows(tmpl, BrowserRgb(kept.colors.codes[code++], kept.colors.packed)));
            if (!(options.plainSpaces && IsWhiteSpace(CharacterAt(text, i))))
                last = keptRgbs.back();
        }
    }
    CHECK(code == kept.colors.codes.size());
    const auto keptBack = ReadBack(format, tmpl, kept.markup, nullptr);
    CheckRuns(keptBack);
    CHECK(FromRuns(keptBack, *skip) == Characters(text, keptRgbs, *skip));
    return 0;
}
