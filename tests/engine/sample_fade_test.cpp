// SPDX-License-Identifier: MIT
// The eight sample swatch colours of each method.
#include "fade.h"
#include "markup.h"

#include <gtest/gtest.h>

#include <array>

namespace lumorra {
namespace {

using Samples = std::array<ColorValue, 8>;

// Sample k, from 1 to 8, lies k eighths of the way, so the start is not shown and the last one is
// the end. Red falling from 255 gives 223.125 first, hence DF. Middle Fade reaches the end at the
// fourth sample, repeats it and turns back. New Fade adds a truncated step instead: -15 / 8 is -1,
// so from F it only gets down to 7.
TEST(SampleFade, ChannelAndPackedMethods) {
    const struct {
        std::u16string_view method;
        ColorValue start;
        ColorValue end;
        Samples samples;
    } cases[] = {
        {kOriginalFade,
         0xFF0000,
         0x00FFFF,
         {0xDF2020, 0xBF4040, 0x9F6060, 0x808080, 0x609F9F, 0x40BFBF, 0x20DFDF, 0x00FFFF}},
        {kMiddleFade,
         0xFF0000,
         0x00FFFF,
         {0xBF4040, 0x808080, 0x40BFBF, 0x00FFFF, 0x00FFFF, 0x40BFBF, 0x808080, 0xBF4040}},
        {kOriginalFade,
         0x123456,
         0x123456,
         {0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456}},
        // Halves to even on a single channel: 0 to 4 over 8 steps.
        {kOriginalFade, 0x000000, 0x000004, {0, 1, 2, 2, 2, 3, 4, 4}},
        {kNewFade,
         0xFF0000,
         0x00FFFF,
         {0xDF4000, 0xBF8000, 0x9FC000, 0x800000, 0x604000, 0x408000, 0x20C000, 0x010000}},
        {kNewFade, 0x00000F, 0x000000, {0xE, 0xD, 0xC, 0xB, 0xA, 0x9, 0x8, 0x7}},
        {kNewFade, 0x000000, 0x00000F, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << test::Narrow(c.method) << " from " << std::hex << c.start
                                        << " to " << c.end);
        RandomSource random;
        EXPECT_EQ(SampleFade(c.method, c.start, c.end, random), c.samples);
    }
}

// Eight colours at two draws each. Unlike GenerateFade, no further colour is drawn, which the last
// check proves.
TEST(SampleFade, RandomColorsDrawsEightFreshColoursInOrder) {
    RandomSource random;
    RandomSource probe;
    const auto samples = SampleFade(kRandomColors, 0xFF0000, 0x00FFFF, random);
    // Must stop the test here, as the loop dereferences the result.
    ASSERT_TRUE(samples.has_value());
    for (ColorValue sample : *samples)
        EXPECT_EQ(sample, RandomColor(probe));
    EXPECT_EQ(random.Next(), probe.Next()) << "sixteen draws, no more";
}

// Names have to match in full and in case. Comparing the next draw with that of an untouched
// source shows that nothing was taken.
TEST(SampleFade, UnknownMethodGivesNothingAndDrawsNothing) {
    for (std::u16string_view method : {u"", u"random colors", u"Middle"}) {
        RandomSource random;
        RandomSource probe;
        EXPECT_EQ(SampleFade(method, 0xFF0000, 0x00FFFF, random), std::nullopt);
        EXPECT_EQ(random.Next(), probe.Next());
    }
}

} // namespace
} // namespace lumorra
