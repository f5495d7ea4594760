// Coloured text read back: every format's output converted into every
// format keeps each character's colour and styles as the target's reader
// reads them, and --from auto reads each format's output as that format's
// own reader does. The formats come from the registry, so a new one joins
// every table here by itself.
#include "choices.h"
#include "fadesettings.h"
#include "formats/convert.h"
#include "formats/registry.h"
#include "formats/write.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

// One colour and styles per code point.
struct Character {
    std::u16string text;
    std::uint32_t rgb;
    Styles styles;
};

std::vector<Character> Characters(const std::vector<PreviewRun>& runs) {
    std::vector<Character> out;
    for (const PreviewRun& run : runs) {
        for (std::size_t i = 0; i < run.text.size();) {
            const std::u16string_view point = CharacterAt(run.text, i);
            out.push_back({std::u16string(point), run.rgb, run.styles});
            i += point.size();
        }
    }
    return out;
}

std::vector<PreviewRun> Read(Format format, std::u16string_view text) {
    std::size_t tags = 0;
    return FormatOf(format).read(text, kUncolored, &tags);
}

std::string Name(Format format) {
    return std::string(FormatOf(format).name);
}

std::string Utf8ish(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// Every combination of the four styles.
std::vector<Styles> AllStyles() {
    std::vector<Styles> out;
    for (int bits = 0; bits < 16; ++bits)
        out.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
    return out;
}

// Single spaces only, and none at either end, which the HTML reader would
// collapse; no markup characters, which the classic FONT tags let out raw.
constexpr std::u16string_view kText = u"Hi, w\u00F6rld \U0001F600 it's 100% OK!";

struct Source {
    const char* label;
    std::u16string_view method;
    WriteOptions write;
};

const Source kSources[] = {
    {"original", kOriginalFade, {}},
    // Packed codes, which a browser reads by the legacy rules.
    {"random", kRandomColors, {}},
    {"merged", kMiddleFade, {false, true, {}}},
    // White space left uncoloured.
    {"plain spaces", kNewFade, {true, false, {}}},
};

TEST(Convert, EveryFormatIntoEveryOtherKeepsEachCharacter) {
    for (const FormatEntry& from : Formats()) {
        for (const Source& source : kSources) {
            for (const Styles styles : AllStyles()) {
                FadeSettings settings = ClassicSettings(0xFF8000, 0x0080FF, source.method, u"40");
                settings.format = from.format;
                settings.write = source.write;
                settings.write.styles = styles;
                RandomSource random;
                std::u16string markup;
                Generate(kText, settings, random, markup);
                const std::vector<Character> expected = Characters(Read(from.format, markup));

                const ColoredText read = ReadColored(markup, from.format);
                ASSERT_EQ(read.problem, ReadProblem::kNone) << from.name << " " << source.label;
                for (const FormatEntry& to : Formats()) {
                    const std::string label =
                        Name(from.format) + " to " + Name(to.format) + ", " + source.label +
                        ", styles " + std::to_string(styles.bold) + std::to_string(styles.italic) +
                        std::to_string(styles.underline) + std::to_string(styles.strikethrough);
                    const ConvertOutput converted = WriteColored(read.runs, to.format, {}, false);
                    const std::vector<Character> got =
                        Characters(Read(to.format, converted.markup));
                    ASSERT_EQ(got.size(), expected.size()) << label;
                    EXPECT_FALSE(converted.stylesDropped) << label;
                    for (std::size_t k = 0; k < got.size(); ++k) {
                        const Character& want = expected[k];
                        const bool white = IsWhiteSpaceCharacter(want.text);
                        EXPECT_EQ(got[k].text, want.text) << label << " at " << k;
                        // Uncoloured white space takes its neighbour's colour.
                        if (want.rgb != kUncolored)
                            EXPECT_EQ(got[k].rgb, want.rgb) << label << " at " << k;
                        else if (white)
                            EXPECT_NE(got[k].rgb, kUncolored) << label << " at " << k;
                        else
                            EXPECT_EQ(got[k].rgb, to.look.text) << label << " at " << k;
                        if (!white) {
                            EXPECT_EQ(got[k].styles, want.styles) << label << " at " << k;
                        }
                    }
                }
            }
        }
    }
}

TEST(Convert, AutoReadsEachFormatsOutputAsItsOwnReader) {
    for (const FormatEntry& format : Formats()) {
        for (const Source& source : kSources) {
            FadeSettings settings = ClassicSettings(0xFF0000, 0x00FF00, source.method, u"50");
            settings.format = format.format;
            settings.write = source.write;
            RandomSource random;
            std::u16string markup;
            Generate(kText, settings, random, markup);
            const ColoredText read = ReadColored(markup, std::nullopt);
            ASSERT_EQ(read.problem, ReadProblem::kNone) << format.name << " " << source.label;
            // Font and span share the HTML reader: either may be picked, and
            // both read the same.
            EXPECT_EQ(read.runs, Read(format.format, markup))
                << format.name << " " << source.label << " read as " << Name(read.format);
        }
    }
}

// A format's output whose text holds another format's codes is read as the
// format that wrote it, by every method, merged or not, with one colour for
// the whole text too (where a merged output is one code and the text).
TEST(Convert, AutoReadsOutputWithOtherFormatsCodesInItsText) {
    const std::u16string_view texts[] = {
        u"\u00A7x\u00A7f\u00A7f\u00A7d\u00A77\u00A70\u00A70Q",
        u"&#ff0000Q&A",
        u"&x&f&f&0&0&0&0z",
        u"<red>x</red>",
        u"[color=red]x[/color]",
        u"<FONT COLOR=#FF0000>x</FONT>",
        u"\x1b[31mx\x1b[0m",
        u"{\"text\":\"x\",\"color\":\"red\"}",
        u"[\"\",{\"color\":\"#ff0000\",\"text\":\"x\"}]",
    };
    for (const FormatEntry& format : Formats()) {
        for (const std::u16string_view text : texts) {
            for (const MethodEntry& method : Methods()) {
                for (const bool merge : {false, true}) {
                    for (const bool oneColour : {false, true}) {
                        const std::uint32_t end = oneColour ? 0xFFD700 : 0x0080FF;
                        FadeSettings settings =
                            ClassicSettings(0xFFD700, end, method.caption, u"50");
                        settings.format = format.format;
                        settings.write.merge = merge;
                        RandomSource random;
                        std::u16string markup;
                        Generate(text, settings, random, markup);
                        const std::string label = std::string(format.name) + " of " +
                                                  Utf8ish(text) + " by " + Utf8ish(method.caption) +
                                                  (merge ? ", merged" : "") +
                                                  (oneColour ? ", one colour" : "");
                        const ColoredText read = ReadColored(markup, std::nullopt);
                        ASSERT_EQ(read.problem, ReadProblem::kNone) << label;
                        EXPECT_EQ(read.runs, Read(format.format, markup))
                            << label << " read as " << Name(read.format);
                        EXPECT_TRUE(read.ties.empty()) << label;
                    }
                }
            }
        }
    }
}

// Readings that explain as much of the text but differ are ties, named;
// readings that agree (font and span, one reader) are none.
TEST(Convert, AutoNamesTiesBetweenDifferentReadings) {
    // Each leaves half uncoloured: the section codes leave "&ayzw", the
    // ampersand codes "\u00A7ax\u00A7r", and each text holds four units of
    // the other's codes.
    const ColoredText tied = ReadColored(u"\u00A7ax\u00A7r&ayzw", std::nullopt);
    EXPECT_EQ(Name(tied.format), "ampersand");
    EXPECT_EQ(tied.ties, std::vector<std::string>{"section"});
    const ColoredText agreed = ReadColored(u"<FONT COLOR=#FF0000>a</FONT>", std::nullopt);
    EXPECT_EQ(agreed.format, Format::kFont);
    EXPECT_TRUE(agreed.ties.empty());
}

// A reading's name and each of its ties read the text again as that one
// reader, as --from with it does: the taken reading itself, and for a tie
// the other reading; a profile's name reads as the profile.
TEST(Convert, ReadsAgainAsANamedReading) {
    const std::u16string tiedText = u"\u00A7ax\u00A7r&ayzw";
    const ColoredText tied = ReadColored(tiedText, std::nullopt);
    ASSERT_EQ(tied.ties, std::vector<std::string>{"section"});
    const ColoredText taken = ReadColoredAs(tiedText, tied.name);
    EXPECT_EQ(taken.problem, ReadProblem::kNone);
    EXPECT_EQ(taken.runs, tied.runs);
    const ColoredText other = ReadColoredAs(tiedText, tied.ties[0]);
    EXPECT_EQ(other.problem, ReadProblem::kNone);
    EXPECT_EQ(other.name, "section");
    EXPECT_EQ(other.runs, ReadColored(tiedText, FormatByName("section")).runs);
    EXPECT_NE(other.runs, tied.runs);

    const std::u16string terraria = u"[c/FF0000:a][c/00FF00:b]";
    const ColoredText profile = ReadColoredAs(terraria, "terraria");
    EXPECT_EQ(profile.problem, ReadProblem::kNone);
    EXPECT_EQ(profile.name, "terraria");
    EXPECT_EQ(PlainText(profile.runs), u"ab");
    ASSERT_EQ(profile.runs.size(), 2u);
    EXPECT_EQ(profile.runs[1].rgb, 0x00FF00u);

    EXPECT_EQ(ReadColoredAs(terraria, "nothing").problem, ReadProblem::kUnreadable);
    EXPECT_EQ(ReadColoredAs(terraria, "template").problem, ReadProblem::kUnreadable);
}

TEST(Convert, TextWithoutColourIsAProblemUnlessEmpty) {
    const struct {
        std::u16string_view text;
        std::optional<Format> from;
        ReadProblem problem;
    } cases[] = {
        {u"", std::nullopt, ReadProblem::kNone},
        {u"", Format::kAnsi, ReadProblem::kNone},
        {u"just words", std::nullopt, ReadProblem::kNoColor},
        {u"just words\n", Format::kFont, ReadProblem::kNoColor},
        // Another format's colour is none of this one's.
        {u"[color=#FF0000]a[/color]", Format::kMiniMessage, ReadProblem::kNoColor},
        {u"[color=#FF0000]a[/color]", Format::kBbcode, ReadProblem::kNone},
    };
    for (const auto& c : cases) {
        const ColoredText read = ReadColored(c.text, c.from);
        EXPECT_EQ(read.problem, c.problem) << Utf8ish(c.text);
        if (read.problem != ReadProblem::kNone) {
            EXPECT_TRUE(read.runs.empty());
        }
    }
}

// A format that says it cannot read a text is refused by name, with its
// reason, and takes no part in auto.
TEST(Convert, AFormatThatCannotReadTheTextSaysWhy) {
    const std::u16string_view texts[] = {u"{", u"plain words", u"[\"\", {\"text\":", u"<#ff0000>a"};
    for (const FormatEntry& entry : Formats()) {
        if (entry.unreadable == nullptr)
            continue;
        for (const std::u16string_view text : texts) {
            const std::string why = entry.unreadable(text);
            if (why.empty())
                continue;
            const ColoredText read = ReadColored(text, entry.format);
            EXPECT_EQ(read.problem, ReadProblem::kUnreadable) << entry.name;
            EXPECT_EQ(read.format, entry.format);
            EXPECT_EQ(read.why, why);
            EXPECT_NE(ReadColored(text, std::nullopt).format, entry.format) << entry.name;
        }
    }
}

TEST(Convert, UncolouredTextAndGraphemes) {
    const struct {
        const char* label;
        std::u16string_view text;
        Format from;
        Format to;
        bool graphemes;
        WriteOptions options;
        std::u16string_view out;
    } cases[] = {
        // Text outside any tag: the target's own colour for uncoloured text
        // (the game chat's white); the space between takes the colour before
        // it, which a sequence format writes no tag for.
        {"outside a tag",
         u"ab <FONT COLOR=#FF0000>c</FONT> d\n",
         Format::kFont,
         Format::kMiniMessage,
         false,
         {},
         u"<#ffffff>ab <#ff0000>c <#ffffff>d"},
        {"leading white space",
         u"\n\x1b[38;2;0;0;255mx\x1b[0m",
         Format::kAnsi,
         Format::kBbcode,
         false,
         {},
         u"[color=#0000FF]\n[/color][color=#0000FF]x[/color]"},
        {"plain spaces keep it bare",
         u"\x1b[38;2;0;0;255mx\x1b[0m y",
         Format::kAnsi,
         Format::kSpan,
         false,
         {true, false, {}},
         u"<span style=\"color:#0000ff\">x</span> <span style=\"color:#000000\">y</span>"},
        // A letter and its mark in two colours: one cluster, the letter's.
        {"a cluster takes its first colour",
         u"\x1b[38;2;255;0;0me\x1b[38;2;0;0;255m\u0301",
         Format::kAnsi,
         Format::kFont,
         true,
         {},
         u"<FONT COLOR=#FF0000>e\u0301</FONT>"},
        {"code points keep theirs",
         u"\x1b[38;2;255;0;0me\x1b[38;2;0;0;255m\u0301",
         Format::kAnsi,
         Format::kFont,
         false,
         {},
         u"<FONT COLOR=#FF0000>e</FONT><FONT COLOR=#0000FF>\u0301</FONT>"},
    };
    for (const auto& c : cases) {
        const ColoredText read = ReadColored(c.text, c.from);
        ASSERT_EQ(read.problem, ReadProblem::kNone) << c.label;
        EXPECT_EQ(WriteColored(read.runs, c.to, c.options, c.graphemes).markup, c.out) << c.label;
    }
}

TEST(Convert, StylesThatVaryAreDropped) {
    const Styles bold{true, false, false, false};
    const Styles boldItalic{true, true, false, false};
    const std::vector<PreviewRun> runs = {
        {u"ab", 0xFF0000, boldItalic}, {u" ", kUncolored, {}}, {u"c", 0x00FF00, bold}};
    EXPECT_TRUE(WriteColored(runs, Format::kFont, {}, false).stylesDropped);
    // White space does not count.
    const std::vector<PreviewRun> same = {
        {u"ab", 0xFF0000, bold}, {u" ", kUncolored, {}}, {u"c", 0x00FF00, bold}};
    EXPECT_FALSE(WriteColored(same, Format::kFont, {}, false).stylesDropped);
}

} // namespace
} // namespace lumorra
