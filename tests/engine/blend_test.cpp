// SPDX-License-Identifier: MIT
// Colour stops and grapheme clusters in the fade. The blends' colours are
// checked against a reference colour library in tests/blends.
#include "fadesettings.h"

#include <gtest/gtest.h>

namespace lumorra {
namespace {

// 0xRRGGBB as the engine's packed 0x00BBGGRR.
ColorValue Value(std::uint32_t rgb) {
    return Color::FromRgb(rgb).Value();
}

std::vector<std::uint32_t> StopCodes(const std::vector<ColorStop>& stops, std::size_t length,
                                     Blend blend = Blend::kChannels) {
    RandomSource random;
    FadeSettings settings = ClassicSettings(0, 0, kOriginalFade, u"50");
    settings.blend = blend;
    settings.stops = PlaceStops(stops);
    return FadeColors(std::u16string(length, u'x'), settings, random).codes;
}

// Two stops are the classic start and end, for every pair and length: the
// classic fade is the reference.
TEST(Stops, TwoStopsAreStartAndEnd) {
    const std::uint32_t colors[] = {0x000000, 0xFFFFFF, 0x0000FF, 0xFFFF00, 0xFF0000,
                                    0x00FF01, 0x123456, 0xFEDCBA, 0x808080, 0x7F0080};
    for (const std::uint32_t from : colors) {
        for (const std::uint32_t to : colors) {
            for (const std::size_t length : {1, 2, 3, 7, 10, 33, 100, 255, 256, 1001}) {
                RandomSource random;
                const auto classic = FadeColors(
                    std::u16string(length, u'x'),
                    ClassicSettings(Value(from), Value(to), kOriginalFade, u"50"), random);
                ASSERT_EQ(StopCodes({{Value(from), {}}, {Value(to), {}}}, length), classic.codes)
                    << std::hex << from << " to " << to << std::dec << ", length " << length;
                ASSERT_EQ(StopCodes({{Value(from), 0.0}, {Value(to), 100.0}}, length),
                          classic.codes);
            }
        }
    }
}

TEST(Stops, ThreeOrMoreFollowTheRule) {
    struct Case {
        const char* name;
        std::vector<ColorStop> stops;
        std::size_t length;
        std::vector<std::uint32_t> expected;
    };
    // Worked by hand from A + (B - A) / ((b - a) m) * (k - a m), halves to
    // even.
    const Case cases[] = {
        {"red, green at 30, blue over 10",
         {{Value(0xFF0000), {}}, {Value(0x00FF00), 30.0}, {Value(0x0000FF), {}}},
         10,
         {0xFF0000, 0xAA5500, 0x55AA00, 0x00FF00, 0x00DB24, 0x00B649, 0x00926D, 0x006D92, 0x0049B6,
          0x0024DB}},
        {"hard edge at 50: the later stop",
         {{Value(0xFF0000), {}}, {Value(0x00FF00), 50.0}, {Value(0x0000FF), 50.0}},
         4,
         {0xFF0000, 0x808000, 0x0000FF, 0x0000FF}},
        {"before the first stop and after the last",
         {{Value(0x000000), 25.0}, {Value(0x000064), 75.0}},
         4,
         {0x000000, 0x000000, 0x000032, 0x000064}},
        {"three even stops, a half rounds to even",
         {{Value(0x000000), {}}, {Value(0x000005), {}}, {Value(0x000000), {}}},
         4,
         {0x000000, 0x000002, 0x000005, 0x000002}},
        {"a decimal position",
         {{Value(0x000000), {}}, {Value(0x0000C8), 62.5}, {Value(0xFFFFFF), {}}},
         8,
         {0x000000, 0x000028, 0x000050, 0x000078, 0x0000A0, 0x0000C8, 0x5555DA, 0xAAAAED}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StopCodes(c.stops, c.length), c.expected) << c.name;
}

TEST(Stops, MissingPositionsFollowCss) {
    struct Case {
        std::vector<std::optional<double>> percents;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{{}, {}, {}}, {0, 0.5, 1}},
        {{{}, 30.0, {}}, {0, 0.3, 1}},
        {{0.0, {}, {}, 90.0}, {0, 0.3, 0.6, 0.9}},
        {{50.0, 20.0, {}}, {0.5, 0.5, 1}},
        {{20.0, {}, 10.0}, {0.2, 0.2, 0.2}},
        {{{}, 80.0, {}, {}, {}}, {0, 0.8, 0.8 + 0.2 / 3, 0.8 + 0.4 / 3, 1}},
    };
    for (const Case& c : cases) {
        std::vector<ColorStop> stops;
        for (const auto& percent : c.percents)
            stops.push_back({0, percent});
        const auto placed = PlaceStops(stops);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_NEAR(placed[i].position, c.expected[i], 1e-12) << "stop " << i;
    }
}

// The blends leave the colour of a character at a stop as it is, and
// channels with the options is the classic fade.
TEST(Blends, EndsStayAndChannelsIsClassic) {
    for (const Blend blend : {Blend::kLinear, Blend::kOklab, Blend::kOklch}) {
        const auto codes = StopCodes(
            {{Value(0x0000FF), {}}, {Value(0xFFFF00), 50.0}, {Value(0x000000), {}}}, 10, blend);
        EXPECT_EQ(codes[0], 0x0000FFu);
        EXPECT_EQ(codes[5], 0xFFFF00u);
    }
    RandomSource random;
    RandomSource again;
    FadeSettings settings = ClassicSettings(0xFF0000, 0x00FF00, kMiddleFade, u"30");
    const std::u16string text = u"Hello, world";
    const auto classic = FadeColors(text, settings, again).codes;
    settings.graphemes = true;
    EXPECT_EQ(FadeColors(text, settings, random).codes, classic);
}

// One tag per cluster, counted once; the Unicode examples here are ones
// every version since 9 segments alike.
TEST(Graphemes, OneTagPerCluster) {
    const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::u16string text = family + u"e\u0301\r\n\U0001F1EB\U0001F1F7";
    FadeSettings settings = ClassicSettings(Value(0x000000), Value(0x0000FF), kOriginalFade, u"50");
    settings.graphemes = true;
    EXPECT_EQ(CharacterCount(text, settings), 4u);
    RandomSource random;
    std::u16string out;
    const std::size_t tags = Generate(text, settings, random, out);
    EXPECT_EQ(tags, 4u);
    EXPECT_EQ(out, u"<FONT COLOR=#000000>" + family +
                       u"</FONT><FONT COLOR=#000040>e\u0301</FONT>"
                       u"<FONT COLOR=#000080>\r\n</FONT><FONT COLOR=#0000BF>"
                       u"\U0001F1EB\U0001F1F7</FONT>");
    // CR LF is white space whole; a space with a combining mark is not.
    out.clear();
    settings.format = Format::kBbcode;
    settings.write = {.plainSpaces = true};
    Generate(u"a\r\n \u0301", settings, random, out);
    EXPECT_EQ(out, u"[color=#000000]a[/color]\r\n[color=#0000AA] \u0301[/color]");
}

} // namespace
} // namespace lumorra
