// SPDX-License-Identifier: MIT
// Animation frames: the fade at frame k of N, its colours moved by a
// motion. Every motion loops: frame N would be frame 0 again. The colours
// run from the first stop to the last and back, so the loop never jumps,
// whatever the stops; a Middle Fade already ends where it starts and loops
// as it stands. The colour sequence (colorsequence.h) places each
// character in that loop.
#pragma once

#include "choicerow.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumorra {

enum class Motion { kScroll, kReverse, kBounce, kPulse, kShine };

// Frames the engine makes at most: a position in time counts in steps of
// 1/frames of a character, which must stay exact.
inline constexpr std::size_t kMaxFrames = 10000;

// The position in time of a fade: frame of frames; no frames is the still
// fade, today's.
struct Animation {
    Motion motion = Motion::kScroll;
    std::size_t frame = 0;
    std::size_t frames = 0;
    bool Moving() const { return frames > 0; }
    friend bool operator==(const Animation&, const Animation&) = default;
};

// One row per motion: the tool's help, manual and completions and the
// window's Animation menu are made from these.
using MotionName = ChoiceRow<Motion>;
inline constexpr std::array<MotionName, 5> kMotionNames = {{
    {"scroll", Motion::kScroll, "&Scroll",
     "The colours move one step a frame towards the end of the text.",
     "moves the colours towards the end, a step a frame"},
    {"reverse", Motion::kReverse, "&Reverse",
     "The colours move one step a frame towards the start.", "moves them towards the start"},
    {"bounce", Motion::kBounce, "&Bounce",
     "The colours move towards the end for half the frames and back for the other half.",
     "moves them towards the end and back"},
    {"pulse", Motion::kPulse, "&Pulse",
     "The whole text takes one colour at a time, stepping through the colours together.",
     "gives the whole text one colour at a time, stepping through the colours"},
    {"shine", Motion::kShine, "S&hine", "A bright band crosses the unmoved fade, once a loop.",
     "sends a bright band across the unmoved fade"},
}};

inline const MotionName& MotionOf(Motion motion) {
    return RowOf(kMotionNames, motion);
}

// "scroll", ..., "shine"; nothing otherwise.
inline std::optional<Motion> MotionByName(std::string_view name) {
    return ValueByName(kMotionNames, name);
}

} // namespace lumorra
