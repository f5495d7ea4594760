// SPDX-License-Identifier: MIT
// The tool's colour notation and UTF-8 check, taken on their own where a
// process run cannot reach every case.
#include "textio.h"
#include "webcolor.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Calls parseColor, formatColor and firstBadByte directly, with no process started, so many small
// inputs can be tried from tables. The two colour functions work on a packed number with red in
// the lowest byte and blue in the highest: "#123456" becomes 0x563412. The UTF-8 check returns a
// byte offset, or -1 if there is nothing to refuse.
TEST(WebColor, ParsesRedFirstIntoThePackedForm) {
    const struct {
        const char* text;
        // Without a value the text is refused. That is not the same as 0, which is black.
        std::optional<lumorra::ColorValue> color;
    } cases[] = {
        {"#0000FF", 0xFF0000},
        {"#FFFF00", 0x00FFFF},
        {"#123456", 0x563412},
        {"#abcdef", 0xEFCDAB},
        {"#000000", 0},
        {"#FFFFFF", 0xFFFFFF},
        {"#12345", {}},
        {"123456", 0x563412},
        {"#1aF", 0xFFAA11},
        {"1af", {}},
        {"#1a", {}},
        {"red", 0x0000FF},
        {"RebeccaPurple", 0x993366},
        {"LIGHTGOLDENRODYELLOW", 0xD2FAFA},
        {"transparent", {}},
        {"reds", {}},
        {"#12345g", {}},
        {"#1234567", {}},
        {"", {}},
        {"# 12345", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::parseColor(c.text), c.color) << c.text;
}

TEST(WebColor, FormatsWhatASwatchShows) {
    // The second to last colour, 0x1298D0C, loses its leading 1. From the remaining 298D0C, the
    // low byte 0C is red, 8D green and 29 blue, which gives #0C8D29. Small values are filled up
    // with zeros to six digits.
    const struct {
        lumorra::ColorValue color;
        const char* text;
    } cases[] = {
        {0xFF0000, "#0000FF"},  {0x00FFFF, "#FFFF00"},  {0, "#000000"},
        {0x000001, "#010000"},  {0x1298D0C, "#0C8D29"}, // above 0xFFFFFF: the low 24 bits
        {0x1000000, "#000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::formatColor(c.color), c.text) << std::hex << c.color;
}

TEST(Utf8Check, FirstBadByte) {
    // A byte order mark and a real U+FFFD are valid. The literal with E4 B8 is split before the b
    // because b is a hex digit, which the escape would otherwise take in.
    const struct {
        QByteArray bytes;
        qsizetype offset;
    } cases[] = {
        {"", -1},
        {"plain", -1},
        {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", -1},
        {"\xEF\xBB\xBF", -1},
        {"\xEF\xBF\xBD", -1},
        {"\xF0\x9F\x98\x80\xFF", 4},
        {"\xE4\xB8", 0},
        {"\xE4\xB8\xAD\xE4", 3},
        {"a\xE4\xB8"
         "b",
         1},
        {"\xC0\xAF", 0},
        {"\xE0\x80\xAF", 0},
        {"\xED\xBF\xBF", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::firstBadByte(c.bytes.toStdString()), c.offset)
            << c.bytes.toHex().toStdString();
}

} // namespace
