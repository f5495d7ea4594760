// SPDX-License-Identifier: MIT
// The page of markup that the fade has just written, known without parsing
// it: the Preview follows Generate at the speed of Generate.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fade.h"
#include "formats/format.h"
#include "formats/run.h"

namespace lumorra {

// What the markup reader gives for the classic markup of text with these
// colours (every character in a FONT element of its own, no options): the
// text with its white space collapsed, each character in the colour a
// browser gives its code. Nothing where the parser would treat the text
// specially (controls, lone surrogates, noncharacters) or the fade wrote the
// text bare; the caller then reads the markup itself.
std::optional<std::vector<PreviewRun>> ReadGeneratedFont(std::u16string_view text,
                                                         const CharacterColors& colors);

// What ReadFormat gives for text written by WriteFormat in any format with
// these colours, options and character ends: each character in the colour
// a browser gives its code and in the options' styles, white space
// collapsed for HTML. Nothing where the reader would make more of the text
// than the writer meant (as above; an escape character for ansi), where
// white space goes out bare (its colour then depends on the format), or
// the fade wrote the text bare.
std::optional<std::vector<PreviewRun>> ReadGenerated(std::u16string_view text,
                                                     const CharacterColors& colors, Format format,
                                                     WriteOptions options, CharacterEnds ends = {});

} // namespace lumorra
