// SPDX-License-Identifier: MIT
#include "fade.h"
#include "preview.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using lumorra::ParseLegacyColor;
using lumorra::PreviewRun;
using lumorra::ReadMarkup;

// ---------------------------------------------------------------------------
// Legacy colour values

struct ColorCase {
    // Doubles as the test's name, so it must be unique in the table and made of letters, digits or
    // underscores.
    const char* label;
    // UTF-8 bytes, although the parser counts in UTF-16 units: the four bytes of an emoji stand
    // for two characters of the value, the two bytes of an accented letter for one.
    std::string value;
    // Red is the high byte. An empty optional means that the value sets no colour, which differs
    // from black: "" gives nothing, while a single space gives 0x000000.
    std::optional<std::uint32_t> rgb;
};

// Test names carry the label; the default would dump the bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.label;
}

class LegacyColorTest : public testing::TestWithParam<ColorCase> {};

// Most rows follow from padding and splitting. "1298D0C" is filled with zeros to nine digits,
// 1298D0C00, and split into 129, 8D0 and C00; the first two digits of each part give 0x128DC0.
// "FF" becomes FF0, whose parts F, F and 0 give 0x0F0F00.
TEST_P(LegacyColorTest, ParsesAsBrowsersDo) {
    EXPECT_EQ(ParseLegacyColor(GetParam().value), GetParam().rgb) << '"' << GetParam().value << '"';
}

// Every expectation was worked through the standard's steps by hand, and the
// whole table agrees with Chromium (see browser-check.sh).
INSTANTIATE_TEST_SUITE_P(
    Values, LegacyColorTest,
    testing::Values(
        // Codes the fade methods write.
        ColorCase{"SixDigits", "0000FF", 0x0000FF}, ColorCase{"SixDigitsHash", "#5555AA", 0x5555AA},
        ColorCase{"FourDigitsIsYellow", "FFFF", 0xFFFF00},
        ColorCase{"TwoDigitsIsNearBlack", "FF", 0x0F0F00},
        ColorCase{"HashTwoDigits", "#FF", 0x0F0F00},
        ColorCase{"SevenDigitRandomMaximum", "1298D0C", 0x128DC0},
        ColorCase{"FiveDigits", "60CBD", 0x60CBD0}, ColorCase{"OneDigitZero", "0", 0x000000},
        ColorCase{"OneDigit", "F", 0x0F0000}, ColorCase{"HashFourDigits", "#FFFF", 0xFFFF00},
        ColorCase{"HashFiveDigits", "#ABCD", 0xABCD00},
        // Three-digit codes: with '#' each digit doubles, without it is one channel.
        ColorCase{"ShortHash", "#abc", 0xAABBCC}, ColorCase{"ShortHashUpper", "#ABC", 0xAABBCC},
        ColorCase{"ShortHashTrailingSpace", "#abc ", 0xAABBCC},
        ColorCase{"ThreeDigitsNoHash", "abc", 0x0A0B0C},
        ColorCase{"ShortHashNotHex", "#GGG", 0x000000},
        // Non-hex characters count as zeros.
        ColorCase{"ChuckNorris", "chucknorris", 0xC00000},
        ColorCase{"Interleaved", "x1y2z3", 0x010203}, ColorCase{"HashAndLetters", "#zz00gg", 0},
        ColorCase{"SecondHash", "##abc", 0x0ABC00},
        ColorCase{"AstralCountsTwice",
                  "\xF0\x9F\x98\x80"
                  "F",
                  0x00000F},
        ColorCase{"AccentCountsOnce",
                  "\xC3\xA9"
                  "F",
                  0x000F00},
        ColorCase{"Words", "invalid colour name", 0x00C00A},
        // Long values: the last eight digits of each third, then leading zeros go.
        ColorCase{"LastEightOfEachPart", "1123456782ABCDEF01312345678", 0x12AB12},
        ColorCase{"LeadingZerosDropped", "001200340056", 0x123456},
        ColorCase{"ZerosKeptWhenNotShared", "001210340056", 0x001000},
        ColorCase{"NineDigits", "fffffffff", 0xFFFFFF},
        ColorCase{"OnlyBlueDigit", "000000000000000000000000F", 0x0000F0},
        ColorCase{"TruncatedAt128", std::string(127, '0') + "FFF", 0x0000F0},
        ColorCase{"HashCountsTowards128", "#" + std::string(127, '0') + "FF", 0x000000},
        // Names, in any case and with white space around.
        ColorCase{"NameRed", "red", 0xFF0000}, ColorCase{"NameUpper", "RED", 0xFF0000},
        ColorCase{"NameSpaced", "  red\n", 0xFF0000}, ColorCase{"NameGrey", "grey", 0x808080},
        ColorCase{"NameLong", "LightGoldenRodYellow", 0xFAFAD2},
        ColorCase{"NameRebecca", "rebeccapurple", 0x663399},
        ColorCase{"NamePrefixIsNotName", "redd", 0x0EDD00},
        // No colour at all, and the nearly empty.
        ColorCase{"Empty", "", std::nullopt}, ColorCase{"Transparent", "transparent", std::nullopt},
        ColorCase{"TransparentSpaced", " TransParent ", std::nullopt},
        ColorCase{"OnlySpaceIsBlack", " ", 0x000000}, ColorCase{"OnlyTabIsBlack", "\t", 0x000000}),
    [](const testing::TestParamInfo<ColorCase>& info) { return info.param.label; });

