// SPDX-License-Identifier: MIT
// Properties that hold for any text, colours and method: one tag per
// character, the text comes back when the tags are taken away, and every
// code has the form of its method.
#include "fade.h"
#include "markup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace lumorra {
namespace {

using test::ParseTags;

// Characters chosen to trip a careless writer: markup's own characters,
// line breaks, wide characters, pairs and lone surrogates.
const std::u16string kPieces[] = {
    u"a",      u"Z",      u" ",          u"\t",         u"\r",
    u"\n",     u"<",      u">",          u"&",          u"\"",
    u"'",      u"/",      u"#",          u"\u00E9",     u"\u4E2D",
    u"\uFEFF", u"\uFFFD", u"\U0001F600", u"\U00010348", u"\xD800",
    u"\xDBFF", u"\xDC00", u"\xDFFF",     u"</FONT>",    u"<FONT COLOR=#000000>"};

std::u16string RandomText(std::mt19937& engine) {
    std::uniform_int_distribution<std::size_t> length(1, 80);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::u16string text;
    for (std::size_t n = length(engine); n > 0; --n)
        text += kPieces[piece(engine)];
    return text;
}

bool IsUpperHex(const std::string& code) {
    return code.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Digits a code of each method may have, and whether a leading zero is
// allowed (the six-digit codes are filled, the packed ones are not).
struct CodeForm {
    std::size_t minDigits;
    std::size_t maxDigits;
    bool filled;
};

CodeForm FormOf(std::u16string_view method) {
    if (method == kNewFade)
        return {1, 6, false};
    if (method == kRandomColors)
        return {1, 7, false};
    return {6, 6, true};
}

bool MiddleFadeDeclines(std::size_t characters, int percent) {
    const double head = std::nearbyint(percent * static_cast<double>(characters) / 100);
    return head < 1 || static_cast<double>(characters) - head < 1;
}

TEST(Properties, OneWellFormedTagPerCharacter) {
    std::mt19937 engine(20240601);
    std::uniform_int_distribution<ColorValue> color(0, kMaxColor);
    std::uniform_int_distribution<int> percent(1, 99);
    RandomSource random;
    for (int round = 0; round < 1500; ++round) {
        const std::u16string text = RandomText(engine);
        const ColorValue start = color(engine);
        const ColorValue end = color(engine);
        const int p = percent(engine);
        const std::string digits = std::to_string(p);
        const std::u16string percentText(digits.begin(), digits.end());
        const std::size_t characters = CharacterCount(text);
        for (std::u16string_view method : kMethodNames) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", " << test::Narrow(method) << ", p " << p);
            const std::u16string out = GenerateFade(text, start, end, method, percentText, random);
            if (method == kMiddleFade && MiddleFadeDeclines(characters, p)) {
                ASSERT_EQ(out, text);
                continue;
            }
            const auto tags = ParseTags(out);
            ASSERT_TRUE(tags.has_value());
            ASSERT_EQ(tags->size(), characters);
            std::u16string back;
            const CodeForm form = FormOf(method);
            for (const auto& tag : *tags) {
                ASSERT_EQ(CharacterCount(tag.character), 1u);
                back += tag.character;
                ASSERT_TRUE(IsUpperHex(tag.code)) << tag.code;
                ASSERT_GE(tag.code.size(), form.minDigits) << tag.code;
                ASSERT_LE(tag.code.size(), form.maxDigits) << tag.code;
                if (!form.filled && tag.code.size() > 1) {
                    ASSERT_NE(tag.code.front(), '0') << tag.code;
                }
            }
            ASSERT_EQ(back, text);
        }
    }
}

} // namespace
} // namespace lumorra
