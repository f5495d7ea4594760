// The markup reader's blocks, from the table that browser-check.sh also
// shows to Chromium, and CSS colours in style attributes.
#include "preview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using lumorra::PreviewRun;
using lumorra::ReadMarkup;

std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string VisibleText(const std::vector<PreviewRun>& runs) {
    std::string text;
    for (const PreviewRun& run : runs)
        for (const char16_t unit : run.text)
            text += unit == u'\n' ? '/' : static_cast<char>(unit);
    return text;
}

TEST(BlockTags, EachStartsAndEndsALine) {
    std::ifstream table(LUMORRA_BLOCK_TAGS);
    ASSERT_TRUE(table) << LUMORRA_BLOCK_TAGS;
    std::size_t cases = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        const std::string markup = line.substr(first + 1, second - first - 1);
        EXPECT_EQ(VisibleText(ReadMarkup(Ascii(markup))), line.substr(second + 1))
            << line.substr(0, first);
        ++cases;
    }
    EXPECT_EQ(cases, 42U) << "every block tag of the reader has its row";
}

TEST(StyleColours, ACssColourOutweighsTheTagAndTheParent) {
    constexpr std::uint32_t kRed = 0xFF0000;
    constexpr std::uint32_t kLime = 0x00FF00;
    const struct {
        const char* label;
        std::u16string markup;
        std::vector<PreviewRun> runs;
    } cases[] = {
        {"span in a font",
         u"<font color=red>a<span style=\"color:#00FF00\">b</span></font>",
         {{u"a", kRed}, {u"b", kLime}}},
        {"short code, spaces, upper case",
         u"<span style=' COLOR : #0f0 '>b</span>",
         {{u"b", kLime}}},
        {"style over the font's own colour",
         u"<font color=red style=\"color:lime\">b</font>",
         {{u"b", kLime}}},
        {"style over a link's blue",
         u"<a href=x style=\"color:rgb(0, 255, 0)\">b</a>",
         {{u"b", kLime, {.underline = true}}}},
        {"last usable declaration wins",
         u"<span style=\"color:#00FF00; color: nonsense; background:red\">b</span>",
         {{u"b", kLime}}},
        {"important", u"<span style=\"color: #00ff00 !important\">b</span>", {{u"b", kLime}}},
        {"percentages", u"<span style=\"color:rgb(0%,100%,0%)\">b</span>", {{u"b", kLime}}},
        {"numbers as CSS spells them, and a dot with no digit after it",
         u"<font color=red><span style=\"color:rgb(+0,2.55e2,.0)\">b</span>"
         u"<span style=\"color:rgb(0,255.,0)\">c</span></font>",
         {{u"b", kLime}, {u"c", kRed}}},
        {"inherit keeps the parent's",
         u"<font color=red><span style=\"color:inherit\">b</span></font>",
         {{u"b", kRed}}},
        {"no colour declaration",
         u"<font color=red><span style=\"x:y\">b</span></font>",
         {{u"b", kRed}}},
        {"seven digits are no CSS colour",
         u"<font color=red><span style=\"color:#1298D0C\">b</span></font>",
         {{u"b", kRed}}},
        {"background-color is not color",
         u"<font color=red><span style=\"background-color:lime\">b</span></font>",
         {{u"b", kRed}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMarkup(c.markup), c.runs) << c.label;
}

} // namespace
