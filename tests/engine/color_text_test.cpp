// SPDX-License-Identifier: MIT
// Colour values, their texts and the rounding every fade ends in.
#include "color/css.h"
#include "fade.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace lumorra {
namespace {

TEST(ColorText, HexTextHasNoLeadingZeros) {
    const struct {
        std::uint32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {0xF, "F"},
                 {0xFF, "FF"},
                 {0xFFFF, "FFFF"},
                 {0xABCDEF, "ABCDEF"},
                 {0x1298D0C, "1298D0C"},
                 {0xFFFFFFFF, "FFFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(HexText(c.value), c.text) << c.value;
}

// The one reading of hex colour digits, which the tool's options, the CSS
// reader and the legacy colour rules share, and the one "#RRGGBB" text of
// the tool and the window's swatches.
TEST(ColorText, HexColorsReadAndWrite) {
    const struct {
        const char* digits;
        std::optional<std::uint32_t> rgb;
    } cases[] = {{"FF8000", 0xFF8000},      {"ff8000", 0xFF8000},     {"0a0B0c", 0x0A0B0C},
                 {"f80", 0xFF8800},         {"000", 0x000000},        {"", std::nullopt},
                 {"f8", std::nullopt},      {"ff80", std::nullopt},   {"ff800", std::nullopt},
                 {"ff80000", std::nullopt}, {"ff80g0", std::nullopt}, {"#f80", std::nullopt},
                 {" f80", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexColor(c.digits), c.rgb) << c.digits;
    const struct {
        std::uint32_t rgb;
        const char* text;
    } texts[] = {
        {0, "#000000"}, {0x0A0B0C, "#0A0B0C"}, {0xFF8000, "#FF8000"}, {0xFFFFFF, "#FFFFFF"}};
    for (const auto& c : texts) {
        EXPECT_EQ(HexColorText(c.rgb), c.text) << c.rgb;
        EXPECT_EQ(ParseHexColor(std::string_view(c.text).substr(1)), c.rgb) << c.text;
    }
}

TEST(ColorText, PadHexFillsToTwoDigits) {
    const struct {
        Channel value;
        const char* text;
    } cases[] = {{0, "00"}, {10, "0A"}, {15, "0F"}, {16, "10"}, {255, "FF"}, {256, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(PadHex(c.value), c.text) << c.value;
}

TEST(ColorText, SplitColorGivesBlueGreenRed) {
    const struct {
        ColorValue color;
        Channels channels;
    } cases[] = {
        {0, {0, 0, 0}},
        {0xFF0000, {255, 0, 0}},
        {0x00FFFF, {0, 255, 255}},
        {0x0000FF, {0, 0, 255}}, // hex text "FF", filled to "0000FF"
        {0x123456, {0x12, 0x34, 0x56}},
        {0x000100, {0, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitColor(c.color), c.channels) << std::hex << c.color;
}

TEST(ColorText, MakeColorIsALiteralOfBlueGreenRed) {
    EXPECT_EQ(MakeColor(255, 0, 0), "&H00FF0000");
    EXPECT_EQ(MakeColor(255, 128, 0), "&H00FF8000");
    EXPECT_EQ(MakeColor(0, 0, 5), "&H00000005");
    EXPECT_EQ(std::stoi(MakeColor(255, 0, 0).substr(2), nullptr, 16), 0xFF0000);
}

TEST(ColorText, MakeColor2JoinsInTheOrderGiven) {
    EXPECT_EQ(MakeColor2(255, 255, 0), "FFFF00");
    EXPECT_EQ(MakeColor2(0, 85, 170), "0055AA");
    EXPECT_EQ(MakeColor2(1, 2, 3), "010203");
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        double rounded;
    } cases[] = {{127.5, 128}, {126.5, 126}, {2.5, 2},        {3.5, 4},          {0.5, 0},
                 {1.5, 2},     {2.4, 2},     {2.6, 3},        {254.5, 254},      {255.5, 256},
                 {-0.5, 0},    {-1.5, -2},   {0.49999999, 0}, {62.500000001, 63}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Interpolation, ProductFirstThenAdditionThenRounding) {
    const struct {
        double from;
        double to;
        int count;
        int position;
        Channel value;
    } cases[] = {
        {0, 255, 2, 0, 0},    {0, 255, 2, 1, 128}, // 127.5 to the even 128
        {0, 255, 2, 2, 255},  {255, 0, 2, 1, 128}, {255, 0, 2, 2, 0},
        {0, 100, 4, 1, 25},   {0, 10, 4, 1, 2}, // 2.5 to 2
        {0, 10, 4, 3, 8},                       // 7.5 to 8
        {0, 100, 24, 15, 63},                   // 4.1666..7 * 15 lands just above 62.5
        {2, 0, 12, 9, 0}, // -1.5 + 2 is exactly 0.5; a fused multiply-add gives 1
        {2, 0, 12, 3, 2}, // 1.5 to 2
    };
    for (const auto& c : cases) {
        const double step = (c.to - c.from) / c.count;
        EXPECT_EQ(InterpolateChannel(c.from, step, c.position), c.value)
            << c.from << " to " << c.to << " over " << c.count << " at " << c.position;
    }
}

} // namespace
} // namespace lumorra
