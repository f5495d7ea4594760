// SPDX-License-Identifier: MIT
// Reading generated markup back into its character tags, so tests can talk
// about codes and characters instead of long strings.
#pragma once

#include "fade.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra::test {

struct Tag {
    std::string code;
    std::u16string character;
    friend bool operator==(const Tag&, const Tag&) = default;
};

// The tags of markup made of nothing but character tags; nothing when
// anything else is found or a tag is cut short.
std::optional<std::vector<Tag>> ParseTags(std::u16string_view markup);

// The codes of markup that must parse; fails the current test otherwise.
std::vector<std::string> Codes(std::u16string_view markup);

// Markup for the given tags, built the way a reader of the format would.
std::u16string Markup(const std::vector<Tag>& tags);

// A text of count plain ASCII letters.
std::u16string Letters(std::size_t count);

// ASCII text for failure messages; other units as \uXXXX.
std::string Narrow(std::u16string_view text);

// Upper hex text of a number, for expected codes.
std::string Hex(std::uint32_t value);

} // namespace lumorra::test
