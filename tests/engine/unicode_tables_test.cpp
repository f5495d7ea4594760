// SPDX-License-Identifier: MIT
// The engine's character tables, written at build time, answer as ICU does
// for every code point.
#include "linemodes.h"
#include "text/unicode_reference.h"
#include "text/whitespace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using lumorra::reference::CellWidth;

// The code points, all of them and a few past the last, where the engine's
// answer differs from ICU's; at most a handful listed.
std::string Mismatches(const std::function<bool(char32_t)>& same) {
    std::string listed;
    int count = 0;
    for (char32_t c = 0; c <= 0x110001; ++c) {
        if (same(c))
            continue;
        if (++count <= 8)
            listed += " U+" + std::to_string(static_cast<unsigned>(c));
    }
    for (const char32_t c : {char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}})
        if (!same(c))
            listed += " past the last " + std::to_string(static_cast<unsigned>(c));
    return count == 0 ? listed : std::to_string(count) + " differ:" + listed;
}

TEST(UnicodeTables, WhiteSpaceIsIcusForEveryCodePoint) {
    EXPECT_EQ(Mismatches([](char32_t c) {
                  return lumorra::IsWhiteSpace(c) == lumorra::reference::IsWhiteSpace(c);
              }),
              "");
}

TEST(UnicodeTables, CellWidthIsIcusForEveryCodePoint) {
    EXPECT_EQ(Mismatches([](char32_t c) { return lumorra::CellWidth(c) == CellWidth(c); }), "");
}

TEST(UnicodeTables, WhiteSpaceOfOneCharacterInUtf16) {
    struct Case {
        std::u16string character;
        bool space;
    };
    const Case cases[] = {
        {u"", false},           {u" ", true},
        {u"\t", true},          {u"x", false},
        {u"\u00A0", true},      {u"\u3000", true},
        {u"\u200B", false},     {std::u16string(1, char16_t(0xD800)), false},
        {u"\U0001F600", false}, {std::u16string{char16_t(0xDBFF), char16_t(0x2000)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lumorra::IsWhiteSpace(c.character), c.space)
            << static_cast<unsigned>(c.character.empty() ? 0 : c.character[0]);
}

} // namespace