// An unknown name would not fail but be read as digits: "red" would turn into 0, E, D and so
// 0x000E0D. Comparing the exact value therefore shows that the name itself was found.
TEST(LegacyColorNames, BasicSixteen) {
    const std::vector<std::pair<const char*, std::uint32_t>> basic = {
        {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},   {"white", 0xFFFFFF},
        {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
        {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x808000},  {"yellow", 0xFFFF00},
        {"navy", 0x000080},   {"blue", 0x0000FF},   {"teal", 0x008080},   {"aqua", 0x00FFFF}};
    for (const auto& [name, rgb] : basic) {
        EXPECT_EQ(ParseLegacyColor(name), rgb) << name;
    }
}

// ---------------------------------------------------------------------------
// Helpers over runs

// One visible UTF-16 unit and its colour.
using Unit = std::pair<char16_t, std::uint32_t>;

// Flattens runs so that two results can be compared unit by unit, however the text is divided.
// Styles are lost, and a character outside the BMP gives two entries of one colour.
std::vector<Unit> Units(const std::vector<PreviewRun>& runs) {
    std::vector<Unit> units;
    for (const PreviewRun& run : runs) {
        for (const char16_t c : run.text) {
            units.emplace_back(c, run.rgb);
        }
    }
    return units;
}

// The text alone, for pages where the colours are checked elsewhere or cannot be foretold.
std::u16string Text(const std::vector<PreviewRun>& runs) {
    std::u16string text;
    for (const PreviewRun& run : runs) {
        text += run.text;
    }
    return text;
}

// Runs must be as long as possible: none empty, and no two neighbours of one colour. Styles are
// not looked at, so use this only on pages where neighbours never differ in style alone.
void ExpectMerged(const std::vector<PreviewRun>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_FALSE(runs[i].text.empty()) << "run " << i;
        // The first run has no neighbour before it, and i - 1 would wrap around.
        if (i > 0) {
            EXPECT_NE(runs[i - 1].rgb, runs[i].rgb) << "runs " << i - 1 << " and " << i;
        }
    }
}

// For failure messages only: each unit outside ASCII prints as '?', so an emoji shows as two of
// them.
std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// ---------------------------------------------------------------------------
// Markup made by the fade engine

