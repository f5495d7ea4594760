// SPDX-License-Identifier: MIT
// The colour of every character of a fade, in order: the one source of
// colours for the whole text, the pieces of a stream and the samples.
#pragma once

#include "blend.h"
#include "fade.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumorra {

struct FadeSettings;

class ColorSequence {
public:
    // The colours of a fade of n characters. The blend's end colours are
    // worked out here, once for the fade.
    ColorSequence(const FadeSettings& settings, std::size_t n, RandomSource& random);

    // The eight samples' sequence: the swatches show 1/8 to 8/8 of an
    // Original Fade, and of a Middle Fade's first half at 1/4 to 4/4.
    static ColorSequence ForSamples(const FadeSettings& settings, RandomSource& random);

    // The fade writes the text bare: no characters, a Middle Fade that
    // declines, no method.
    bool None() const { return kind_ == Kind::kNone; }
    // The colours are packed values (New Fade, Random Colors), else 0xRRGGBB.
    bool Packed() const { return kind_ == Kind::kNew || kind_ == Kind::kRandom; }

    // The colour of character k; k may be n, the end the fade reaches. Random
    // Colors draws its next colour whatever k.
    std::uint32_t At(std::size_t k);

    // The colours of the next count characters. Past the count (a file that
    // changed between a stream's passes) the last colour goes on.
    void Fill(std::uint32_t* codes, std::size_t count);

private:
    enum class Kind { kNone, kChannels, kStops, kNew, kRandom };

    // One stretch of a fade: the whole Original Fade, or either half of a
    // Middle Fade, over count characters.
    struct Run {
        Channels from;
        Channels step;
        std::vector<PlacedStop> stops;
        // The stops in the blend's space, a pair for each segment.
        std::vector<BlendEnds> ends;
        std::size_t count = 0;
        // A Middle Fade's half mixes its one segment to the very end; the
        // Original Fade's stops hold their colours beyond the first and last.
        bool segment = false;
    };

    ColorSequence(RandomSource& random, Blend blend) : random_(random), blend_(blend) {}
    void SetRun(Run& run, const Color& from, const Color& to, std::size_t count);
    void SetStops(Run& run, std::vector<PlacedStop> stops, std::size_t count, bool segment);
    std::uint32_t RunColor(const Run& run, std::size_t k) const;

    RandomSource& random_;
    Blend blend_;
    Kind kind_ = Kind::kNone;
    Run runs_[2];
    std::size_t split_ = 0;
    std::size_t total_ = 0;
    std::size_t next_ = 0;
    ColorValue start_ = 0;
    std::int64_t step_ = 0;
};

} // namespace lumorra
