// SPDX-License-Identifier: MIT
// Tables the readers follow, each checked entry by entry against a copy of
// the published table kept here, never against the engine's own: the game's
// sixteen colours, xterm's 256 colours, the CSS colour names and the CSS font
// weights.
#include "color/css.h"
#include "color/legacy.h"
#include "color/named.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "markup/reader.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumorra {
namespace {

using Runs = std::vector<PreviewRun>;

// No entry of any table below: text a reader leaves uncoloured shows it.
constexpr std::uint32_t kUncoloured = 0x123456;

Runs Read(std::string_view format, const std::u16string& text) {
    const auto found = FormatByName(format);
    EXPECT_TRUE(found) << format;
    return ReadFormat(found.value_or(Format::kFont), text, kUncoloured);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

// The game's colour codes, the names that text components and MiniMessage
// give them, and their text colours: the Minecraft Wiki, "Formatting codes",
// section "Color codes" (https://minecraft.wiki/w/Formatting_codes), the
// Java Edition foreground colours.
struct GameColour {
    char code;
    const char* name;
    std::uint32_t rgb;
};
constexpr GameColour kGameColours[] = {
    {'0', "black", 0x000000},     {'1', "dark_blue", 0x0000AA},    {'2', "dark_green", 0x00AA00},
    {'3', "dark_aqua", 0x00AAAA}, {'4', "dark_red", 0xAA0000},     {'5', "dark_purple", 0xAA00AA},
    {'6', "gold", 0xFFAA00},      {'7', "gray", 0xAAAAAA},         {'8', "dark_gray", 0x555555},
    {'9', "blue", 0x5555FF},      {'a', "green", 0x55FF55},        {'b', "aqua", 0x55FFFF},
    {'c', "red", 0xFF5555},       {'d', "light_purple", 0xFF55FF}, {'e', "yellow", 0xFFFF55},
    {'f', "white", 0xFFFFFF},
};

// Every code after "§" (the game) and "&" (plugins' legacy and ampersand
// formats), in either case; every name as a MiniMessage tag, in each of its
// colour tag's spellings (docs.advntr.dev/minimessage/format.html, "Color"),
// and as a text component's "color".
TEST(DocumentedTables, GameColourCodesAndNames) {
    for (const GameColour& colour : kGameColours) {
        const std::string name = colour.name;
        SCOPED_TRACE(std::string(1, colour.code) + " " + name);
        const Runs shown = {{u"x", colour.rgb}};
        for (const char code : {colour.code, Upper(std::string(1, colour.code))[0]}) {
            const std::u16string after = ToUtf16(std::string(1, code)) + u"x";
            EXPECT_EQ(Read("section", u"\u00A7" + after), shown) << code;
            EXPECT_EQ(Read("legacy", u"&" + after), shown) << code;
            EXPECT_EQ(Read("ampersand", u"&" + after), shown) << code;
        }
        for (const std::string& tag :
             {name, Upper(name), "color:" + name, "colour:" + name, "c:" + name})
            EXPECT_EQ(Read("minimessage", ToUtf16("<" + tag + ">x")), shown) << tag;
        EXPECT_EQ(Read("json", ToUtf16(R"({"text":"x","color":")" + name + R"("})")), shown);
    }
    // MiniMessage's other spelling of the two greys (its ColorTagResolver's
    // aliases); text components know only the names above.
    EXPECT_EQ(Read("minimessage", u"<grey>x<dark_grey>y"),
              (Runs{{u"x", 0xAAAAAA}, {u"y", 0x555555}}));
    EXPECT_EQ(Read("json", u"{\"text\":\"x\",\"color\":\"grey\"}"), (Runs{{u"x", kUncoloured}}));
}

// xterm's 256 colours. 0 to 15 are its default resources color0 to color15
// (XTerm-col.ad): black, red3, green3, yellow3, blue2, magenta3, cyan3,
// gray90, gray50, red, green, yellow, rgb:5c/5c/ff, magenta, cyan, white,
// valued by X11's rgb.txt. 16 to 231 and 232 to 255 as 256colres.pl makes
// them: the cube's levels "r ? r * 40 + 55 : 0" and the greys "n * 10 + 8".
// Each is 38;5;N, and the first sixteen are also 30 to 37 and 90 to 97.
TEST(DocumentedTables, XtermPalette) {
    constexpr std::uint32_t kSixteen[] = {
        0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
        0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    constexpr std::uint32_t kLevels[] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
    std::vector<std::uint32_t> palette(std::begin(kSixteen), std::end(kSixteen));
    for (const std::uint32_t red : kLevels)
        for (const std::uint32_t green : kLevels)
            for (const std::uint32_t blue : kLevels)
                palette.push_back(red << 16 | green << 8 | blue);
    for (std::uint32_t grey = 0x08; grey <= 0xEE; grey += 10)
        palette.push_back(grey * 0x010101);
    ASSERT_EQ(palette.size(), 256U);
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const Runs shown = {{u"x", palette[index]}};
        EXPECT_EQ(Read("ansi", ToUtf16("\x1b[38;5;" + std::to_string(index) + "mx")), shown)
            << index;
        if (index < 16) {
            const std::size_t sgr = index < 8 ? 30 + index : 90 + index - 8;
            EXPECT_EQ(Read("ansi", ToUtf16("\x1b[" + std::to_string(sgr) + "mx")), shown) << sgr;
        }
    }
}

// CSS Color Module Level 4, section 6.1 "Named Colors"
// (https://www.w3.org/TR/css-color-4/#named-colors): all 148 names.
struct CssName {
    const char* name;
    const char* hex;
};
constexpr CssName kCssNames[] = {
    {"aliceblue", "#f0f8ff"},
    {"antiquewhite", "#faebd7"},
    {"aqua", "#00ffff"},
    {"aquamarine", "#7fffd4"},
    {"azure", "#f0ffff"},
    {"beige", "#f5f5dc"},
    {"bisque", "#ffe4c4"},
    {"black", "#000000"},
    {"blanchedalmond", "#ffebcd"},
    {"blue", "#0000ff"},
    {"blueviolet", "#8a2be2"},
    {"brown", "#a52a2a"},
    {"burlywood", "#deb887"},
    {"cadetblue", "#5f9ea0"},
    {"chartreuse", "#7fff00"},
    {"chocolate", "#d2691e"},
    {"coral", "#ff7f50"},
    {"cornflowerblue", "#6495ed"},
    {"cornsilk", "#fff8dc"},
    {"crimson", "#dc143c"},
    {"cyan", "#00ffff"},
    {"darkblue", "#00008b"},
    {"darkcyan", "#008b8b"},
    {"darkgoldenrod", "#b8860b"},
    {"darkgray", "#a9a9a9"},
    {"darkgreen", "#006400"},
    {"darkgrey", "#a9a9a9"},
    {"darkkhaki", "#bdb76b"},
    {"darkmagenta", "#8b008b"},
    {"darkolivegreen", "#556b2f"},
    {"darkorange", "#ff8c00"},
    {"darkorchid", "#9932cc"},
    {"darkred", "#8b0000"},
    {"darksalmon", "#e9967a"},
    {"darkseagreen", "#8fbc8f"},
    {"darkslateblue", "#483d8b"},
    {"darkslategray", "#2f4f4f"},
    {"darkslategrey", "#2f4f4f"},
    {"darkturquoise", "#00ced1"},
    {"darkviolet", "#9400d3"},
    {"deeppink", "#ff1493"},
    {"deepskyblue", "#00bfff"},
    {"dimgray", "#696969"},
    {"dimgrey", "#696969"},
    {"dodgerblue", "#1e90ff"},
    {"firebrick", "#b22222"},
    {"floralwhite", "#fffaf0"},
    {"forestgreen", "#228b22"},
    {"fuchsia", "#ff00ff"},
    {"gainsboro", "#dcdcdc"},
    {"ghostwhite", "#f8f8ff"},
    {"gold", "#ffd700"},
    {"goldenrod", "#daa520"},
    {"gray", "#808080"},
    {"green", "#008000"},
    {"greenyellow", "#adff2f"},
    {"grey", "#808080"},
    {"honeydew", "#f0fff0"},
    {"hotpink", "#ff69b4"},
    {"indianred", "#cd5c5c"},
    {"indigo", "#4b0082"},
    {"ivory", "#fffff0"},
    {"khaki", "#f0e68c"},
    {"lavender", "#e6e6fa"},
    {"lavenderblush", "#fff0f5"},
    {"lawngreen", "#7cfc00"},
    {"lemonchiffon", "#fffacd"},
    {"lightblue", "#add8e6"},
    {"lightcoral", "#f08080"},
    {"lightcyan", "#e0ffff"},
    {"lightgoldenrodyellow", "#fafad2"},
    {"lightgray", "#d3d3d3"},
    {"lightgreen", "#90ee90"},
    {"lightgrey", "#d3d3d3"},
    {"lightpink", "#ffb6c1"},
    {"lightsalmon", "#ffa07a"},
    {"lightseagreen", "#20b2aa"},
    {"lightskyblue", "#87cefa"},
    {"lightslategray", "#778899"},
    {"lightslategrey", "#778899"},
    {"lightsteelblue", "#b0c4de"},
    {"lightyellow", "#ffffe0"},
    {"lime", "#00ff00"},
    {"limegreen", "#32cd32"},
    {"linen", "#faf0e6"},
    {"magenta", "#ff00ff"},
    {"maroon", "#800000"},
    {"mediumaquamarine", "#66cdaa"},
    {"mediumblue", "#0000cd"},
    {"mediumorchid", "#ba55d3"},
    {"mediumpurple", "#9370db"},
    {"mediumseagreen", "#3cb371"},
    {"mediumslateblue", "#7b68ee"},
    {"mediumspringgreen", "#00fa9a"},
    {"mediumturquoise", "#48d1cc"},
    {"mediumvioletred", "#c71585"},
    {"midnightblue", "#191970"},
    {"mintcream", "#f5fffa"},
    {"mistyrose", "#ffe4e1"},
    {"moccasin", "#ffe4b5"},
    {"navajowhite", "#ffdead"},
    {"navy", "#000080"},
    {"oldlace", "#fdf5e6"},
    {"olive", "#808000"},
    {"olivedrab", "#6b8e23"},
    {"orange", "#ffa500"},
    {"orangered", "#ff4500"},
    {"orchid", "#da70d6"},
    {"palegoldenrod", "#eee8aa"},
    {"palegreen", "#98fb98"},
    {"paleturquoise", "#afeeee"},
    {"palevioletred", "#db7093"},
    {"papayawhip", "#ffefd5"},
    {"peachpuff", "#ffdab9"},
    {"peru", "#cd853f"},
    {"pink", "#ffc0cb"},
    {"plum", "#dda0dd"},
    {"powderblue", "#b0e0e6"},
    {"purple", "#800080"},
    {"rebeccapurple", "#663399"},
    {"red", "#ff0000"},
    {"rosybrown", "#bc8f8f"},
    {"royalblue", "#4169e1"},
    {"saddlebrown", "#8b4513"},
    {"salmon", "#fa8072"},
    {"sandybrown", "#f4a460"},
    {"seagreen", "#2e8b57"},
    {"seashell", "#fff5ee"},
    {"sienna", "#a0522d"},
    {"silver", "#c0c0c0"},
    {"skyblue", "#87ceeb"},
    {"slateblue", "#6a5acd"},
    {"slategray", "#708090"},
    {"slategrey", "#708090"},
    {"snow", "#fffafa"},
    {"springgreen", "#00ff7f"},
    {"steelblue", "#4682b4"},
    {"tan", "#d2b48c"},
    {"teal", "#008080"},
    {"thistle", "#d8bfd8"},
    {"tomato", "#ff6347"},
    {"turquoise", "#40e0d0"},
    {"violet", "#ee82ee"},
    {"wheat", "#f5deb3"},
    {"white", "#ffffff"},
    {"whitesmoke", "#f5f5f5"},
    {"yellow", "#ffff00"},
    {"yellowgreen", "#9acd32"},
};

// Each name in a style sheet and in FONT COLOR, where case does not matter,
// and nothing but these names (the tool's completions list them).
// "transparent" is a colour to CSS, but no opaque one, and the legacy rules
// of the HTML standard ("rules for parsing a legacy colour value") ignore it:
// neither gives it a colour.
TEST(DocumentedTables, CssColourNames) {
    ASSERT_EQ(std::size(kCssNames), 148U);
    std::vector<std::string_view> names;
    for (const CssName& entry : kCssNames) {
        SCOPED_TRACE(entry.name);
        const std::uint32_t rgb = std::stoul(std::string(entry.hex + 1), nullptr, 16);
        EXPECT_EQ(ParseCssColor(entry.name), rgb);
        EXPECT_EQ(ParseCssColor(Upper(entry.name)), rgb);
        EXPECT_EQ(ParseLegacyColor(entry.name), rgb);
        EXPECT_EQ(ParseLegacyColor(" " + Upper(entry.name)), rgb);
        names.push_back(entry.name);
    }
    EXPECT_EQ(NamedColorNames(), names);
    for (const char* none : {"transparent", "Transparent", "currentcolor"})
        EXPECT_EQ(ParseCssColor(none), std::nullopt) << none;
    EXPECT_EQ(ParseLegacyColor("TRANSPARENT"), std::nullopt);
}

// CSS Fonts Module Level 4, section 2.2 "Font weight: the font-weight
// property" (https://www.w3.org/TR/css-fonts-4/#font-weight-prop): normal is
// 400, bold 700, a number from 1 to 1000 itself, anything else leaves the
// inherited weight; bolder and lighter by the table "Relative Weights" (2.2.1):
//   inherited w     bolder     lighter
//   w < 100         400        no change
//   100 <= w < 350  400        100
//   350 <= w < 550  700        100
//   550 <= w < 750  900        400
//   750 <= w < 900  900        700
//   900 <= w        no change  700
// B and STRONG are bolder (the HTML standard's rendering section, "Phrasing
// content"). The Preview calls text bold from 600 (Semi Bold) up, where
// browsers start to embolden a family that has only its regular face.
TEST(DocumentedTables, FontWeights) {
    const struct {
        const char* value;
        int parent;
        int weight;
    } rows[] = {
        {"normal", 700, 400},
        {"NORMAL", 700, 400},
        {"bold", 400, 700},
        {"Bold", 400, 700},
        {"1", 400, 1},
        {"1000", 400, 1000},
        {"599", 400, 599},
        {"600", 400, 600},
        {"650", 400, 650},
        {"7e2", 400, 700},
        {".7e3", 400, 700},
        {"+700", 400, 700},
        {"700 !important", 400, 700},
        // Not a weight: the inherited one stays.
        {"0", 700, 700},
        {"0.5", 700, 700},
        {"1001", 400, 400},
        {"-700", 400, 400},
        {"700px", 400, 400},
        {"700.", 400, 400},
        {"bolde", 400, 400},
        {"", 700, 700},
        {"inherit", 700, 700},
        {"infinity", 400, 400},
        // The relative weights, at both edges of each row.
        {"bolder", 1, 400},
        {"bolder", 99, 400},
        {"bolder", 100, 400},
        {"bolder", 349, 400},
        {"bolder", 350, 700},
        {"bolder", 549, 700},
        {"bolder", 550, 900},
        {"bolder", 749, 900},
        {"bolder", 750, 900},
        {"bolder", 899, 900},
        {"bolder", 900, 900},
        {"BOLDER", 1000, 1000},
        {"lighter", 1, 1},
        {"lighter", 99, 99},
        {"lighter", 100, 100},
        {"lighter", 349, 100},
        {"lighter", 350, 100},
        {"lighter", 549, 100},
        {"lighter", 550, 400},
        {"lighter", 749, 400},
        {"lighter", 750, 700},
        {"lighter", 899, 700},
        {"lighter", 900, 700},
        {"Lighter", 1000, 700},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.parent));
        FontStyle font{.weight = row.parent};
        ApplyFontDeclarations(std::string("font-weight:") + row.value, row.parent, font);
        EXPECT_EQ(font.weight, row.weight);

        const std::string outer = "<span style=\"font-weight:" + std::to_string(row.parent) + "\">";
        std::vector<std::string> markups = {outer + "<span style=\"font-weight:" + row.value +
                                            "\">x</span></span>"};
        if (std::string_view(row.value) == "bolder")
            markups.insert(markups.end(),
                           {outer + "<b>x</b></span>", outer + "<strong>x</strong>"});
        for (const std::string& markup : markups) {
            const Runs runs = ReadMarkup(ToUtf16(markup));
            ASSERT_EQ(runs.size(), 1U) << markup;
            EXPECT_EQ(runs[0].styles.bold, row.weight >= 600) << markup;
        }
    }
}

} // namespace
} // namespace lumorra
