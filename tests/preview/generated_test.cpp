// SPDX-License-Identifier: MIT
// The Preview's short way to the page of freshly generated output gives the
// very runs the format's reader gives when it reads that output, and the
// readers count the tags the writers wrote.
#include <gtest/gtest.h>

#include "fadesettings.h"
#include "formats/format.h"
#include "formats/profiles.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "markup/generated.h"
#include "preview.h"

namespace lumorra {
namespace {

// Compares two ways to the same page. Colours made by FadeColors go to WriteFormat, whose output a
// reader parses into reference runs; the same text and colours go to ReadGeneratedFont or
// ReadGenerated, which must return equal runs without seeing the output. An empty result from
// those two means the page is left to the reader, and several tests require it. The last test
// checks the readers' tag counts on handwritten input.
struct Case {
    const char* name;
    std::u16string text;
};

const Case kTexts[] = {
    {"prose", u"Hello there, general Kenobi."},
    {"white space of every kind", u"  two  spaces\tand a tab\r\nCR LF\rCR\n\nend  "},
    {"markup characters", u"<b>&amp; \"quoted\" [tag] \\ / </FONT>"},
    {"emoji, marks and right to left", u"\U0001F600 e\u0301 \u05E9\u05DC\u05D5\u05DD \u0645\u0631"},
    {"only white space", u" \n \t "},
    {"one character", u"x"},
};

// The parameter is the name of a fade method. It is only a view, so the values must outlive the
// tests, as constants and literals do.
class GeneratedPageTest : public testing::TestWithParam<std::u16string_view> {};

TEST_P(GeneratedPageTest, MatchesTheReaderOnTheSameMarkup) {
    for (const Case& c : kTexts) {
        RandomSource random;
        // A second source in the same starting state. Random colours agree between the two calls
        // only if each draws from its own fresh source; a shared one would already have moved on.
        RandomSource replay;
        const CharacterColors colors =
            FadeColors(c.text, ClassicSettings(0xFF0000, 0x00FFFF, GetParam(), u"30"), random);
        std::u16string markup;
        WriteFormat(c.text, colors, Format::kFont, {}, markup);
        // Ties the colours to the engine's own markup first, so that a mismatch further down
        // points at the reading and not at the writing.
        EXPECT_EQ(markup, GenerateFade(c.text, 0xFF0000, 0x00FFFF, GetParam(), u"30", replay))
            << c.name;
        const auto fast = ReadGeneratedFont(c.text, colors);
        // Without colour codes the short way must give nothing, and there is no result to
        // dereference.
        if (colors.codes.empty()) {
            EXPECT_FALSE(fast) << c.name;
            continue;
        }
        // An assertion that ends the test, because the next line dereferences the result.
        ASSERT_TRUE(fast) << c.name;
        EXPECT_EQ(*fast, ReadMarkup(markup)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, GeneratedPageTest,
                         testing::Values(kOriginalFade, kMiddleFade, kNewFade, kRandomColors,
                                         u"no such method"));

// Characters the parser handles on its own leave the page to the reader.
TEST(GeneratedPage, LeavesControlsAndBrokenTextToTheReader) {
    // The first text needs its length of 3, or the constructor would stop at the NUL and keep only
    // "a". The others end in a form feed, a C1 control, a lone high surrogate and three
    // noncharacters, the last of them outside the BMP.
    for (const std::u16string& text :
         {std::u16string(u"a\0b", 3), std::u16string(u"a\x0C"), std::u16string(u"a\x85"),
          std::u16string(u"a\xD800"), std::u16string(u"a\uFFFF"), std::u16string(u"a\uFDD0"),
          std::u16string(u"a\U0001FFFE")}) {
        RandomSource random;
        const CharacterColors colors =
            FadeColors(text, ClassicSettings(0, 0xFFFFFF, kOriginalFade, u"50"), random);
        EXPECT_FALSE(ReadGeneratedFont(text, colors));
    }
}

// Every format, merged or not, in characters that are code points or whole
// clusters: the page worked out from the colours is the page the format's
// reader gives for the written output, and the reader counts the tags the
// writer wrote.
struct FormatCase {
    Format format;
    WriteOptions options;
    // Also decides whether FadeColors gets a vector for the cluster ends or a null pointer.
    bool graphemes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << "format " << static_cast<int>(c.format) << (c.options.merge ? ", merged" : "")
        << (c.graphemes ? ", clusters" : "") << (c.options.styles.Any() ? ", styled" : "");
}

class GeneratedFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneratedFormatTest, MatchesTheFormatsReader) {
    const FormatCase& param = GetParam();

    for (const std::u16string_view method : {kOriginalFade, kMiddleFade, kNewFade, kRandomColors}) {
        for (const Case& c : kTexts) {
            RandomSource random;
            // Stays empty when characters are code points. Writer and short way must get the same
            // ends, or they would divide the text differently.
            std::vector<std::size_t> ends;
            FadeSettings settings = ClassicSettings(0xFF0000, 0x00FFFF, method, u"30");
            settings.graphemes = param.graphemes;
            const CharacterColors colors =
                FadeColors(c.text, settings, random, param.graphemes ? &ends : nullptr);
            std::u16string output;
            const std::size_t written =
                WriteFormat(c.text, colors, param.format, param.options, output, ends);
            std::size_t read = 0;
            const std::vector<PreviewRun> reference =
                ReadFormat(param.format, output, kDefaultRgb, &read);
            const auto fast = ReadGenerated(c.text, colors, param.format, param.options, ends);
            // Compared before the branch for missing codes, so the two counts must agree on
            // uncoloured output too.
            EXPECT_EQ(read, written) << c.name;
            if (colors.codes.empty()) {
                EXPECT_FALSE(fast) << c.name;
                continue;
            }
            ASSERT_TRUE(fast) << c.name;
            EXPECT_EQ(*fast, reference) << c.name;
        }
    }
}

// White space keeps its colours here: with plainSpaces the short way declines, as a later test
// requires.
constexpr WriteOptions kMerge{.plainSpaces = false, .merge = true};
constexpr WriteOptions kStyled{.styles = {true, true, true, true}};
constexpr WriteOptions kUnderlined{.merge = true, .styles = {.underline = true}};

// The formats looked up by name are dereferenced at once, so "section" and "json" must stay
// registered under those names.
INSTANTIATE_TEST_SUITE_P(
    Formats, GeneratedFormatTest,
    testing::Values(
        FormatCase{Format::kFont, {}, false}, FormatCase{Format::kFont, kMerge, true},
        FormatCase{Format::kSpan, {}, false}, FormatCase{Format::kSpan, kMerge, true},
        FormatCase{Format::kBbcode, {}, false}, FormatCase{Format::kBbcode, kMerge, true},
        FormatCase{Format::kAnsi, {}, false}, FormatCase{Format::kAnsi, {}, true},
        FormatCase{Format::kMiniMessage, {}, false}, FormatCase{Format::kMiniMessage, kMerge, true},
        FormatCase{*FormatByName("section"), {}, false},
        FormatCase{*FormatByName("json"), {}, false},
        FormatCase{*FormatByName("json"), kMerge, true}, FormatCase{Format::kFont, kStyled, false},
        FormatCase{Format::kSpan, kUnderlined, true}, FormatCase{Format::kBbcode, kStyled, false},
        FormatCase{Format::kAnsi, kStyled, false},
        FormatCase{Format::kMiniMessage, kUnderlined, false},
        FormatCase{*FormatByName("section"), kStyled, false},
        FormatCase{*FormatByName("json"), kStyled, true}),
    [](const testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest wants unique names of letters, digits and underscores. The suffixes keep
        // cases of one format apart: merged clusters with a style end in
        // "_merged_clusters_styled".
        std::string name;
        for (const auto& entry : Formats())
            if (entry.format == info.param.format)
                name = entry.name;
        return name + (info.param.options.merge ? "_merged" : "") +
               (info.param.graphemes ? "_clusters" : "") +
               (info.param.options.styles.Any() ? "_styled" : "");
    });

// A profile's or template's page, where the short way gives one, is what its
// reader makes of the output: not for the nearest of mIRC's colours, nor a
// style that the target has no code for, nor text holding the units that
// start its codes.
TEST(GeneratedPage, TemplatesMatchTheirReaderOrLeaveItToIt) {
    std::vector<const FormatTemplate*> formats;
    for (const Profile& profile : Profiles())
        formats.push_back(&profile.format);
    const FormatTemplate plain = std::get<FormatTemplate>(ParseTemplate("[{r},{g},{b}]{char}"));
    formats.push_back(&plain);
    for (const FormatTemplate* format : formats) {
        for (const Styles styles : {Styles{}, Styles{.bold = true, .italic = true}}) {
            for (const Case& c : kTexts) {
                SCOPED_TRACE(format->source + " " + c.name);
                RandomSource random;
                const CharacterColors colors = FadeColors(
                    c.text, ClassicSettings(0xFF0000, 0x00FFFF, kOriginalFade, u"30"), random);
                const WriteOptions options{.styles = styles, .custom = format};
                std::u16string output;
                WriteFormat(c.text, colors, Format::kTemplate, options, output);
                const auto fast = ReadGenerated(c.text, colors, Format::kTemplate, options);
                if (fast) {
                    EXPECT_EQ(*fast, ReadTemplate(*format, output, kDefaultRgb, nullptr));
                }
                if (format->palette) {
                    EXPECT_FALSE(fast);
                }
            }
        }
    }
}

// White space without a colour of its own takes one that depends on the
// format and its neighbours, and an escape character starts a terminal
// sequence: those pages are the reader's to work out.
TEST(GeneratedPage, LeavesBareWhiteSpaceAndEscapesToTheReader) {
    const std::u16string text = u"a b";
    RandomSource random;
    const CharacterColors colors =
        FadeColors(text, ClassicSettings(0, 0xFFFFFF, kOriginalFade, u"50"), random);
    // Runs over the registry, so a newly registered format has to meet this rule as well.
    for (const auto& entry : Formats())
        EXPECT_FALSE(ReadGenerated(text, colors, entry.format, {.plainSpaces = true}))
            << entry.name;
    const std::u16string escape = u"a\x1b[31mb";
    const CharacterColors escapeColors =
        FadeColors(escape, ClassicSettings(0, 0xFFFFFF, kOriginalFade, u"50"), random);
    // The same text and colours give opposite answers: the terminal reader would take the escape
    // in the text for a sequence, while to BBCode it is one more character.
    EXPECT_FALSE(ReadGenerated(escape, escapeColors, Format::kAnsi, {}));
    EXPECT_TRUE(ReadGenerated(escape, escapeColors, Format::kBbcode, {}));
}

// The tags each reader counts: those that set a colour, not the closing
// ones, nor tags that set none.
TEST(Readers, CountColourTags) {
    // Zeros and gaps matter as much as hits. An empty or unknown colour does not count, a tag
    // inside a script is mere text, codes 48 and 39 set the background and the default colour, and
    // a backslash turns a MiniMessage tag into text.
    const struct {
        Format format;
        std::u16string text;
        std::size_t tags;
    } cases[] = {
        {Format::kFont, u"<FONT COLOR=#FF0000>a</FONT><FONT COLOR=#00FF00>b</FONT>", 2},
        {Format::kFont, u"<font>a</font><b>b</b><font color=\"\">c</font>", 0},
        {Format::kSpan, u"<span style=\"color:#ff0000\">a</span><span>b</span>", 1},
        {Format::kFont, u"<font color=red><script><font color=red></font></script>x</font>", 1},
        {Format::kBbcode, u"[color=#FF0000]a[/color]b", 1},
        {Format::kBbcode, u"[color=red]a[color=blue]b[/color][/color][color=nonsense]c", 2},
        {Format::kAnsi, u"\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[0m", 2},
        {Format::kAnsi, u"\x1b[1ma\x1b[48;2;1;2;3mb\x1b[39m", 0},
        {Format::kMiniMessage, u"<#ff0000>a</#ff0000><red>b<bold>c<reset>", 2},
        {Format::kMiniMessage, u"\\<#ff0000>a", 0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a reader that leaves the count untouched fails even where 0 is
        // right.
        std::size_t tags = 99;
        ReadFormat(c.format, c.text, kDefaultRgb, &tags);
        EXPECT_EQ(tags, c.tags) << std::string(c.text.begin(), c.text.end());
    }
}

} // namespace
} // namespace lumorra
