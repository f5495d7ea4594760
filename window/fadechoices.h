// SPDX-License-Identifier: MIT
// What the Options menu has chosen: the output format, how it is written
// and how the fade mixes. Every run starts from the classic choices; the
// window turns them and its controls into the fade's settings, which alone
// decide what is classic.
#pragma once

#include "fadesettings.h"

#include <optional>
#include <vector>

struct FadeChoices {
    // The format, the blend, the switches and the styles; the controls give
    // the method and the colours.
    lumorra::FadeSettings options;
    // The Original Fade's stops between the start and end colours, as the
    // Colour Stops dialog holds them; empty for a plain two-colour fade.
    std::vector<lumorra::ColorStop> innerStops;
    // Options > Animation: the motion the Preview plays the fade's frames
    // by; none for the still fade. The output box always holds the still fade.
    std::optional<lumorra::Motion> motion;
};