// What a browser shows for generated markup, worked out tag by tag: each
// tag's character in the colour of its code, with white space collapsed.
std::vector<Unit> ExpectedUnits(std::u16string_view markup) {
    // The tag is matched exactly, capitals and '#' included. The function reads nothing but a flat
    // row of such tags, each closed before the next opens, and is no parser for other markup.
    constexpr std::u16string_view kOpen = u"<FONT COLOR=#";
    constexpr std::u16string_view kClose = u"</FONT>";
    std::vector<Unit> units;
    std::size_t i = 0;
    while (i < markup.size()) {
        // EXPECT rather than ASSERT, since ASSERT returns without a value and so compiles only in
        // functions returning void.
        EXPECT_EQ(markup.substr(i, kOpen.size()), kOpen);
        // The opening is 13 units long, so in a first tag with code FFFF the '>' is found at 17.
        const std::size_t code_end = markup.find(u'>', i + kOpen.size());
        // The '#' belongs to the value: "#EE1" is a three-digit code.
        std::string code = "#";
        // Takes only the digits between '#' and '>': from 13, 17 - 0 - 13 = 4 units, which makes
        // the code "#FFFF".
        for (const char16_t c : markup.substr(i + kOpen.size(), code_end - i - kOpen.size())) {
            code += static_cast<char>(c);
        }
        // Relies on ParseLegacyColor, which the tables above check by themselves. The code always
        // starts with '#', so it is never the empty value that has no colour.
        const std::uint32_t rgb = ParseLegacyColor(code).value();
        // Starts one unit past the first character, so every tag must hold at least one. With '>'
        // at 17 the character is at 18 and the search begins at 19.
        const std::size_t close = markup.find(kClose, code_end + 2);
        // Takes every unit up to the closing tag, so a surrogate pair inside one tag keeps both
        // halves in one colour.
        for (const char16_t c : markup.substr(code_end + 1, close - code_end - 1)) {
            // The list leaves out the no-break space, which must not collapse.
            const bool space = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
            if (!space) {
                units.emplace_back(c, rgb);
            } else if (!units.empty() && units.back().first != u' ') {
                // The first white space of a run stands for all of it and lends its colour. The
                // test above drops the rest, as the last unit is then already a space, and also
                // drops white space at the very start, where there are no units yet.
                units.emplace_back(u' ', rgb);
            }
        }
        // Moves past the closing tag, 7 units long: with it at 19 the next tag is expected at 26.
        i = close + kClose.size();
    }
    // Runs were collapsed on the way in, so at most one space can be left at the end and a single
    // pop is enough.
    if (!units.empty() && units.back().first == u' ') {
        units.pop_back();
    }
    return units;
}

// Each method is run as a case of its own, so a failure names the method.
class GeneratedMarkupTest : public testing::TestWithParam<std::u16string_view> {};

TEST_P(GeneratedMarkupTest, ReadsBackEveryCharacterInItsColour) {
    // Markup characters, runs of white space, a line break, accents, an
    // astral character and CJK, with white space at both ends.
    const std::u16string text = u"  Hi <b>&amp;  \"x\"\r\n\tcaf\u00e9 \U0001F600 \u4e2d\u6587!  ";
    // Start and end are in the engine's order, blue in the high byte: 0xFF0000 is blue and
    // 0x00FFFF is yellow. The last pair lies only five steps of red apart.
    for (const auto& [start, end] : {std::pair{0xFF0000, 0x00FFFF}, std::pair{0x00FFFF, 0x000000},
                                     std::pair{0x000000, 0x000005}}) {
        lumorra::RandomSource random;
        const std::u16string markup =
            lumorra::GenerateFade(text, start, end, GetParam(), u"40", random);
        const auto runs = ReadMarkup(markup);
        // Takes the expected colours from the very markup that was read, so it holds for random
        // colours as well.
        EXPECT_EQ(Units(runs), ExpectedUnits(markup)) << Narrow(markup);
        // Written out by hand, so that a slip in ExpectedUnits shared by the reader cannot hide.
        // The outer spaces are gone, and the line break with its tab has become one space.
        EXPECT_EQ(Text(runs), u"Hi <b>&amp; \"x\" caf\u00e9 \U0001F600 \u4e2d\u6587!");
        ExpectMerged(runs);
    }
}

TEST_P(GeneratedMarkupTest, ReadsTheLargestTextWhole) {
    std::u16string text;
    for (int i = 0; i < 32767; ++i) {
        // Every thirteenth unit is a space, from the first on, so no two are adjacent and the last
        // unit is a letter. Only the space at 0 is dropped, which leaves 32766 visible units of
        // 32767.
        text += static_cast<char16_t>(i % 13 == 0 ? u' ' : u'a' + i % 26);
    }
    lumorra::RandomSource random;
    const std::u16string markup =
        lumorra::GenerateFade(text, 0xFF0000, 0x00FFFF, GetParam(), u"50", random);
    const auto runs = ReadMarkup(markup);
    EXPECT_EQ(Units(runs), ExpectedUnits(markup));
}

