// SPDX-License-Identifier: MIT
// The generation frame and the two channel-by-channel methods: Original
// Fade and Middle Fade.
#include "fade.h"
#include "markup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lumorra {
namespace {

using test::Codes;
using test::Letters;
using test::Markup;
using test::ParseTags;
using test::Tag;

// Colours are packed with blue in the high byte and red in the low one, so 0xFF0000 is blue and
// comes out as code 0000FF, and 0x00FFFF is yellow, code FFFF00.
constexpr ColorValue kBlue = 0xFF0000;
constexpr ColorValue kYellow = 0x00FFFF;

// The percent goes in as text, so a case can ask for a decimal such as 12.5. Each call has its own
// random source, so no case depends on the draws of another.
std::u16string Generate(std::u16string_view text, ColorValue start, ColorValue end,
                        std::u16string_view method, std::u16string_view percent = u"50") {
    RandomSource random;
    return GenerateFade(text, start, end, method, percent, random);
}

// Even a Middle Fade, which cannot split an empty text, must give nothing here, with no stray tag.
TEST(GenerateFrame, EmptyTextGivesEmptyResultForEveryMethod) {
    for (std::u16string_view method : kMethodNames)
        EXPECT_EQ(Generate(u"", kBlue, kYellow, method), u"");
}

// Names match exactly: a wrong case, a trailing space, a mere part of a name or no name at all
// selects no method. The text then returns untouched, with its angle brackets and CR LF as they
// were.
TEST(GenerateFrame, UnknownMethodLeavesThePlainText) {
    for (std::u16string_view method : {u"", u"original fade", u"Original Fade ", u"Fade"})
        EXPECT_EQ(Generate(u"a<b>\r\n", kBlue, kYellow, method), u"a<b>\r\n");
}

TEST(OriginalFade, WorkedExample) {
    // Each channel moves 255 / 3 = 85 a character: red and green go 0, 85, 170 (00, 55, AA) while
    // blue goes 255, 170, 85. The fourth step, full yellow, would belong to a character after the
    // last.
    EXPECT_EQ(Generate(u"abc", kBlue, kYellow, kOriginalFade),
              u"<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#5555AA>b</FONT>"
              u"<FONT COLOR=#AAAA55>c</FONT>");
}

TEST(OriginalFade, EveryCharacterIsWrappedRaw) {
    EXPECT_EQ(Generate(u"a\r\n<", 0x000000, 0x000000, kOriginalFade),
              Markup({{"000000", u"a"}, {"000000", u"\r"}, {"000000", u"\n"}, {"000000", u"<"}}));
    // Nothing is escaped, so each of the six characters takes 28 units: 20 for the opening tag, 1
    // for itself and 7 for the closing tag. An entity such as that for the ampersand would make
    // the sum larger.
    EXPECT_EQ(Generate(u"&\"'>\t ", 0x000000, 0x000000, kOriginalFade).size(), 6u * 28);
}

struct ChannelCase {
    const char* name;
    std::u16string text;
    ColorValue start;
    ColorValue end;
    // Expected codes at chosen positions.
    std::vector<std::pair<std::size_t, std::string>> codes;
};

TEST(OriginalFade, CodesAlongTheRun) {
    // The last two cases pin the order of arithmetic. With 24 letters the step 100 / 24 is rounded
    // first, so 15 steps land just above 62.5 and give 63 (3F). With 12 letters, nine steps of -2
    // / 12 round to exactly -1.5, and adding 2 gives 0.5, which goes to the even 0.
    const ChannelCase cases[] = {
        {"one character is the start colour", u"a", kBlue, kYellow, {{0, "0000FF"}}},
        {"two characters meet on an even half",
         u"ab",
         kBlue,
         kYellow,
         {{0, "0000FF"}, {1, "808080"}}},
        {"equal colours",
         u"abcd",
         0x123456,
         0x123456,
         {{0, "563412"}, {1, "563412"}, {2, "563412"}, {3, "563412"}}},
        {"the end colour is never written",
         Letters(4),
         0x000000,
         0xFFFFFF,
         {{0, "000000"}, {1, "404040"}, {2, "808080"}, {3, "BFBFBF"}}},
        {"code is red first", u"ab", 0x0000FF, 0x0000FF, {{0, "FF0000"}, {1, "FF0000"}}},
        {"product before addition",
         Letters(24),
         0x000000,
         0x000064,
         {{4, "110000"}, {15, "3F0000"}, {23, "600000"}}},
        {"no fused multiply-add",
         Letters(12),
         0x000002,
         0x000000,
         {{3, "020000"}, {4, "010000"}, {9, "000000"}, {11, "000000"}}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto codes = Codes(Generate(c.text, c.start, c.end, kOriginalFade));
        // One code for each character must be there before the loop below indexes by position,
        // hence the assertion that ends the test.
        ASSERT_EQ(codes.size(), c.text.size());
        for (const auto& [position, code] : c.codes)
            EXPECT_EQ(codes[position], code) << "at " << position;
    }
}

TEST(MiddleFade, WorkedExample) {
    // Half of four is a head of two, blue and then the midpoint; the tail starts on yellow and
    // passes the midpoint on its way back. Both midpoints are 127.5, rounded to 128 (80).
    EXPECT_EQ(Codes(Generate(u"abcd", kBlue, kYellow, kMiddleFade, u"50")),
              (std::vector<std::string>{"0000FF", "808080", "FFFF00", "808080"}));
}

// From black to white, the turning point is the one character that carries
// white: the head stops short of it and the tail starts on it.
TEST(MiddleFade, TurningPointRoundsHalvesToEvenOrDeclines) {
    // The head is length times percent / 100, halves to even: 5 at 50 is 2.5 and gives 2, 7 at 50
    // is 3.5 and gives 4. The fade declines when either part would be empty: 1 at 50 rounds to a
    // head of 0, while 10 at 95 is 9.5, rounds to 10 and leaves no tail.
    const struct {
        std::size_t length;
        const char16_t* percent;
        std::size_t head; // 0: declines
    } cases[] = {
        {1, u"50", 0},    {1, u"51", 0},  {1, u"99", 0},  {1, u"1", 0},    {2, u"50", 1},
        {3, u"50", 2},    {5, u"50", 2},  {7, u"50", 4},  {50, u"1", 0},   {150, u"1", 2},
        {100, u"99", 99}, {100, u"1", 1}, {199, u"1", 2}, {4, u"12.5", 0}, {4, u"37.5", 2},
        {4, u"62.5", 2},  {10, u"95", 0}, {10, u"94", 9},
    };
    for (const auto& c : cases) {
        const std::u16string text = Letters(c.length);
        const std::u16string out = Generate(text, 0x000000, 0xFFFFFF, kMiddleFade, c.percent);
        SCOPED_TRACE(testing::Message() << "n=" << c.length << " p=" << test::Narrow(c.percent));
        // A declined fade returns the plain text, which has no codes to check further.
        if (c.head == 0) {
            EXPECT_EQ(out, text);
            continue;
        }
        const auto codes = Codes(out);
        ASSERT_EQ(codes.size(), c.length);
        EXPECT_EQ(codes.front(), "000000");
        // This holds for the lengths above because each step is well over half a unit. In a head
        // of more than 510 characters the step 255 / head falls below 0.5, and the last value
        // could round up to FFFFFF.
        for (std::size_t k = 0; k < c.head; ++k)
            EXPECT_NE(codes[k], "FFFFFF") << "head reaches the end colour at " << k;
        EXPECT_EQ(codes[c.head], "FFFFFF");
        EXPECT_NE(codes.back(), "000000") << "tail reaches the start colour";
    }
}

TEST(MiddleFade, RunsAreTwoChannelRunsWithSwappedEnds) {
    // n = 6, p = 50: head of 3 from blue toward yellow, tail of 3 back.
    const auto codes = Codes(Generate(u"abcdef", kBlue, kYellow, kMiddleFade, u"50"));
    // Each run of three has a step of 85. The tail starts afresh from yellow toward blue and also
    // stops one step short, so blue does not return at the end.
    EXPECT_EQ(codes, (std::vector<std::string>{"0000FF", "5555AA", "AAAA55", "FFFF00", "AAAA55",
                                               "5555AA"}));
    // n = 3: 1.5 rounds to 2, and the lone tail character is the end colour.
    EXPECT_EQ(Codes(Generate(u"abc", kBlue, kYellow, kMiddleFade, u"50")),
              (std::vector<std::string>{"0000FF", "808080", "FFFF00"}));
}

TEST(ChannelRun, AppendsAndStopsShortOfTheTarget) {
    std::u16string out = u"x";
    // The run adds to what the string already holds, so the leading x must survive. Red 254 over
    // two characters gives exactly 127 (7F), which keeps rounding out of this check.
    ChannelRun(u"ab", SplitColor(0x000000), SplitColor(0x0000FE), out);
    EXPECT_EQ(out, u"x" + Markup({{"000000", u"a"}, {"7F0000", u"b"}}));
    EXPECT_TRUE(ParseTags(out.substr(1)).has_value());
}

} // namespace
} // namespace lumorra
