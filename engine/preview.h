// SPDX-License-Identifier: MIT
// Reading markup back the way a web page shows it: runs of visible text, each
// in the colour a browser gives it. Plain C++ like the fade engine, but kept
// in a library of its own because it needs an HTML parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

// A stretch of visible text in one colour, packed 0xRRGGBB (red in the high
// byte, as web colours are written; not a ColorValue).
struct PreviewRun {
    std::u16string text;
    std::uint32_t rgb = 0;
    friend bool operator==(const PreviewRun&, const PreviewRun&) = default;
};

// The colour of a legacy colour attribute such as FONT COLOR, by the HTML
// standard's rules for parsing a legacy colour value, which is what browsers
// do. Nothing for an empty value or "transparent". The value is UTF-8.
std::optional<std::uint32_t> ParseLegacyColor(std::string_view value);

// The visible text of a markup text as a browser lays it out in one page:
// white space collapsed, entities decoded, hidden elements left out, line
// breaks as '\n'. Text takes the colour of the nearest enclosing FONT element
// with a usable COLOR (links blue, the rest black). Adjacent runs never share
// a colour. Any text is accepted; lone surrogates read as U+FFFD.
std::vector<PreviewRun> ReadMarkup(std::u16string_view markup);

// The runs for a terminal: a 24-bit colour escape before each run, the text
// in UTF-8, then a reset and a newline.
std::string RenderAnsi(const std::vector<PreviewRun>& runs);

} // namespace lumorra
