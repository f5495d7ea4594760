// SPDX-License-Identifier: MIT
// Animation frames: every motion loops without a jump, scroll is one
// cyclic sequence turning, and the still fade is untouched.
#include "fadesettings.h"
#include "motions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace lumorra {
namespace {

// The stops of a fade of two, three and seven colours.
const std::vector<std::vector<std::uint32_t>> kStops = {
    {0x0000FF, 0xFFFF00},
    {0xFF0000, 0x00FF00, 0x0000FF},
    {0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0x8000FF},
};

FadeSettings Stopped(const std::vector<std::uint32_t>& colours, Blend blend = Blend::kChannels) {
    FadeSettings settings;
    settings.start = Color::FromRgb(colours.front());
    settings.end = Color::FromRgb(colours.back());
    settings.blend = blend;
    if (colours.size() > 2) {
        std::vector<ColorStop> stops;
        for (std::uint32_t colour : colours)
            stops.push_back({Color::FromRgb(colour), std::nullopt});
        settings.stops = PlaceStops(stops);
    }
    return settings;
}

std::vector<std::uint32_t> Frame(std::u16string_view text, FadeSettings settings, Motion motion,
                                 std::size_t frame, std::size_t frames) {
    settings.animation = {motion, frame, frames};
    RandomSource random;
    return FadeColors(text, settings, random).codes;
}

// The largest change of any byte channel of any character.
int Step(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int step = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        for (unsigned shift = 0; shift < 32; shift += 8)
            step = std::max(step, std::abs(static_cast<int>(a[k] >> shift & 0xFF) -
                                           static_cast<int>(b[k] >> shift & 0xFF)));
    }
    return step;
}

const std::u16string kText = u"Welcome to the server, have fun!";

TEST(Motions, EveryLoopClosesWithoutAJump) {
    for (const MotionName& motion : kMotionNames) {
        for (const auto& colours : kStops) {
            for (const Blend blend : {Blend::kChannels, Blend::kOklch}) {
                for (const std::size_t frames : {2u, 3u, 7u, 12u, 60u}) {
                    SCOPED_TRACE(std::string(motion.name) + ", " + std::to_string(colours.size()) +
                                 " stops, " + std::to_string(frames) + " frames, blend " +
                                 std::to_string(static_cast<int>(blend)));
                    const FadeSettings settings = Stopped(colours, blend);
                    std::vector<std::vector<std::uint32_t>> shown;
                    for (std::size_t f = 0; f <= frames; ++f)
                        shown.push_back(Frame(kText, settings, motion.value, f, frames));
                    // Frame N would be frame 0.
                    EXPECT_EQ(shown.back(), shown.front());
                    int largest = 0;
                    for (std::size_t f = 0; f + 2 < shown.size(); ++f)
                        largest = std::max(largest, Step(shown[f], shown[f + 1]));
                    const int wrap = Step(shown[frames - 1], shown[0]);
                    // Every move is the same whole number of steps; a curved
                    // blend rounds each colour on its own, so that the same
                    // move over other colours may differ by a unit.
                    EXPECT_LE(wrap, largest + (blend == Blend::kChannels ? 0 : 1));
                    EXPECT_GT(largest, 0) << "nothing moves";
                }
            }
        }
    }
}

// Frame f shows the cycle from position -f * shift on: every character's
// colour is the cycle's at (k - f * shift) mod length, one cycle for all
// the frames.
void ExpectRotations(const FadeSettings& settings, Motion motion, std::size_t frames, long shift,
                     std::size_t length) {
    std::map<std::size_t, std::uint32_t> cycle;
    for (std::size_t f = 0; f < frames; ++f) {
        const auto codes = Frame(kText.substr(0, 21), settings, motion, f, frames);
        ASSERT_EQ(codes.size(), 21u);
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const long at = static_cast<long>(k) - static_cast<long>(f) * shift;
            const auto place = static_cast<std::size_t>(
                ((at % static_cast<long>(length)) + static_cast<long>(length)) %
                static_cast<long>(length));
            const auto [it, added] = cycle.emplace(place, codes[k]);
            EXPECT_EQ(it->second, codes[k]) << "frame " << f << " character " << k;
        }
    }
    EXPECT_EQ(cycle.size(), length) << "the frames show the whole cycle";
}

TEST(Motions, ScrollFramesAreRotationsOfOneCycle) {
    // 21 characters run to the end colour and back in 42 positions; with 7
    // frames each moves 6, with 3 frames 14, with 2 frames 21.
    for (const auto& colours : kStops) {
        SCOPED_TRACE(std::to_string(colours.size()) + " stops");
        const FadeSettings settings = Stopped(colours);
        for (const std::size_t frames : {2u, 3u, 7u}) {
            const long shift = 42 / static_cast<long>(frames);
            ExpectRotations(settings, Motion::kScroll, frames, shift, 42);
            ExpectRotations(settings, Motion::kReverse, frames, -shift, 42);
        }
    }
    // A Middle Fade is its own loop: 21 positions, 7 frames of 3.
    FadeSettings middle = Stopped(kStops[0]);
    middle.method = Method::kMiddleFade;
    ExpectRotations(middle, Motion::kScroll, 7, 3, 21);
}

