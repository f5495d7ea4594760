// SPDX-License-Identifier: MIT
// A valid surrogate pair is one character: one tag, counted once in every
// length and position. Lone surrogates stay single characters.
#include "fade.h"
#include "markup.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

using test::Codes;
using test::Letters;
using test::ParseTags;

// Defined ahead of kCases on purpose: the table copies these strings while it is built, and
// globals in one file are initialised in order.
const std::u16string kGrin = u"\U0001F600"; // two units
// The first half of kGrin. Followed directly by kLow it would form the pair and no longer be a
// lone surrogate.
const std::u16string kHigh = u"\xD83D";
const std::u16string kLow = u"\xDE00";

struct SurrogateCase {
    const char* name;
    std::u16string text;
    // The expected split. Joined together, the entries give text again.
    std::vector<std::u16string> characters;
};

// In "high then pair" the first high unit is followed by another high one, so it stays alone and
// the second joins the low unit: three units, two characters.
const SurrogateCase kCases[] = {
    {"pair alone", kGrin, {kGrin}},
    {"pairs only", kGrin + kGrin + kGrin + kGrin, {kGrin, kGrin, kGrin, kGrin}},
    {"pair between letters", u"a" + kGrin + u"b", {u"a", kGrin, u"b"}},
    {"lone high at the end", u"ab" + kHigh, {u"a", u"b", kHigh}},
    {"lone low at the start", kLow + u"ab", {kLow, u"a", u"b"}},
    {"low before high is two", kLow + kHigh, {kLow, kHigh}},
    {"high then pair", kHigh + kGrin, {kHigh, kGrin}},
    {"pair then low", kGrin + kLow + u"a", {kGrin, kLow, u"a"}},
    {"two highs", kHigh + kHigh, {kHigh, kHigh}},
};

TEST(Surrogates, CharacterCountCountsAPairOnce) {
    for (const SurrogateCase& c : kCases)
        EXPECT_EQ(CharacterCount(c.text), c.characters.size()) << c.name;
}

// For each method, a text with pairs is coloured exactly as a text of as
// many plain letters, and each pair sits whole in its own tag.
TEST(Surrogates, EveryMethodWrapsPairsWholeAndCountsThemOnce) {
    for (std::u16string_view method : kMethodNames) {
        for (const SurrogateCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << test::Narrow(method) << ": " << c.name);
            RandomSource random;
            // A second fresh source, so both texts start from the same draw and the sources can be
            // compared at the end.
            RandomSource letterRandom;
            const std::u16string out =
                GenerateFade(c.text, 0xFF0000, 0x00FFFF, method, u"50", random);
            const std::u16string letters = GenerateFade(Letters(c.characters.size()), 0xFF0000,
                                                        0x00FFFF, method, u"50", letterRandom);
            // Output equal to the input means the method declined. Middle Fade does so for a
            // single character, as half of 1 rounds to 0 and leaves no first part. The text with
            // pairs must then come back unchanged too.
            if (letters == Letters(c.characters.size())) {
                EXPECT_EQ(out, c.text) << "declines alike";
                continue;
            }
            const auto tags = ParseTags(out);
            ASSERT_TRUE(tags.has_value());
            std::vector<std::u16string> characters;
            for (const auto& tag : *tags)
                characters.push_back(tag.character);
            EXPECT_EQ(characters, c.characters);
            EXPECT_EQ(Codes(out), Codes(letters));
            // Equal next draws show that a pair took no more random values than a letter.
            EXPECT_EQ(random.Next(), letterRandom.Next());
        }
    }
}

// Original and Middle Fade write the channels in reverse order, so the start 0xFF0000 appears as
// 0000FF, while New Fade writes the packed value as it is. Four pairs at 50 percent split into two
// and two: the third carries the end colour, and the middle value 127.5 rounds to 80 in hex.
TEST(Surrogates, WorkedExamplesHoldWithPairs) {
    RandomSource random;
    const std::u16string three = kGrin + kGrin + kGrin;
    EXPECT_EQ(Codes(GenerateFade(three, 0xFF0000, 0x00FFFF, kOriginalFade, u"", random)),
              (std::vector<std::string>{"0000FF", "5555AA", "AAAA55"}));
    EXPECT_EQ(Codes(GenerateFade(three, 0xFF0000, 0x00FFFF, kNewFade, u"", random)),
              (std::vector<std::string>{"FF0000", "AA5555", "55AAAA"}));
    EXPECT_EQ(Codes(GenerateFade(three + kGrin, 0xFF0000, 0x00FFFF, kMiddleFade, u"50", random)),
              (std::vector<std::string>{"0000FF", "808080", "FFFF00", "808080"}));
}

// A piece of UTF-8 that stops inside a code point holds it back for the
// next piece: the stream's splitter and the tool's check both cut here. The
// lead bytes at the edges of each length say how many bytes to wait for.
TEST(Utf8, WholeCodePointsEndHoldsBackACutSequence) {
    const struct {
        std::string_view bytes;
        std::size_t end;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xC3", 1},                // the lead of two bytes alone
        {"a\xC3\xA9", 3},            // U+00E9 whole
        {"a\xDF", 1},                // the last lead of two bytes
        {"a\xE0\xA0", 1},            // the first lead of three, one short
        {"a\xEF\xBF", 1},            // the last lead of three, one short
        {"a\xEF\xBF\xBD", 4},        // U+FFFD whole
        {"a\xF0\x9F\x98", 1},        // U+1F600 one short
        {"a\xF0\x9F\x98\x80", 5},    // U+1F600 whole
        {"ab\x80", 3},               // a stray continuation waits for nothing
        {"\x80\x80\x80\x80\x80", 5}, // nor do more than a sequence holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeCodePointsEnd(c.bytes), c.end) << c.bytes.size() << " bytes";
}

} // namespace
} // namespace lumorra
