// SPDX-License-Identifier: MIT
// What the tool can do with its settings. Each mode is one entry in a
// table: its switch, its help line and the function that makes its output.
#pragma once

#include "choices.h"

#include <span>
#include <string>
#include <string_view>

namespace lumorra {
class RandomSource;
}

namespace cli {

struct Settings;
enum class ColorChoice;

struct Mode {
    // The switch that selects the mode; nullptr for the default mode.
    const char* option;
    const char* description;
    // Whether the mode reads text from FILE or standard input.
    bool readsText;
    // Whether the mode reads --format (to write it, or to read it).
    bool takesFormat;
    // Whether the mode writes generated text, to which --merge,
    // --plain-spaces and --stats apply.
    bool generates;
    // Whether the mode writes terminal colour, to which --color applies.
    bool writesColour;
    // Whether the mode mixes colours, to which --blend and the stops apply:
    // a sample does too, the preview only reads.
    bool mixes;
    // The UTF-8 to write to standard output. text is empty unless
    // readsText. Sets tags to the number of tags written, for --stats. The
    // tool writes a generating mode in pieces instead (streaming.h); this
    // is the same output made whole.
    std::string (*run)(const Settings& settings, std::u16string_view text,
                       lumorra::RandomSource& random, std::size_t& tags);
    // Where the help lists its switch.
    lumorra::Section section = lumorra::Section::kOther;
};

std::span<const Mode> modes();

// How many colours the terminal output of --preview may use.
enum class ColourDepth { kNone, k256, kTrueColour };

// The depth --color and the environment (NO_COLOR, COLORTERM, whether
// standard output is a terminal) allow.
ColourDepth colourDepth(ColorChoice choice);

// 24-bit terminal colour brought down to the depth: the nearest of xterm's
// 256 colours, or the text alone.
// With a palette other than kTrue, xterm's colour nearest in OKLab as the
// ansi format writes it (--colors) instead.
std::string toColourDepth(std::string rendered, ColourDepth depth,
                          lumorra::Palette palette = lumorra::Palette::kTrue);

// The xterm colour index (16 to 255) nearest to a 24-bit colour.
int nearest256(int red, int green, int blue);

// The note on standard error that tells a script the text went out bare.
std::string declinedMessage(const Settings& settings);

const Mode& defaultMode();

} // namespace cli