// Takes the engine's own list of names, so a method added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Methods, GeneratedMarkupTest, testing::ValuesIn(lumorra::kMethodNames),
                         [](const testing::TestParamInfo<std::u16string_view>& info) {
                             std::string name;
                             for (const char16_t c : info.param) {
                                 // Test names may not hold spaces, so the words of a method's name
                                 // are joined. The cast expects ASCII names.
                                 if (c != u' ') {
                                     name += static_cast<char>(c);
                                 }
                             }
                             return name;
                         });

// Ties the reader to fixed values. Over three characters each channel moves by 255 / 3 = 85, or
// 0x55, a step: red falls from FF to AA and 55 in the New Fade while the others rise. The end
// colour would come only at a fourth character.
TEST(GeneratedMarkup, WorkedExamplesShowAsABrowserShowsThem) {
    lumorra::RandomSource random;
    // The Original Fade writes red first, as pages read it.
    EXPECT_EQ(ReadMarkup(lumorra::GenerateFade(u"abc", 0xFF0000, 0x00FFFF, lumorra::kOriginalFade,
                                               u"", random)),
              (std::vector<PreviewRun>{{u"a", 0x0000FF}, {u"b", 0x5555AA}, {u"c", 0xAAAA55}}));
    // The New Fade's packed blue-first digits read as red first.
    EXPECT_EQ(ReadMarkup(lumorra::GenerateFade(u"abc", 0xFF0000, 0x00FFFF, lumorra::kNewFade, u"",
                                               random)),
              (std::vector<PreviewRun>{{u"a", 0xFF0000}, {u"b", 0xAA5555}, {u"c", 0x55AAAA}}));
    // A three-digit code with its '#' doubles each digit.
    EXPECT_EQ(ReadMarkup(u"<FONT COLOR=#EE1>a</FONT>"),
              (std::vector<PreviewRun>{{u"a", 0xEEEE11}}));
    // Start 0x00FFFF writes "FFFF", which a page shows as yellow.
    EXPECT_EQ(
        ReadMarkup(lumorra::GenerateFade(u"a", 0x00FFFF, 0x00FFFF, lumorra::kNewFade, u"", random)),
        (std::vector<PreviewRun>{{u"a", 0xFFFF00}}));
}

// ---------------------------------------------------------------------------
// Pasted markup

struct PasteCase {
    // Used as the test's name, so letters, digits and underscores only, and no label twice.
    const char* label;
    std::u16string markup;
    // The division into runs is part of the expectation: neighbours of the same colour and style
    // must come as one entry, and text that shows nothing must leave no run at all.
    std::vector<PreviewRun> runs;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.label;
}

class PastedMarkupTest : public testing::TestWithParam<PasteCase> {};

// Compares whole runs, so a wrong style or a needless split fails as surely as a wrong colour.
TEST_P(PastedMarkupTest, ShowsWhatABrowserShows) {
    EXPECT_EQ(ReadMarkup(GetParam().markup), GetParam().runs);
}

// These constants have red in the high byte, as the reader's runs do, unlike the values passed to
// GenerateFade.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kLime = 0x00FF00;
// The colour expected of a link with an href, even inside a red font. A font tag within the link
// still wins, and an anchor without href keeps the colour around it.
constexpr std::uint32_t kLink = 0x0000EE;
// Members not named stay false, so each of these four constants stands for exactly one style.
constexpr lumorra::Styles kBold{.bold = true};
constexpr lumorra::Styles kItalic{.italic = true};
constexpr lumorra::Styles kUnderline{.underline = true};
constexpr lumorra::Styles kStrike{.strikethrough = true};

