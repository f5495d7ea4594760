// SPDX-License-Identifier: MIT
// The page of markup that the fade has just written, known without parsing
// it: the Preview follows Generate at the speed of Generate.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fade.h"
#include "formats/run.h"

namespace lumorra {

// What the markup reader gives for the classic markup of text with these
// colours (every character in a FONT element of its own, no options): the
// text with its white space collapsed, each character in the colour a
// browser gives its code. Nothing where the parser would treat the text
// specially (controls, lone surrogates) or the fade wrote the text bare;
// the caller then reads the markup itself.
std::optional<std::vector<PreviewRun>> ReadGeneratedFont(std::u16string_view text,
                                                         const CharacterColors& colors);

} // namespace lumorra
