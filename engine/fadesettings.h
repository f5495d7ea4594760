// SPDX-License-Identifier: MIT
// One typed description of a fade, and the one fade that runs it. The
// window, the tool, the benchmarks and the fuzzers each build one and hand
// it on; GenerateFade and SampleFade (fade.h) read their texts into one.
#pragma once

#include "blend.h"
#include "color.h"
#include "fade.h"
#include "formats/format.h"
#include "linemodes.h"
#include "motions.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

struct FadeSettings {
    Method method = Method::kOriginalFade;
    // Where the Middle Fade turns, in percent of the characters.
    double percent = 50;
    Color start;
    Color end;
    Blend blend = Blend::kChannels;
    // The Original Fade's stops in place of start and end; empty for those.
    std::vector<PlacedStop> stops;
    // A character is an extended grapheme cluster, not a code point.
    bool graphemes = false;
    Format format = Format::kFont;
    WriteOptions write;
    // How a text of several lines takes the fade; along is the classic.
    Lines lines;
    // Kept text (formats/kept.h): ICU patterns whose matches are written as
    // they are, outside the fade.
    std::vector<std::u16string> keep;
    // The frame of an animation it is; none, the still fade, is the classic.
    Animation animation;

    // The colours are the classic fade's: channel by channel from start to
    // end, a character a code point.
    bool ClassicColors() const { return blend == Blend::kChannels && stops.empty() && !graphemes; }
    // Every choice is the classic one: the classic markup, written by the
    // classic fade's own loop.
    bool Classic() const {
        return ClassicColors() && format == Format::kFont && !write.plainSpaces && !write.merge &&
               !write.styles.Any() && lines.mode == LineMode::kAlong && !animation.Moving() &&
               keep.empty();
    }
};

// The settings of GenerateFade and SampleFade: the method's list caption and
// the percentage text read once, every other choice classic.
FadeSettings ClassicSettings(ColorValue start, ColorValue end, std::u16string_view method,
                             std::u16string_view percent);
// The same with the method and percentage read already.
FadeSettings ClassicSettings(ColorValue start, ColorValue end, Method method, double percent);

// The colours the fade gives the characters of text, drawing from random as
// Generate does. With graphemes, ends (when given) gets the unit offset
// where each character ends, as the writers take it.
CharacterColors FadeColors(std::u16string_view text, const FadeSettings& settings,
                           RandomSource& random, std::vector<std::size_t>* ends = nullptr);

// A fade's output: the markup, and for whoever shows it (the Preview) the
// colours it was written from.
struct FadeOutput {
    std::u16string markup;
    CharacterColors colors;
    // Where each character ends, for grapheme clusters; empty otherwise.
    std::vector<std::size_t> ends;
    // Tags written (colour sequences for ansi and minimessage).
    std::size_t tags = 0;
};

// The one fade: text in the settings' format, into out (replaced). Returns
// the number of tags, as WriteFormat counts them. The classic settings take
// the classic fade's tight loop.
std::size_t Generate(std::u16string_view text, const FadeSettings& settings, RandomSource& random,
                     std::u16string& out);

// The same, keeping the colours: one run of the fade for the markup and for
// the Preview. The markup's memory is reused.
void Generate(std::u16string_view text, const FadeSettings& settings, RandomSource& random,
              FadeOutput& output);

// The eight sample swatch colours (at 1/8 to 8/8 of the way, the blend and
// the Original Fade's stops applied), or nothing for no method.
std::optional<std::array<ColorValue, 8>> SampleFade(const FadeSettings& settings,
                                                    RandomSource& random);

// Number of characters in a text as the settings count them.
std::size_t CharacterCount(std::u16string_view text, const FadeSettings& settings);

} // namespace lumorra
