// SPDX-License-Identifier: MIT
#include "markup.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace lumorra::test {

// At the top of each round pos stands where an opening tag must begin, so stray text between tags
// is refused. Empty markup gives an empty list, not a failure.
std::optional<std::vector<Tag>> ParseTags(std::u16string_view markup) {
    constexpr std::u16string_view open = u"<FONT COLOR=#";
    constexpr std::u16string_view close = u"</FONT>";
    std::vector<Tag> tags;
    std::size_t pos = 0;
    while (pos < markup.size()) {
        // Near the end substr returns fewer units, so an opening tag that is cut short also fails
        // here.
        if (markup.substr(pos, open.size()) != open)
            return std::nullopt;
        pos += open.size();
        const std::size_t codeEnd = markup.find(u'>', pos);
        if (codeEnd == std::u16string_view::npos)
            return std::nullopt;
        Tag tag;
        // Units beyond ASCII are refused because the cast to char would change them. Whether the
        // code is hex is left to the caller.
        for (char16_t unit : markup.substr(pos, codeEnd - pos)) {
            if (unit > 0x7F)
                return std::nullopt;
            tag.code += static_cast<char>(unit);
        }
        // The character may itself be '<' or '>', so look for the close
        // tag only after its first unit.
        const std::size_t charEnd = markup.find(close, codeEnd + 2);
        if (charEnd == std::u16string_view::npos)
            return std::nullopt;
        tag.character = markup.substr(codeEnd + 1, charEnd - codeEnd - 1);
        tags.push_back(std::move(tag));
        pos = charEnd + close.size();
    }
    return tags;
}

// On a failed parse the list comes back empty, so a caller that indexes it should check the size
// first.
std::vector<std::string> Codes(std::u16string_view markup) {
    std::vector<std::string> codes;
    const auto tags = ParseTags(markup);
    EXPECT_TRUE(tags.has_value()) << "not markup";
    if (tags) {
        for (const Tag& tag : *tags)
            codes.push_back(tag.code);
    }
    return codes;
}

std::u16string Markup(const std::vector<Tag>& tags) {
    std::u16string out;
    for (const Tag& tag : tags)
        out += u"<FONT COLOR=#" + std::u16string(tag.code.begin(), tag.code.end()) + u">" +
               tag.character + u"</FONT>";
    return out;
}

// Starts over after "z", so the 27th letter is "a" again.
std::u16string Letters(std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    return text;
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            // Six characters and the terminator need seven bytes. A surrogate pair comes out as
            // two escapes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
            out += escape;
        }
    }
    return out;
}

// No leading zeros: 0x00FFFF gives "FFFF", and zero gives "0".
std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

} // namespace lumorra::test
