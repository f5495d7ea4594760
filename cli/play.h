// SPDX-License-Identifier: MIT
// --play: the frames of an animation shown in the terminal, one after the
// other in the same place, until Ctrl+C.
#pragma once

namespace lumorra {
class RandomSource;
}

namespace cli {

struct Settings;

// Reads the text and plays its ANSI frames at the settings' interval until
// SIGINT or SIGTERM, then leaves the cursor below the text with the
// terminal's colours and cursor back. Not on a terminal the frames are
// written once, each ending in a newline; with NO_COLOR set the text is
// written once without colour.
void play(const Settings& settings, lumorra::RandomSource& random);

} // namespace cli
