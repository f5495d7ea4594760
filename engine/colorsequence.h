// SPDX-License-Identifier: MIT
// The colour of every character of a fade, in order: the one source of
// colours for the whole text, the pieces of a stream and the samples.
#pragma once

#include "blend.h"
#include "channel.h"
#include "fade.h"
#include "motions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumorra {

struct FadeSettings;

class ColorSequence {
public:
    // The colours of a fade of n characters. The blend's end colours are
    // worked out here, once for the fade. With an animation, the colours of
    // its frame: the fade is laid out in steps of 1/frames of a character,
    // so that every frame moves the colours by the same whole number of
    // steps and the loop closes exactly.
    ColorSequence(const FadeSettings& settings, std::size_t n, RandomSource& random);

    // The eight samples' sequence: the swatches show 1/8 to 8/8 of an
    // Original Fade, and of a Middle Fade's first half at 1/4 to 4/4.
    static ColorSequence ForSamples(const FadeSettings& settings, RandomSource& random);

    // One channel run of n characters from one colour toward another, the
    // other never reached: a classic fade's run on its own.
    static ColorSequence ForChannelRun(const Channels& from, const Channels& to, std::size_t n);

    // The fade writes the text bare: no characters, a Middle Fade that
    // declines, no method.
    bool None() const { return kind_ == Kind::kNone; }
    // The colours are packed values (New Fade, Random Colors), else 0xRRGGBB.
    bool Packed() const { return kind_ == Kind::kNew || kind_ == Kind::kRandom; }
    // Random Colors, which draws a colour at every call of At.
    bool Random() const { return kind_ == Kind::kRandom; }

    // The colour of character k; k may be n, the end the fade reaches. Random
    // Colors draws its next colour whatever k.
    std::uint32_t At(std::size_t k) { return scale_ == 1 ? Still(k) : Moved(k); }

    // The colours of the next count characters. Past the count (a file that
    // changed between a stream's passes) the last colour goes on.
    void Fill(std::uint32_t* codes, std::size_t count);

    // The same handed to emit(code) one by one, inlined into the caller: a
    // writer of the classic markup takes each colour's channels straight
    // from the registers they are worked out in. emit is taken by value
    // and carries its state in itself, which then lives in registers too.
    // Only the engine's own sources, built without fused multiply-add,
    // call it.
    template <typename Emit> void ForEach(std::size_t count, Emit emit);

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

    // Random Colors alone draws from random; a lone run has none.
    ColorSequence(RandomSource* random, Blend blend) : random_(random), blend_(blend) {}
    void SetRun(Run& run, const Color& from, const Color& to, std::size_t count);
    void SetRun(Run& run, const Channels& from, const Channels& to, std::size_t count);
    void SetStops(Run& run, std::vector<PlacedStop> stops, std::size_t count, bool segment);
    std::uint32_t RunColor(const Run& run, std::size_t k) const;
    void Build(const FadeSettings& settings, std::size_t n);
    // The still fade at position k of total_.
    std::uint32_t Still(std::size_t k);
    // The loop at position q of loop_: the still fade, then back.
    std::uint32_t Looped(std::size_t q);
    // Character k in the animation's frame.
    std::uint32_t Moved(std::size_t k);

    static std::uint32_t ChannelColor(const Channels& from, const Channels& step, double at) {
        return Color::RgbOf(channel::ChannelAt(from.red, step.red, at),
                            channel::ChannelAt(from.green, step.green, at),
                            channel::ChannelAt(from.blue, step.blue, at));
    }

    RandomSource* random_;
    Blend blend_;
    Kind kind_ = Kind::kNone;
    Run runs_[2];
    std::size_t split_ = 0;
    std::size_t total_ = 0;
    std::size_t next_ = 0;
    ColorValue start_ = 0;
    std::int64_t step_ = 0;
    // Moving: the runs span total_ = n * scale_ positions, scale_ being the
    // frames, and the loop loop_ of them.
    Animation animation_;
    std::size_t scale_ = 1;
    std::size_t loop_ = 0;
};

template <typename Emit> void ColorSequence::ForEach(std::size_t count, Emit emit) {
    if (kind_ == Kind::kNone || total_ == 0)
        return;
    // The channel runs, most of every classic fade, in a loop of their own
    // without the choice of kind for every character.
    if (kind_ == Kind::kChannels && scale_ == 1 && next_ + count <= total_) {
        for (std::size_t i = 0; i < count;) {
            const bool head = next_ < split_;
            const Run& run = runs_[head ? 0 : 1];
            const std::size_t offset = head ? 0 : split_;
            const std::size_t runEnd = head ? split_ : total_;
            if (next_ == offset) {
                emit(RunColor(run, 0));
                ++i;
                ++next_;
                continue;
            }
            // The position counts in a double of its own, exact for any
            // length, and the run's colours stay in locals: no conversion
            // and no reload for every character.
            const std::size_t stop = i + std::min(count - i, runEnd - next_);
            const Channels from = run.from;
            const Channels step = run.step;
            auto at = static_cast<double>(next_ - offset);
            next_ += stop - i;
            for (; i < stop; ++i, at += 1)
                emit(ChannelColor(from, step, at));
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        emit(At(std::min(next_++, total_ / scale_ - 1)));
}

} // namespace lumorra
