// The colours MiniMessage's <gradient>, <rainbow> and <transition> give each
// character, against the chat library's documented examples. The expected
// colours were computed apart from the reader, by a model of the library's
// own steps (float channels, Math.round, truncated HSV channels; tag
// arguments as documented), and the simplest worked out by hand.
#include "formats/minimessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumorra {
namespace {

// The colour of each code point the reader shows.
std::vector<std::uint32_t> Colours(const std::vector<PreviewRun>& runs) {
    std::vector<std::uint32_t> colours;
    for (const PreviewRun& run : runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            if (!(i > 0 && run.text[i] >= 0xDC00 && run.text[i] <= 0xDFFF))
                colours.push_back(run.rgb);
        }
    }
    return colours;
}

std::vector<std::uint32_t> Repeat(std::uint32_t rgb, std::size_t n) {
    return std::vector<std::uint32_t>(n, rgb);
}

std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> a,
                                     const std::vector<std::uint32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr std::uint32_t kYellow = 0xFFFF55;
const std::u16string kBars = u"||||||||||||||||||||||||"; // 24, as in the examples

TEST(MiniMessageGradients, TheDocumentedExamples) {
    const std::vector<std::uint32_t> woo = Repeat(kYellow, 5); // "Woo: "
    const struct {
        std::u16string text;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        // Gradient: no colours is white to black.
        {u"<yellow>Woo: <gradient>" + kBars + u"</gradient>!",
         woo + std::vector<std::uint32_t>{0xFFFFFF, 0xF4F4F4, 0xE9E9E9, 0xDEDEDE, 0xD3D3D3,
                                          0xC8C8C8, 0xBCBCBC, 0xB1B1B1, 0xA6A6A6, 0x9B9B9B,
                                          0x909090, 0x858585, 0x7A7A7A, 0x6F6F6F, 0x646464,
                                          0x595959, 0x4E4E4E, 0x434343, 0x373737, 0x2C2C2C,
                                          0x212121, 0x161616, 0x0B0B0B, 0x000000} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <gradient:#5e4fa2:#f79459>" + kBars + u"</gradient>!",
         woo + std::vector<std::uint32_t>{0x5E4FA2, 0x65529F, 0x6B559C, 0x725898, 0x795B95,
                                          0x7F5E92, 0x86618F, 0x8D648C, 0x936789, 0x9A6A85,
                                          0xA16D82, 0xA7707F, 0xAE737C, 0xB47679, 0xBB7976,
                                          0xC27C72, 0xC87F6F, 0xCF826C, 0xD68569, 0xDC8866,
                                          0xE38B63, 0xEA8E5F, 0xF0915C, 0xF79459} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <gradient:#5e4fa2:#f79459:red>" + kBars + u"</gradient>!",
         woo + std::vector<std::uint32_t>{0x5E4FA2, 0x6B559C, 0x795B95, 0x86618F, 0x936789,
                                          0xA16D82, 0xAE737C, 0xBB7976, 0xC87F6F, 0xD68569,
                                          0xE38B63, 0xF0915C, 0xF79159, 0xF88C58, 0xF98658,
                                          0xF98158, 0xFA7B57, 0xFB7657, 0xFC7057, 0xFC6B56,
                                          0xFD6556, 0xFE6056, 0xFE5A55, 0xFF5555} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <gradient:green:blue>" + kBars + u"</gradient>!",
         woo + std::vector<std::uint32_t>{0x55FF55, 0x55F85C, 0x55F064, 0x55E96B, 0x55E173,
                                          0x55DA7A, 0x55D381, 0x55CB89, 0x55C490, 0x55BC98,
                                          0x55B59F, 0x55AEA6, 0x55A6AE, 0x559FB5, 0x5598BC,
                                          0x5590C4, 0x5589CB, 0x5581D3, 0x557ADA, 0x5573E1,
                                          0x556BE9, 0x5564F0, 0x555CF8, 0x5555FF} +
             Repeat(kYellow, 1)},
        // Rainbow: plain, reversed, phase 2 (a fifth of the circle on), both.
        {u"<yellow>Woo: <rainbow>" + kBars + u"</rainbow>!",
         woo + std::vector<std::uint32_t>{0xFF0000, 0xFF3F00, 0xFF7F00, 0xFFBF00, 0xFFFF00,
                                          0xBFFF00, 0x7FFF00, 0x3FFF00, 0x00FF00, 0x00FF3F,
                                          0x00FF7F, 0x00FFBF, 0x00FFFF, 0x00BFFF, 0x007FFF,
                                          0x003FFF, 0x0000FF, 0x3F00FF, 0x7F00FF, 0xBF00FF,
                                          0xFF00FF, 0xFF00BF, 0xFF007F, 0xFF003F} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <rainbow:!>" + kBars + u"</rainbow>!",
         woo + std::vector<std::uint32_t>{0xFF003F, 0xFF007F, 0xFF00BF, 0xFF00FF, 0xBF00FF,
                                          0x7F00FF, 0x3F00FF, 0x0000FF, 0x003FFF, 0x007FFF,
                                          0x00BFFF, 0x00FFFF, 0x00FFBF, 0x00FF7F, 0x00FF3F,
                                          0x00FF00, 0x3FFF00, 0x7FFF00, 0xBFFF00, 0xFFFF00,
                                          0xFFBF00, 0xFF7F00, 0xFF3F00, 0xFF0000} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <rainbow:2>" + kBars + u"</rainbow>!",
         woo + std::vector<std::uint32_t>{0xCBFF00, 0x8CFF00, 0x4CFF00, 0x0CFF00, 0x00FF33,
                                          0x00FF72, 0x00FFB2, 0x00FFF2, 0x00CBFF, 0x008CFF,
                                          0x004CFF, 0x000CFF, 0x3200FF, 0x7200FF, 0xB200FF,
                                          0xF200FF, 0xFF00CC, 0xFF008C, 0xFF004C, 0xFF000C,
                                          0xFF3200, 0xFF7200, 0xFFB200, 0xFFF200} +
             Repeat(kYellow, 1)},
        {u"<yellow>Woo: <rainbow:!2>" + kBars + u"</rainbow>!",
         woo + std::vector<std::uint32_t>{0xFFF200, 0xFFB200, 0xFF7200, 0xFF3200, 0xFF000C,
                                          0xFF004C, 0xFF008C, 0xFF00CC, 0xF200FF, 0xB200FF,
                                          0x7200FF, 0x3200FF, 0x000CFF, 0x004CFF, 0x008CFF,
                                          0x00CBFF, 0x00FFF2, 0x00FFB2, 0x00FF72, 0x00FF33,
                                          0x0CFF00, 0x4CFF00, 0x8CFF00, 0xCBFF00} +
             Repeat(kYellow, 1)},
        // Transition: one colour for all, which the phase picks.
        {u"<transition:#00ff00:#ff0000:0>|||||||||</transition>", Repeat(0x00FF00, 9)},
        {u"<transition:white:black:red:0.5>Hello world 0.5</transition>", Repeat(0x000000, 15)},
    };
    for (const auto& c : cases) {
        std::size_t tags = 0;
        EXPECT_EQ(Colours(ReadMiniMessage(c.text, 0, &tags)), c.colours)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_GE(tags, 1U);
    }
}