// Each expectation agrees with Chromium (browser-check.sh has the same pages).
INSTANTIATE_TEST_SUITE_P(
    Pages, PastedMarkupTest,
    testing::Values(
        PasteCase{"Empty", u"", {}}, PasteCase{"PlainTextIsBlack", u"plain", {{u"plain", 0}}},
        PasteCase{"Nested",
                  u"<font color=red>a<font color=blue>b</font>c</font>d",
                  {{u"a", kRed}, {u"b", kBlue}, {u"c", kRed}, {u"d", 0}}},
        PasteCase{"SameColourMerges",
                  u"<font color=red>a</font><FONT COLOR=#FF0000>b</FONT><font color=RED>c</font>",
                  {{u"abc", kRed}}},
        PasteCase{"Entities",
                  u"<font color=green>&lt;&amp;&gt;&nbsp;&copy;&#65;&#x42;&eacute;&amp</font>x",
                  {{u"<&>\u00a0\u00a9AB\u00e9&", 0x008000}, {u"x", 0}}},
        PasteCase{"Unclosed",
                  u"<font color=red>ab<font color=lime>cd<b>ef",
                  {{u"ab", kRed}, {u"cd", kLime}, {u"ef", kLime, kBold}}},
        // The parser's adoption agency carries the FONT past the early </b>.
        PasteCase{"Misnested",
                  u"<b><font color=red>a</b>b</font>c",
                  {{u"a", kRed, kBold}, {u"b", kRed}, {u"c", 0}}},
        PasteCase{"UnusableColourInherits",
                  u"<font color=red>a<font color=\"\">b</font><font color=transparent>c</font>"
                  u"<font>d</font></font>",
                  {{u"abcd", kRed}}},
        PasteCase{"StrayMarkupCharacters",
                  u"<font color=red><</font><font color=blue>&</font><font color=red>></font>",
                  {{u"<", kRed}, {u"&", kBlue}, {u">", kRed}}},
        PasteCase{"HiddenElements",
                  u"<title>t</title><style>p{}</style>a<script>x=1</script>b<!-- c -->c"
                  u"<noscript>n</noscript><template>t</template><span hidden>h</span>d"
                  u"<textarea>ta</textarea>e",
                  {{u"abcde", 0}}},
        PasteCase{"Links",
                  u"<a href=x>a<font color=red>b</font></a><a name=y>c</a>"
                  u"<font color=red><a href=x>d</a></font>",
                  {{u"a", kLink, kUnderline},
                   {u"b", kRed, kUnderline},
                   {u"c", 0},
                   {u"d", kLink, kUnderline}}},
        // Weight and slant inherit and can be undone; decoration lines are
        // drawn across everything inside, whatever it says.
        PasteCase{
            "StyleTags",
            u"<b>a<strong>b</strong></b><i>c<em>d</em></i><u>e<ins>f</ins></u>"
            u"<s>g<strike>h</strike><del>i</del></s>",
            {{u"ab", 0, kBold}, {u"cd", 0, kItalic}, {u"ef", 0, kUnderline}, {u"ghi", 0, kStrike}}},
        PasteCase{"StyleAttributes",
                  u"<span style=\"font-weight:bold;font-style:italic;text-decoration:underline "
                  u"line-through\"><font color=red>a</font><span style=\"font-weight:normal; "
                  u"font-style:normal;text-decoration:none\">b</span></span>c",
                  {{u"a", kRed, {true, true, true, true}},
                   {u"b", 0, {false, false, true, true}},
                   {u"c", 0}}},
        PasteCase{"Weights",
                  u"<b><b>a</b></b><span style=\"font-weight:500\">b<b>c</b></span>"
                  u"<b style=\"font-weight:lighter\">d</b><span style=\"font-weight:650\">e</span>",
                  {{u"a", 0, kBold}, {u"b", 0}, {u"c", 0, kBold}, {u"d", 0}, {u"e", 0, kBold}}},
        PasteCase{"DecorationLines",
                  u"<span style=\"text-decoration-line:underline\">a</span>"
                  u"<span style=\"text-decoration:wavy red line-through\">b</span>"
                  u"<span style=\"text-decoration-line:underline foo\">c</span>"
                  u"<i style=\"font-style:oblique 10deg\">d</i>",
                  {{u"a", 0, kUnderline}, {u"b", 0, kStrike}, {u"c", 0}, {u"d", 0, kItalic}}},
        // Without a doctype a table does not inherit the colour around it.
        PasteCase{"TableInQuirksMode",
                  u"<font color=red>a<table><tr><td>b</td><td><font color=blue>c</font></td>"
                  u"</tr></table>d</font>",
                  {{u"a", kRed}, {u"\nb ", 0}, {u"c", kBlue}, {u"\nd", kRed}}},
        PasteCase{"TableInStandardsMode",
                  u"<!DOCTYPE html><font color=red>a<table><tr><td>b</td></tr></table>d",
                  {{u"a\nb\nd", kRed}}},
        PasteCase{"BodyTextAndMark",
                  u"<body text=lime>a<font color=red>b</font><mark>c</mark>d",
                  {{u"a", kLime}, {u"b", kRed}, {u"c", 0}, {u"d", kLime}}},
        PasteCase{"NulDroppedLoneSurrogateReplaced",
                  u"<font color=red>a" + std::u16string(1, u'\0') + u"b" +
                      std::u16string(1, 0xD800) + u"c" + std::u16string(1, 0xDC00) + u"</font>",
                  {{u"ab\uFFFDc\uFFFD", kRed}}},
        PasteCase{"SvgAndMathText",
                  u"a<svg><title>t</title><text>s</text></svg>b<math><mi>x</mi></math>c",
                  {{u"asbxc", 0}}},
        // Beyond the depth a browser builds, the text still shows.
        PasteCase{"VeryDeep",
                  [] {
                      std::u16string page;
                      // Of 600 open tags only one is closed before the y, so it still lies inside
                      // a red font and joins the x in one run.
                      for (int i = 0; i < 600; ++i) {
                          page += u"<font color=red>";
                      }
                      return page + u"x" + u"</font>" + u"y";
                  }(),
                  {{u"xy", kRed}}}),
    [](const testing::TestParamInfo<PasteCase>& info) { return info.param.label; });

