// What every reader makes of its format: the visible text in runs of one
// colour each.
#pragma once

#include "formats/styles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumorra {

// A stretch of visible text in one colour, packed 0xRRGGBB (red in the high
// byte, as web colours are written; not a ColorValue).
struct PreviewRun {
    std::u16string text;
    std::uint32_t rgb = 0;
    Styles styles;
    friend bool operator==(const PreviewRun&, const PreviewRun&) = default;
};

// The colour of text that nothing colours: a page's default text colour.
inline constexpr std::uint32_t kDefaultRgb = 0x000000;

// Not a colour: for readers asked to mark such text for a terminal, which
// then shows it in its own default colour.
inline constexpr std::uint32_t kTerminalDefault = 0x1000000;

// Adds text in a colour and styles to runs, joining it to the last run when
// that has the same.
void AppendRun(std::vector<PreviewRun>& runs, std::u16string_view text, std::uint32_t rgb,
               Styles styles = {});

} // namespace lumorra
