// The HTML reader behind the font and span formats and the Preview.
#pragma once

#include "formats/run.h"

#include <string_view>
#include <vector>

namespace lumorra {

// The visible text of a markup text as a browser lays it out in one page:
// white space collapsed, entities decoded, hidden elements left out, line
// breaks as '\n'. Text takes the colour of the nearest enclosing element
// that sets one: a CSS color in a style attribute, else FONT's usable COLOR
// (links blue, the rest black). Text is bold, italic, underlined or struck
// through as a browser's computed style has it (B, STRONG, I, EM, U, INS,
// S, STRIKE, DEL, links, and font-weight, font-style and text-decoration in
// a style attribute). Adjacent runs never share a colour and styles. Any text
// is accepted; lone surrogates read as U+FFFD. colorTags, when given, gets
// the number of shown elements that set a colour of their own.
std::vector<PreviewRun> ReadMarkup(std::u16string_view markup,
                                   std::uint32_t defaultRgb = kDefaultRgb,
                                   std::size_t* colorTags = nullptr);

} // namespace lumorra
