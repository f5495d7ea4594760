// SPDX-License-Identifier: MIT
// One colour sequence serves the whole text, a stream's pieces and the
// samples: asked by index or in pieces of any size, it gives the same colours.
#include "colorsequence.h"
#include "fadesettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumorra {
namespace {

// The start and end are set even when stops are given; cases without stops pass an empty list.
FadeSettings Settings(Method method, Blend blend, std::vector<PlacedStop> stops = {}) {
    FadeSettings settings;
    settings.method = method;
    settings.start = 0x3366CC;
    settings.end = 0x00FF80;
    settings.blend = blend;
    settings.stops = std::move(stops);
    return settings;
}

TEST(ColorSequence, PiecesAndIndexGiveTheWholeTextsColours) {
    // Positions are fractions of the text, not percents. Two stops share 0.3, so the pieces also
    // have to agree across a hard edge.
    const std::vector<PlacedStop> stops = {
        {0x0000FF, 0}, {0x00FF00, 0.3}, {0xFF0000, 0.3}, {0x808080, 1}};
    // Random Colors is left out because one random source serves all three runs below, and its
    // colours depend on the draws already made; it has its own test.
    const FadeSettings cases[] = {
        Settings(Method::kOriginalFade, Blend::kChannels),
        Settings(Method::kMiddleFade, Blend::kChannels),
        Settings(Method::kOriginalFade, Blend::kOklch),
        Settings(Method::kMiddleFade, Blend::kLinear),
        Settings(Method::kOriginalFade, Blend::kOklab, stops),
        Settings(Method::kNewFade, Blend::kChannels),
    };
    const std::u16string text(37, u'x');
    for (const FadeSettings& settings : cases) {
        SCOPED_TRACE(static_cast<int>(settings.method) * 10 + static_cast<int>(settings.blend));
        RandomSource random;
        const CharacterColors whole = FadeColors(text, settings, random);
        ASSERT_EQ(whole.codes.size(), text.size());

        ColorSequence pieces(settings, text.size(), random);
        std::vector<std::uint32_t> codes(text.size());
        // Pieces grow by two: 1, 3, 5, 7, 9 and 11 make 36 of the 37 characters, and the seventh
        // piece is cut from 13 to 1 so that it stays inside the buffer. The position must advance
        // before the piece grows, or characters would be skipped.
        for (std::size_t at = 0, piece = 1; at < codes.size(); at += piece, piece += 2)
            pieces.Fill(codes.data() + at, std::min(piece, codes.size() - at));
        EXPECT_EQ(codes, whole.codes);

        // Filling moves a sequence forward, so asking by index gets a fresh one.
        ColorSequence indexed(settings, text.size(), random);
        for (std::size_t k = 0; k < text.size(); ++k)
            EXPECT_EQ(indexed.At(k), whole.codes[k]) << k;
        EXPECT_EQ(pieces.Packed(), whole.packed);
    }
}

TEST(ColorSequence, RandomColorsDrawAsTheWholeText) {
    // The two sources must start alike for this comparison to mean anything; each is used by one
    // side only, so the draws can be matched one for one.
    const FadeSettings settings = Settings(Method::kRandomColors, Blend::kOklab);
    const std::u16string text(9, u'x');
    RandomSource wholeRandom;
    const CharacterColors whole = FadeColors(text, settings, wholeRandom);
    RandomSource pieceRandom;
    ColorSequence pieces(settings, text.size(), pieceRandom);
    std::vector<std::uint32_t> codes(text.size());
    // The second call continues at the fifth character without being told where it is.
    pieces.Fill(codes.data(), 4);
    pieces.Fill(codes.data() + 4, 5);
    EXPECT_EQ(codes, whole.codes);
    // Both went on to the same next draw.
    EXPECT_EQ(pieceRandom.Next(), wholeRandom.Next());
}

TEST(ColorSequence, PastTheCountTheLastColourGoesOn) {
    RandomSource random;
    // The sequence is made for three characters but asked for five. What repeats is the colour of
    // the third character, so the test compares with that and not with the end colour, which the
    // fade need not reach.
    ColorSequence sequence(Settings(Method::kOriginalFade, Blend::kOklab), 3, random);
    std::vector<std::uint32_t> codes(5);
    sequence.Fill(codes.data(), codes.size());
    EXPECT_EQ(codes[3], codes[2]);
    EXPECT_EQ(codes[4], codes[2]);
}

} // namespace
} // namespace lumorra