// Pastes that would take a parser minutes or its stack: all of the text must
// still come out, in the colour of the tags that were kept.
TEST(PastedMarkup, SurvivesHugeNesting) {
    // The tags nest in different ways: formatting and block elements, both kinds mixed with
    // tables, a stray end tag within spans, and a slash that does not close a div in HTML.
    for (const std::u16string_view tag : {u"<b>", u"<div>", u"<font color=red>", u"<b><i>",
                                          u"<table><tr><td>", u"<span></p>", u"<div/>"}) {
        std::u16string page;
        // Adds whole pieces only, so the finished length is a multiple of the piece. The three
        // units of a bold tag and its x make 4, which gives 225000 letters in 900000 units.
        while (page.size() < 900000) {
            page += tag;
            page += u'x';
        }
        const auto runs = ReadMarkup(page);
        // Blocks and table cells add line breaks and spaces of their own, so only the letters put
        // in are counted.
        std::u16string letters;
        for (const char16_t c : Text(runs)) {
            if (c == u'x') {
                letters += c;
            }
        }
        // One x per piece, hence the tag's length plus one as divisor. The division leaves no
        // remainder, as the page holds no partial piece.
        EXPECT_EQ(letters.size(), page.size() / (tag.size() + 1)) << Narrow(tag);
    }
}

TEST(PastedMarkup, SurvivesHugeAttributeLists) {
    // Six units with the space, the length that substr(6) below cuts off again.
    std::u16string page = u"<font ";
    for (int i = 0; i < 100000; ++i) {
        // The names run from aa to az and then repeat, so the 100000 attributes have just 26
        // different names and nearly all are duplicates. At 5 units each they fill 500000.
        page += u"a" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"=1 ";
    }
    // Attributes past the cap are dropped, so only the text is certain.
    EXPECT_EQ(Text(ReadMarkup(page + u"color=red>x")), u"x");
    // The same list with the colour put first, ahead of any cap, so here the colour is certain
    // too.
    EXPECT_EQ(ReadMarkup(u"<font color=red " + page.substr(6) + u">x"),
              (std::vector<PreviewRun>{{u"x", kRed}}));
}

// ---------------------------------------------------------------------------
// White space

struct SpaceCase {
    // Also the test's name: unique, with letters, digits and underscores only.
    const char* label;
    std::u16string markup;
    // The whole visible text, with line breaks as '\n'. Colours are left out, though ExpectMerged
    // still looks at them.
    std::u16string text;
};

void PrintTo(const SpaceCase& c, std::ostream* os) {
    *os << c.label;
}

class WhiteSpaceTest : public testing::TestWithParam<SpaceCase> {};

// Checks text and division together: text may collapse across elements, but a space dropped from
// an element of its own must not leave an empty run behind.
TEST_P(WhiteSpaceTest, CollapsesAsNormalText) {
    const auto runs = ReadMarkup(GetParam().markup);
    EXPECT_EQ(Text(runs), GetParam().text);
    ExpectMerged(runs);
}

