// SPDX-License-Identifier: MIT
// The two methods that work on whole packed values, New Fade and Random
// Colors, and the random source they share with the sample.
#include "fade.h"
#include "markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lumorra {
namespace {

using test::Codes;
using test::Hex;
using test::Letters;

// The step is the packed difference divided by the length, cut toward zero, and character k gets
// start plus k steps. From 0xFF0000 to 0x00FFFF over 3 the difference is -16646145 and the step
// -5548715, so the second code is AA5555. The end colour itself is not reached unless it equals
// the start.
TEST(NewFade, CodesAreThePackedValuesHexText) {
    const struct {
        const char* name;
        std::size_t length;
        ColorValue start;
        ColorValue end;
        // Written without leading zeros, so 0x00FFFF is expected as "FFFF".
        std::vector<std::string> codes;
    } cases[] = {
        {"worked example", 3, 0xFF0000, 0x00FFFF, {"FF0000", "AA5555", "55AAAA"}},
        {"short first code", 3, 0x00FFFF, 0xFF0000, {"FFFF", "55AAAA", "AA5555"}},
        {"equal colours", 3, 0x123456, 0x123456, {"123456", "123456", "123456"}},
        {"end never written", 5, 0, 5, {"0", "1", "2", "3", "4"}},
        {"step truncates to zero", 6, 0, 5, {"0", "0", "0", "0", "0", "0"}},
        {"negative step truncates toward zero", 2, 5, 0, {"5", "3"}},
        {"single character", 1, 0xABCDEF, 0, {"ABCDEF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource random;
        EXPECT_EQ(Codes(GenerateFade(Letters(c.length), c.start, c.end, kNewFade, u"", random)),
                  c.codes);
    }
}

// The cut-off part of the step adds up over a long text: 999 steps of -16777 from 16777215 leave
// 16992, so the last code is 4260 and not near 0.
TEST(NewFade, LastCharacterCarriesStartPlusStepsOnLongTexts) {
    RandomSource random;
    const std::size_t n = 1000;
    const auto codes = Codes(GenerateFade(Letters(n), 0xFFFFFF, 0, kNewFade, u"", random));
    ASSERT_EQ(codes.size(), n);
    // The length is cast to a signed type first, as dividing a negative number by an unsigned one
    // would give a huge value.
    const std::int64_t step = -0xFFFFFF / static_cast<std::int64_t>(n); // -16777
    EXPECT_EQ(codes.back(), Hex(static_cast<std::uint32_t>(0xFFFFFF + (n - 1) * step)));
}

// The first count colours drawn from probe, a fresh source.
std::vector<ColorValue> FreshColors(std::size_t count, RandomSource& probe) {
    std::vector<ColorValue> colors;
    for (std::size_t i = 0; i < count; ++i)
        colors.push_back(RandomColor(probe));
    return colors;
}

// RandomColor takes two draws, so n characters cost 2n + 2 of them: 16 for seven letters. The
// extra colour is never written, but leaving it out would shift everything drawn later from the
// same source.
TEST(RandomColors, DrawsBeforeTheFirstCharacterAndAfterEach) {
    for (std::size_t n : {1u, 2u, 7u}) {
        SCOPED_TRACE(n);
        RandomSource random;
        const auto codes = Codes(GenerateFade(Letters(n), 0, 0xFFFFFF, kRandomColors, u"", random));
        RandomSource probe;
        const auto colors = FreshColors(n + 1, probe);
        ASSERT_EQ(codes.size(), n);
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(codes[k], Hex(static_cast<std::uint32_t>(colors[k])));
        // One colour more than characters was drawn: the sources are level.
        EXPECT_EQ(random.Next(), probe.Next());
    }
}

// Two fresh sources give the same sequence, so any difference could only come from the colours or
// the percent.
TEST(RandomColors, ColoursIgnoreStartAndEnd) {
    RandomSource a;
    RandomSource b;
    EXPECT_EQ(GenerateFade(u"abc", 0, 0, kRandomColors, u"", a),
              GenerateFade(u"abc", 0xFF0000, 0x00FFFF, kRandomColors, u"50", b));
}

// A random colour can reach 300 * 65001 = 19500300, which is 1298D0C in hex, so seven digits must
// pass through uncut. Fresh sources repeat their sequence, so the outcome does not vary between
// runs.
TEST(RandomColors, CodesReachSevenDigits) {
    RandomSource random;
    const auto codes = Codes(GenerateFade(Letters(5000), 0, 0, kRandomColors, u"", random));
    const auto longest = std::max_element(codes.begin(), codes.end(),
                                          [](auto& a, auto& b) { return a.size() < b.size(); });
    ASSERT_NE(longest, codes.end());
    EXPECT_EQ(longest->size(), 7u);
    for (const std::string& code : codes)
        EXPECT_LE(std::stoul(code, nullptr, 16), 19'500'300u) << code;
}

TEST(RandomSource, FreshSourcesDrawTheSameSequence) {
    RandomSource a;
    RandomSource b;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Next(), b.Next()) << "draw " << i;
}

TEST(RandomSource, ValuesLieInTheUnitIntervalAndSpreadOverIt) {
    RandomSource random;
    float low = 1;
    float high = 0;
    // Kept in double, since a float would lose precision over a million additions.
    double sum = 0;
    const int draws = 1'000'000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Next();
        ASSERT_GE(value, 0.0F);
        ASSERT_LT(value, 1.0F);
        low = std::min(low, value);
        high = std::max(high, value);
        sum += value;
    }
    EXPECT_LT(low, 0.001F);
    EXPECT_GT(high, 0.999F);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(RandomColor, FollowsTheFormulaAndStaysInRange) {
    RandomSource random;
    RandomSource probe;
    ColorValue highest = 0;
    for (int i = 0; i < 100'000; ++i) {
        const ColorValue color = RandomColor(random);
        // The two draws stand in separate statements because their order matters, and within one
        // expression it would not be fixed.
        const float r1 = probe.Next();
        const float r2 = probe.Next();
        // Computed in float and widened only afterwards. Doing this step in double could round
        // some results to a different colour.
        const float right = 300.0F * r2 + 0.0F;
        const double expected = std::nearbyint((65000.0 * r1 + 1.0) * static_cast<double>(right));
        ASSERT_EQ(color, static_cast<ColorValue>(expected)) << "draw " << i;
        ASSERT_GE(color, 0);
        ASSERT_LE(color, 19'500'300);
        highest = std::max(highest, color);
    }
    // Confirms that colours above kMaxColor do occur, so they must not be clamped to it.
    EXPECT_GT(highest, kMaxColor);
}

} // namespace
} // namespace lumorra
