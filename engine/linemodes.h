// SPDX-License-Identifier: MIT
// How a text of several lines takes its fade: as one sequence (the
// classic), line by line, by column, by line, or along a slant. The modes
// other than along place every character on a grid of terminal cells and
// read its colour from a fade laid along the mode's own axis.
#pragma once

#include "choicerow.h"
#include "fade.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace lumorra {

struct FadeSettings;

enum class LineMode { kAlong, kEach, kColumns, kVertical, kDiagonal };

// A mode with its angle, which only diagonal reads.
struct Lines {
    LineMode mode = LineMode::kAlong;
    // Degrees from the line's direction towards the next line's.
    double angle = 45;
    friend bool operator==(const Lines&, const Lines&) = default;
};

// One row per mode: the tool's help, manual and completions and the
// window's Lines menu are made from these.
using LineModeName = ChoiceRow<LineMode>;
inline constexpr std::array<LineModeName, 5> kLineModeNames = {{
    {"along", LineMode::kAlong, "&Along the Text",
     "The whole text is one fade that runs on from each line to the next: the classic fade.",
     "fades the whole text as one sequence (the classic fade)"},
    {"each", LineMode::kEach, "&Each Line",
     "Every line fades on its own from start to end, as if it were faded alone.",
     "fades every line on its own"},
    {"columns", LineMode::kColumns, "By &Column",
     "The colour follows the column, so every line has the same colour at the same column; the "
     "fade spans the longest line.",
     "gives every line the same colour at the same terminal column (wide characters take two "
     "cells, combining marks none), the fade spanning the longest line"},
    {"vertical", LineMode::kVertical, "&Vertical",
     "One colour per line, from the first line's start colour to the last line's end colour.",
     "gives each line one colour, the first line the start colour and the last the end colour"},
    {"diagonal", LineMode::kDiagonal, "&Diagonal",
     "The colour runs along a 45 degree slant across the lines, a line counting two cells high.",
     "runs the fade along a slant of ANGLE degrees (diagonal:ANGLE, 45 when left out; 0 is "
     "columns), a line counting two cells high as a terminal's cell is about twice as tall as "
     "it is wide"},
}};

inline const LineModeName& LineModeOf(LineMode mode) {
    return RowOf(kLineModeNames, mode);
}

// "along", ..., "diagonal" or "diagonal:ANGLE" with ANGLE a finite decimal
// number of degrees; nothing otherwise.
std::optional<Lines> LinesByName(std::string_view text);

// Terminal cells a code point takes: two for East Asian Wide and Fullwidth
// and for emoji shown as emoji, none for combining marks, format and
// control characters and the vowel and final jamo that join a Hangul
// syllable, one for anything else.
int CellWidth(char32_t c);

// The colours of a mode other than along, for each character of text:
// code points, or the grapheme clusters that clusters ends (when not
// empty). Line breaks (LF, CR LF) take the colour of the character before
// them. Empty codes write the text bare, as a Middle Fade too long for the
// mode's axis declines.
CharacterColors LineColors(std::u16string_view text, const std::vector<std::size_t>& clusters,
                           const FadeSettings& settings, RandomSource& random);

} // namespace lumorra