TEST(MiniMessageGradients, PhasesNestingAndCounting) {
    constexpr std::uint32_t kRed = 0xFF5555, kBlue = 0x5555FF, kGreen = 0x55FF55;
    const struct {
        const char* label;
        std::u16string text;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        // By hand: five places, a quarter of the way each; 191.25 rounds
        // to 191 (bf), 63.75 to 64 (40), 127.5 up to 128 (80).
        {"two hex colours",
         u"<gradient:#ff0000:#0000ff>Hello</gradient>",
         {0xFF0000, 0xBF0040, 0x800080, 0x4000BF, 0x0000FF}},
        // A phase shifts the gradient, wrapping round to the first colour.
        {"phase 0.5", u"<gradient:red:blue:0.5>abcd", {0xAA55AA, 0x7155E3, 0x7155E3, 0xAA55AA}},
        {"negative phase: the colours reversed",
         u"<gradient:red:blue:-0.5>abcd",
         {0xAA55AA, 0xE35571, 0xE35571, 0xAA55AA}},
        {"three colours and a phase",
         u"<gradient:red:gold:blue:0.25>abcdefg",
         {0xFF802B, 0xFF9C0E, 0xE39C2A, 0xAA8080, 0x7163D5, 0x7155E3, 0xAA55AA}},
        {"one character takes the first colour", u"<gradient:red:blue>a", {kRed}},
        {"rainbow reversed with phase 3",
         u"<rainbow:!3>abcdefg",
         {0xFFF000, 0xFF1500, 0xFF00C4, 0x5E00FF, 0x007BFF, 0x00FFA7, 0x32FF00}},
        {"transition at 0.3", u"<transition:red:blue:0.3>ab", Repeat(0xCC5588, 2)},
        {"transition at -0.3 loops back", u"<transition:red:blue:-0.3>a", {0xCC5588}},
        {"transition of three at -0.75", u"<transition:white:black:red:-0.75>a", {0x802B2B}},
        // A colour inside keeps its own, and still takes its places; so do
        // styles and an inner gradient, which spreads over its own text.
        {"a colour inside",
         u"<gradient:red:blue>a<green>b</green>c<b>d</b>e</gradient>",
         {kRed, kGreen, 0xAA55AA, 0x8055D5, kBlue}},
        {"a gradient inside",
         u"<gradient:red:blue>a<gradient>bc</gradient>de</gradient>",
         {kRed, 0xFFFFFF, 0x000000, 0x8055D5, kBlue}},
        // Code points count, white space too, an escaped "<" is one, a
        // key's name one (shown as nothing here), decorations none.
        {"what counts",
         u"<gradient:red:blue>\U0001F600 \\<<key:key.jump><b>x</b></gradient>",
         {kRed, 0xD55580, 0xAA55AA, kBlue}},
        // A closing tag closes what opened inside it; after it, the colour
        // outside (or none) again.
        {"closing ends the colours inside",
         u"<green>a<gradient:red:blue>b<yellow>c</gradient>d",
         {kGreen, kRed, kYellow, kGreen}},
        {"reset ends a gradient", u"<gradient:red:blue>ab<reset>c", {kRed, kBlue, 0}},
        {"a line break is a place", u"<gradient:red:blue>a<br>b", {kRed, 0xAA55AA, kBlue}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Colours(ReadMiniMessage(c.text)), c.colours) << c.label;
}

// What the library refuses stays text, as it shows it.
TEST(MiniMessageGradients, RefusedTagsAreText) {
    for (const std::u16string text :
         {u"<gradient:red>a", u"<gradient:red:blue:2>a", u"<gradient:red:nocolour>a",
          u"<transition:red>a", u"<rainbow:x>a", u"<rainbow:-2>a"}) {
        std::size_t tags = 0;
        const std::vector<PreviewRun> runs = ReadMiniMessage(text, 0, &tags);
        ASSERT_EQ(runs.size(), 1U);
        EXPECT_EQ(runs[0].text, text);
        EXPECT_EQ(tags, 0U);
    }
}

} // namespace
} // namespace lumorra
