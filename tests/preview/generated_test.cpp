// SPDX-License-Identifier: MIT
// The Preview's short way to the page of freshly generated markup gives the
// very runs the markup reader gives when it parses that markup.
#include <gtest/gtest.h>

#include "fade.h"
#include "formats/format.h"
#include "markup/generated.h"
#include "preview.h"

namespace lumorra {
namespace {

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

class GeneratedPageTest : public testing::TestWithParam<std::u16string_view> {};

TEST_P(GeneratedPageTest, MatchesTheReaderOnTheSameMarkup) {
    for (const Case& c : kTexts) {
        RandomSource random;
        RandomSource replay;
        const CharacterColors colors =
            FadeColors(c.text, 0xFF0000, 0x00FFFF, GetParam(), u"30", random);
        std::u16string markup;
        WriteFormat(c.text, colors, Format::kFont, {}, markup);
        EXPECT_EQ(markup, GenerateFade(c.text, 0xFF0000, 0x00FFFF, GetParam(), u"30", replay))
            << c.name;
        const auto fast = ReadGeneratedFont(c.text, colors);
        if (colors.codes.empty()) {
            EXPECT_FALSE(fast) << c.name;
            continue;
        }
        ASSERT_TRUE(fast) << c.name;
        EXPECT_EQ(*fast, ReadMarkup(markup)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, GeneratedPageTest,
                         testing::Values(kOriginalFade, kMiddleFade, kNewFade, kRandomColors,
                                         u"no such method"));

// Characters the parser handles on its own leave the page to the reader.
TEST(GeneratedPage, LeavesControlsAndBrokenTextToTheReader) {
    for (const std::u16string& text : {std::u16string(u"a\0b", 3), std::u16string(u"a\x0C"),
                                       std::u16string(u"a\x85"), std::u16string(u"a\xD800")}) {
        RandomSource random;
        const CharacterColors colors = FadeColors(text, 0, 0xFFFFFF, kOriginalFade, u"50", random);
        EXPECT_FALSE(ReadGeneratedFont(text, colors));
    }
}

} // namespace
} // namespace lumorra