TEST(Motions, ScrollMovesTowardsTheEnd) {
    const FadeSettings settings = Stopped(kStops[1]);
    const auto first = Frame(kText, settings, Motion::kScroll, 0, kText.size() * 2);
    const auto second = Frame(kText, settings, Motion::kScroll, 1, kText.size() * 2);
    const auto back = Frame(kText, settings, Motion::kReverse, 1, kText.size() * 2);
    for (std::size_t k = 1; k < kText.size(); ++k) {
        EXPECT_EQ(second[k], first[k - 1]) << k;
        EXPECT_EQ(back[k - 1], first[k]) << k;
    }
}

TEST(Motions, PulseColoursTheWholeTextAlike) {
    const FadeSettings settings = Stopped(kStops[2]);
    std::vector<std::uint32_t> seen;
    for (std::size_t f = 0; f < 10; ++f) {
        const auto codes = Frame(kText, settings, Motion::kPulse, f, 10);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), codes.front()),
                  static_cast<long>(codes.size()));
        seen.push_back(codes.front());
    }
    // It reaches the end colour halfway and starts from the start colour.
    EXPECT_EQ(seen[0], 0xFF0000u);
    EXPECT_EQ(seen[5], 0x8000FFu);
}

TEST(Motions, ShineBrightensABandOverTheUnmovedFade) {
    FadeSettings settings = Stopped(kStops[1]);
    const auto still = Frame(kText, settings, Motion::kScroll, 0, 8);
    // At frame 0 the band has just left the text.
    EXPECT_EQ(Frame(kText, settings, Motion::kShine, 0, 8), still);
    const auto lit = Frame(kText, settings, Motion::kShine, 4, 8);
    std::size_t brighter = 0;
    for (std::size_t k = 0; k < kText.size(); ++k) {
        const auto sum = [](std::uint32_t c) {
            return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF);
        };
        EXPECT_GE(sum(lit[k]), sum(still[k]));
        brighter += sum(lit[k]) > sum(still[k]);
    }
    EXPECT_GT(brighter, 0u);
    EXPECT_LT(brighter, kText.size() / 2);
}

// Every method in every line mode: a frame has a colour for every
// character, Random Colors draws anew for each frame, and a Middle Fade too
// long for the text declines in every frame as it does still.
TEST(Motions, EveryMethodInEveryLineMode) {
    const std::u16string text = u"first line\nsecond\n  third line here";
    for (const Method method :
         {Method::kOriginalFade, Method::kMiddleFade, Method::kNewFade, Method::kRandomColors}) {
        for (const LineMode mode : {LineMode::kAlong, LineMode::kEach, LineMode::kColumns,
                                    LineMode::kVertical, LineMode::kDiagonal}) {
            FadeSettings settings = Stopped(kStops[0]);
            settings.method = method;
            settings.lines.mode = mode;
            for (const MotionName& motion : kMotionNames) {
                SCOPED_TRACE(std::string(motion.name) + " method " +
                             std::to_string(static_cast<int>(method)) + " mode " +
                             std::to_string(static_cast<int>(mode)));
                const auto first = Frame(text, settings, motion.value, 0, 5);
                EXPECT_EQ(first.size(), text.size());
                // Random Colors draws from the source it is given, afresh
                // in every frame that goes on drawing from it.
                if (method == Method::kRandomColors)
                    continue;
                EXPECT_NE(first, Frame(text, settings, motion.value, 2, 5));
                EXPECT_EQ(first, Frame(text, settings, motion.value, 5, 5));
            }
        }
    }
    FadeSettings random = Stopped(kStops[0]);
    random.method = Method::kRandomColors;
    random.animation = {Motion::kScroll, 0, 5};
    RandomSource source;
    const auto first = FadeColors(text, random, source).codes;
    random.animation.frame = 5;
    EXPECT_NE(FadeColors(text, random, source).codes, first);
    FadeSettings declining = Stopped(kStops[0]);
    declining.method = Method::kMiddleFade;
    declining.percent = 1;
    EXPECT_TRUE(Frame(u"too short", declining, Motion::kScroll, 1, 4).empty());
}

TEST(Motions, NoFramesIsTheStillFade) {
    for (const auto& colours : kStops) {
        FadeSettings settings = Stopped(colours);
        RandomSource a, b;
        const auto still = FadeColors(kText, settings, a).codes;
        settings.animation = {Motion::kShine, 3, 0};
        EXPECT_EQ(FadeColors(kText, settings, b).codes, still);
        EXPECT_TRUE(Stopped(colours).Classic() || colours.size() > 2);
    }
    for (const MotionName& entry : kMotionNames) {
        EXPECT_EQ(&MotionOf(entry.value), &entry);
        EXPECT_EQ(MotionByName(entry.name), entry.value);
    }
    EXPECT_FALSE(MotionByName("Scroll"));
}

} // namespace
} // namespace lumorra