// Breaks and blocks count differently. Two br tags give two line breaks, while a br just before
// the end of a block gives one in all, and empty blocks between a and b still part them by a
// single break. Spaces beside a break vanish, except inside pre.
INSTANTIATE_TEST_SUITE_P(
    Pages, WhiteSpaceTest,
    testing::Values(SpaceCase{"OnlySpace", u" \t\r\n ", u""},
                    SpaceCase{"EndsTrimmed", u"  a  ", u"a"},
                    SpaceCase{"RunsCollapse", u"a \t\r\n b", u"a b"},
                    SpaceCase{"AcrossElements", u"a <font color=red> b </font> <i> c</i>",
                              u"a b c"},
                    SpaceCase{"SpaceOnlyElementsBetween",
                              u"a<font color=red> </font><font color=blue> </font>b", u"a b"},
                    SpaceCase{"NoBreakSpaceKept", u"a&nbsp; &nbsp;b", u"a\u00a0 \u00a0b"},
                    SpaceCase{"LineBreak", u"a <br> b", u"a\nb"},
                    SpaceCase{"TwoLineBreaksLeaveEmptyLine", u"a<br><br>b", u"a\n\nb"},
                    SpaceCase{"TrailingLineBreakDropped", u"a<br>", u"a"},
                    SpaceCase{"Paragraphs", u"a<p> b </p><p>c</p>d", u"a\nb\nc\nd"},
                    SpaceCase{"EmptyBlocksAddNothing", u"a<div></div><div><p></p></div>b", u"a\nb"},
                    SpaceCase{"BreakAtBlockEnd", u"<div>a<br></div>b", u"a\nb"},
                    SpaceCase{"ListItems", u"<ul><li>i<li>j</ul>k", u"i\nj\nk"},
                    SpaceCase{"PreKeepsSpaces", u"a<pre> l  m\n\tn</pre>o", u"a\n l  m\n\tn\no"},
                    SpaceCase{"CommentBetweenSpaces", u"a <!-- x --> b", u"a b"}),
    [](const testing::TestParamInfo<SpaceCase>& info) { return info.param.label; });

// ---------------------------------------------------------------------------
// Terminal rendering

struct AnsiCase {
    // Serves as the test's name, under the same limits as the labels above.
    const char* label;
    std::vector<PreviewRun> runs;
    // The exact bytes, with the text in UTF-8, so even the order and number of escape sequences is
    // fixed.
    std::string ansi;
};

void PrintTo(const AnsiCase& c, std::ostream* os) {
    *os << c.label;
}

// Runs are written by hand here, so these cases depend on no markup being read.
class RenderAnsiTest : public testing::TestWithParam<AnsiCase> {};

TEST_P(RenderAnsiTest, ColoursEachRunAndResets) {
    // Each run starts with its colour in decimal, so 0xFF8000 becomes 255;128;0. Nothing is reset
    // between runs; one reset and a line break close the output, even when there are no runs.
    EXPECT_EQ(lumorra::RenderAnsi(GetParam().runs), GetParam().ansi);
}

// The split literals are needed: a \x escape takes in every hex digit that follows, so the c after
// \x9B would become part of the number. With the escape character dropped, the "[2J" after it
// stays as plain text, and a lone surrogate comes out as U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Runs, RenderAnsiTest,
    testing::Values(
        AnsiCase{"Nothing", {}, "\x1b[0m\n"},
        AnsiCase{"TwoRuns",
                 {{u"ab", 0xFF8000}, {u"c", 0x0000FF}},
                 "\x1b[38;2;255;128;0mab\x1b[38;2;0;0;255mc\x1b[0m\n"},
        AnsiCase{"Utf8",
                 {{u"\u00e9\u4e2d\U0001F600", 0x010203}},
                 "\x1b[38;2;1;2;3m\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\x1b[0m\n"},
        AnsiCase{"LinesAndTabsKept", {{u"a\n\tb", 0}}, "\x1b[38;2;0;0;0ma\n\tb\x1b[0m\n"},
        // Escape and other controls would drive the terminal; they go.
        AnsiCase{"ControlsDropped",
                 {{u"a\x1b[2Jb\x07\x9B"
                   u"c\uFFFD",
                   0}},
                 "\x1b[38;2;0;0;0ma[2Jbc\xEF\xBF\xBD\x1b[0m\n"},
        AnsiCase{"LoneSurrogate", {{u"\xD800", 0}}, "\x1b[38;2;0;0;0m\xEF\xBF\xBD\x1b[0m\n"}),
    [](const testing::TestParamInfo<AnsiCase>& info) { return info.param.label; });

} // namespace
