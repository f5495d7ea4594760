// SPDX-License-Identifier: MIT
// Output that fits a length limit: the shortest of a few encodings of one
// fade that keeps its look, tried in order, each judged as the target's
// reader sees it.
#pragma once

#include "fadesettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumorra {

// The most that a fitted output may move the colour of any visible
// character (white space and kept text aside) from the colour the target
// shows for the output as the settings write it: ΔE in OKLab, whose
// lightness runs from 0 to 1. Some twice the least difference people see
// between two patches side by side (about 0.02), and below the step
// between neighbouring colours of a 256-colour palette: a character that
// shows it beside its neighbours, which a fade changes anyway, reads as the
// same fade.
inline constexpr double kFitDeltaE = 0.05;

// The tip of the window's and the page's Fit button; %1 stands for the
// limit.
inline constexpr const char* kFitTip =
    "Fit the output into %1 characters, as a nickname limit counts them, keeping every colour "
    "within a small difference: the same engine as lumorra-cli --max-length.";

// The encodings, in the order tried; the first that fits is taken.
enum class FitStep : std::uint8_t {
    kAsWritten,  // the output as the settings write it
    kMerged,     // with Merge Equal Colours and Plain Spaces on
    kNearColors, // neighbours whose colours differ by less than a bound merged
    kEveryK,     // one colour every k characters
    kGradient,   // a gradient tag over each run, where the format has one
};

constexpr unsigned FitStepBit(FitStep step) {
    return 1U << static_cast<unsigned>(step);
}
inline constexpr unsigned kAllFitSteps = 0x1F;

struct FitStepEntry {
    FitStep step;
    // For messages: "fitted to 241 of 256 characters " + how, where %B is
    // the bound and %K the k that the step chose.
    std::string_view how;
};

std::span<const FitStepEntry> FitSteps();

struct FitResult {
    bool fits = false;
    FitStep step = FitStep::kAsWritten;
    // The bound that kNearColors or kGradient merged within, raised only as
    // far as needed; the k of kEveryK.
    double deltaE = 0;
    std::size_t every = 0;
    // Lengths in code points, as the Preview's meter counts them: the output
    // as the settings write it, and the fitted one (when nothing fits, the
    // shortest that keeps the look).
    std::size_t before = 0;
    std::size_t length = 0;
    // Nothing fits because the text alone is longer than the limit; length
    // is then the text's, and no encoding was tried.
    bool textAlone = false;
    // The fitted output, with its tags as the writers count them; empty
    // when nothing fits.
    std::u16string markup;
    std::size_t tags = 0;
};

// Fits the fade of text by settings, written already (Generate's output,
// its colours and ends with it), into limit code points, trying the steps
// whose bits (FitStepBit) are set.
FitResult FitOutput(std::u16string_view text, const FadeSettings& settings,
                    const FadeOutput& written, std::size_t limit, unsigned steps = kAllFitSteps);

// One line on the result: which step and its parameter, the length, or the
// shortest length reachable.
std::string DescribeFit(const FitResult& result, std::size_t limit);

} // namespace lumorra
