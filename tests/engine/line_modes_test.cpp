// SPDX-License-Identifier: MIT
// The line modes: how a text of several lines takes its colours. Each mode
// is checked against the property that defines it, for every method.
#include "colorsequence.h"
#include "fadesettings.h"
#include "formats/registry.h"
#include "linemodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumorra {
namespace {

struct MethodCase {
    const char* name;
    Method method;
    Blend blend = Blend::kChannels;
    bool stops = false;
};

// Every method, and the Original Fade by another blend and through stops.
const MethodCase kMethods[] = {
    {"original", Method::kOriginalFade},
    {"new", Method::kNewFade},
    {"random", Method::kRandomColors},
    {"middle", Method::kMiddleFade},
    {"oklch stops", Method::kOriginalFade, Blend::kOklch, true},
};

FadeSettings SettingsFor(const MethodCase& c, Lines lines, bool graphemes = false) {
    FadeSettings settings;
    settings.method = c.method;
    settings.start = Color::FromRgb(0x0000FF);
    settings.end = Color::FromRgb(0xFFFF00);
    settings.blend = c.blend;
    if (c.stops)
        settings.stops = PlaceStops({{Color::FromRgb(0x0000FF), std::nullopt},
                                     {Color::FromRgb(0xFF0000), 30.0},
                                     {Color::FromRgb(0xFFFF00), std::nullopt}});
    settings.graphemes = graphemes;
    settings.lines = lines;
    return settings;
}

// Each character's units and its colour, line breaks left out, lines kept
// apart.
struct Shown {
    std::u16string character;
    std::uint32_t code;
};
using Rows = std::vector<std::vector<Shown>>;

Rows ColoursByLine(std::u16string_view text, const FadeSettings& settings, RandomSource& random) {
    std::vector<std::size_t> ends;
    const CharacterColors colors = FadeColors(text, settings, random, &ends);
    Rows rows(1);
    if (colors.codes.empty())
        return {};
    for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
        const std::size_t end =
            settings.graphemes ? ends[k] : i + (text[i] >= 0xD800 && text[i] <= 0xDBFF ? 2 : 1);
        const std::u16string character(text.substr(i, end - i));
        i = end;
        if (character == u"\n" || character == u"\r\n") {
            rows.emplace_back();
            continue;
        }
        if (character == u"\r" && i < text.size() && text[i] == u'\n')
            continue;
        rows.back().push_back({character, colors.codes[k]});
    }
    return rows;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            if (!lines.back().empty() && lines.back().back() == u'\r')
                lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// The columns of a banner, worked out by hand from East Asian Width
// (https://www.unicode.org/reports/tr11/): 中 (U+4E2D) and the fullwidth Ａ
// (U+FF21) are Wide and Fullwidth, two cells; the combining acute U+0301
// takes none and stands in the cell of the e before it; 😀 (U+1F600) is an
// emoji shown as one, two cells.
struct Banner {
    std::u16string text;
    // Per line, the column of each character as ColoursByLine lists them.
    std::vector<std::vector<std::size_t>> columns;
    std::size_t widest;
};

Banner CjkBanner(bool graphemes) {
    Banner banner{u"a\u4E2Db!cd\r\n"
                  u"e\u0301xyzw\u00E9\n"
                  u"\uFF21\U0001F600ghij",
                  {{0, 1, 3, 4, 5, 6}, {0, 0, 1, 2, 3, 4, 5}, {0, 2, 4, 5, 6, 7}},
                  8};
    // As clusters the e and its accent are one character.
    if (graphemes)
        banner.columns[1] = {0, 1, 2, 3, 4, 5};
    return banner;
}

TEST(LineModes, NamesReadAsTheToolTakesThem) {
    const std::pair<const char*, std::optional<Lines>> cases[] = {
        {"along", Lines{LineMode::kAlong}},
        {"each", Lines{LineMode::kEach}},
        {"columns", Lines{LineMode::kColumns}},
        {"vertical", Lines{LineMode::kVertical}},
        {"diagonal", Lines{LineMode::kDiagonal, 45}},
        {"diagonal:30", Lines{LineMode::kDiagonal, 30}},
        {"diagonal:-12.5", Lines{LineMode::kDiagonal, -12.5}},
        {"sideways", std::nullopt},
        {"Columns", std::nullopt},
        {"diagonal:", std::nullopt},
        {"diagonal:abc", std::nullopt},
        {"diagonal:45deg", std::nullopt},
        {"diagonal:1e3", std::nullopt},
        {"diagonal:nan", std::nullopt},
        {"columns:45", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LinesByName(text), expected);
    }
    for (const LineModeName& entry : kLineModeNames)
        EXPECT_EQ(&LineModeOf(entry.value), &entry);
}

// Widths from East Asian Width (UAX #11) and the general category, as ICU
// reports them (u_getIntPropertyValue with UCHAR_EAST_ASIAN_WIDTH,
// https://unicode-org.github.io/icu-docs/apidoc/released/icu4c/uchar_8h.html).
TEST(LineModes, CellWidths) {
    const std::pair<char32_t, int> cases[] = {
        {U'a', 1},    {U'~', 1},   {0x00E9, 1}, // é precomposed
        {0x4E2D, 2},                            // 中, Wide
        {0xFF21, 2},                            // Ａ, Fullwidth
        {0xFF71, 1},                            // ｱ, Halfwidth
        {0x1F600, 2},                           // 😀, Emoji_Presentation
        {0x0301, 0},                            // combining acute, Mn
        {0x20DD, 0},                            // combining enclosing circle, Me
        {0x200D, 0},                            // zero width joiner, Cf
        {0x1100, 2},                            // Hangul leading jamo, Wide
        {0x1161, 0},                            // Hangul vowel jamo joins the syllable
        {U'\x1B', 0}, {0x0085, 0},
    };
    for (const auto& [c, width] : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(CellWidth(c), width);
    }
}

// along is the classic: the settings stay classic, so the classic loop
// runs, and the colours are the one sequence they always were.
TEST(LineModes, AlongKeepsTheClassicFade) {
    const std::u16string text = u"ab\ncd\r\nef";
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(c.name);
        FadeSettings settings = SettingsFor(c, Lines{});
        EXPECT_EQ(settings.Classic(), c.blend == Blend::kChannels && !c.stops);
        for (const LineModeName& entry : kLineModeNames) {
            if (entry.value != LineMode::kAlong) {
                EXPECT_FALSE(SettingsFor(c, Lines{entry.value}).Classic()) << entry.name;
            }
        }
        RandomSource one, other;
        ColorSequence sequence(settings, CharacterCount(text), one);
        std::vector<std::uint32_t> expected(CharacterCount(text));
        sequence.Fill(expected.data(), expected.size());
        EXPECT_EQ(FadeColors(text, settings, other).codes, expected);
    }
}

// each: every line's colours are those of the line faded alone, with one
// random source running on from line to line.
TEST(LineModes, EachIsEveryLineFadedAlone) {
    const std::u16string texts[] = {
        u"Hello\nwide \u4E2D\u4E2D world\r\nthird line, longest of all\nend",
        u"e\u0301e\u0301\ncombining \U0001F44D\U0001F3FD marks",
    };
    for (const MethodCase& c : kMethods) {
        for (const bool graphemes : {false, true}) {
            for (const std::u16string& text : texts) {
                SCOPED_TRACE(std::string(c.name) + (graphemes ? ", graphemes" : ""));
                RandomSource random;
                const Rows rows =
                    ColoursByLine(text, SettingsFor(c, Lines{LineMode::kEach}, graphemes), random);
                RandomSource alone;
                const std::vector<std::u16string> lines = SplitLines(text);
                ASSERT_EQ(rows.size(), lines.size());
                for (std::size_t l = 0; l < lines.size(); ++l) {
                    const Rows line =
                        ColoursByLine(lines[l], SettingsFor(c, Lines{}, graphemes), alone);
                    ASSERT_EQ(line.size(), 1u);
                    ASSERT_EQ(rows[l].size(), line[0].size());
                    for (std::size_t k = 0; k < line[0].size(); ++k)
                        EXPECT_EQ(rows[l][k].code, line[0][k].code) << "line " << l << " at " << k;
                }
            }
        }
    }
}

// columns: the colour is that of the column on a line as wide as the
// widest, faded along; the same column has the same colour on every line.
TEST(LineModes, ColumnsFollowTerminalCells) {
    for (const MethodCase& c : kMethods) {
        for (const bool graphemes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (graphemes ? ", graphemes" : ""));
            const Banner banner = CjkBanner(graphemes);
            RandomSource random;
            const Rows rows = ColoursByLine(
                banner.text, SettingsFor(c, Lines{LineMode::kColumns}, graphemes), random);
            ASSERT_EQ(rows.size(), banner.columns.size());
            if (c.method == Method::kRandomColors) {
                // Random per character, drawn in the text's order.
                RandomSource draws;
                for (const auto& row : rows) {
                    for (const Shown& shown : row)
                        EXPECT_EQ(shown.code, static_cast<std::uint32_t>(RandomColor(draws)));
                }
                continue;
            }
            RandomSource unused;
            const Rows ruler =
                ColoursByLine(std::u16string(banner.widest, u'-'), SettingsFor(c, Lines{}), unused);
            std::map<std::size_t, std::uint32_t> byColumn;
            for (std::size_t l = 0; l < rows.size(); ++l) {
                ASSERT_EQ(rows[l].size(), banner.columns[l].size()) << "line " << l;
                for (std::size_t k = 0; k < rows[l].size(); ++k) {
                    const std::size_t column = banner.columns[l][k];
                    EXPECT_EQ(rows[l][k].code, ruler[0][column].code)
                        << "line " << l << " at " << k;
                    const auto [seen, fresh] = byColumn.emplace(column, rows[l][k].code);
                    EXPECT_EQ(seen->second, rows[l][k].code) << "column " << column;
                }
            }
        }
    }
}

// vertical: one colour a line, from the start colour on the first to the
// end colour on the last (the start again for the Middle Fade).
TEST(LineModes, VerticalGivesEachLineOneColour) {
    const std::u16string text = u"first\nsecond line\r\n\u4E2D\nlast\n";
    for (const MethodCase& c : kMethods) {
        if (c.method == Method::kRandomColors)
            continue;
        SCOPED_TRACE(c.name);
        const FadeSettings settings = SettingsFor(c, Lines{LineMode::kVertical});
        RandomSource random;
        const Rows rows = ColoursByLine(text, settings, random);
        // The break at the very end opens no line.
        ASSERT_EQ(rows.size(), 5u);
        ASSERT_TRUE(rows[4].empty());
        for (std::size_t l = 0; l < 4; ++l) {
            for (const Shown& shown : rows[l])
                EXPECT_EQ(shown.code, rows[l][0].code) << "line " << l;
        }
        EXPECT_NE(rows[0][0].code, rows[1][0].code);
        const bool packed = c.method == Method::kNewFade;
        const std::uint32_t start = packed ? settings.start.Value() : settings.start.Rgb();
        EXPECT_EQ(rows[0][0].code, start);
        if (c.method == Method::kMiddleFade) {
            EXPECT_EQ(rows[3][0].code, start);
        } else if (!packed) {
            EXPECT_EQ(rows[3][0].code, settings.end.Rgb());
        }
    }
}

// diagonal:45: a line is two cells high, so the colour at (line, column)
// comes back at (line + 1, column - 2); at 0 degrees it is columns.
TEST(LineModes, DiagonalSlantsAcrossTwoCellLines) {
    const std::u16string text = u"0123456789abcdef\n"
                                u"0123456789abcdef\n"
                                u"01\u4E2D456789abcdef\n"
                                u"0123456789abcdef";
    for (const MethodCase& c : kMethods) {
        if (c.method == Method::kRandomColors)
            continue;
        SCOPED_TRACE(c.name);
        RandomSource random;
        const Rows rows =
            ColoursByLine(text, SettingsFor(c, LinesByName("diagonal:45").value()), random);
        // Line 2 counts its wide character once: columns 0, 1, 2, 4, 5...
        const auto columnOf = [](std::size_t line, std::size_t k) {
            return line == 2 && k > 2 ? k + 1 : k;
        };
        std::map<std::pair<std::size_t, std::size_t>, std::uint32_t> at;
        for (std::size_t l = 0; l < rows.size(); ++l) {
            for (std::size_t k = 0; k < rows[l].size(); ++k)
                at[{l, columnOf(l, k)}] = rows[l][k].code;
        }
        std::size_t pairs = 0;
        for (const auto& [place, code] : at) {
            if (place.second < 2)
                continue;
            const auto below = at.find({place.first + 1, place.second - 2});
            if (below == at.end())
                continue;
            EXPECT_EQ(below->second, code) << place.first << ", " << place.second;
            ++pairs;
        }
        EXPECT_GT(pairs, 30u);
        // The slant does change colour from one step to the next.
        const auto topLeft = at[{0, 0}];
        EXPECT_NE(topLeft, (at[{0, 1}]));
        EXPECT_NE(topLeft, (at[{1, 0}]));

        RandomSource flat, columns;
        EXPECT_EQ(FadeColors(text, SettingsFor(c, Lines{LineMode::kDiagonal, 0}), flat).codes,
                  FadeColors(text, SettingsFor(c, Lines{LineMode::kColumns}), columns).codes);
    }
}

// Every mode in every format: the writers take the colours as they stand,
// plain spaces leave the cells of spaces bare, a Middle Fade declines when
// the mode's axis is too short, and line breaks take the colour before.
TEST(LineModes, WritersAndEdges) {
    const MethodCase& middle = kMethods[3];
    struct Case {
        const char* name;
        std::u16string text;
        Lines lines;
        bool bare;
    };
    const Case cases[] = {
        {"one column", u"a\nb\nc", Lines{LineMode::kColumns}, true},
        {"one line", u"abc", Lines{LineMode::kVertical}, true},
        {"two lines", u"abc\nd", Lines{LineMode::kVertical}, true},
        {"three lines", u"a\nb\nc", Lines{LineMode::kVertical}, false},
        {"each line too short", u"a\nb", Lines{LineMode::kEach}, true},
        {"one line long enough", u"a\nbc", Lines{LineMode::kEach}, false},
        {"only breaks", u"\n\r\n", Lines{LineMode::kColumns}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource random;
        EXPECT_EQ(FadeColors(c.text, SettingsFor(middle, c.lines), random).codes.empty(), c.bare);
    }
    // A line too short in each takes the start colour; breaks the one before.
    RandomSource random;
    const CharacterColors each =
        FadeColors(u"a\nbc\n", SettingsFor(middle, Lines{LineMode::kEach}), random);
    EXPECT_EQ(each.codes,
              (std::vector<std::uint32_t>{0x0000FF, 0x0000FF, 0x0000FF, 0xFFFF00, 0xFFFF00}));

    const std::u16string text = u"a b\n  cd";
    for (const LineModeName& mode : kLineModeNames) {
        FadeSettings settings = SettingsFor(kMethods[0], Lines{mode.value});
        settings.write.plainSpaces = true;
        for (const FormatEntry& format : Formats()) {
            SCOPED_TRACE(std::string(mode.name) + " in " + std::string(format.name));
            settings.format = format.format;
            RandomSource one, two;
            std::u16string out;
            const std::size_t tags = Generate(text, settings, one, out);
            FadeOutput output;
            Generate(text, settings, two, output);
            EXPECT_EQ(out, output.markup);
            EXPECT_EQ(tags, output.tags);
            // Four characters coloured, the spaces and the break bare.
            if (format.format == Format::kFont) {
                EXPECT_EQ(tags, 4u);
            }
        }
    }
}

} // namespace
} // namespace lumorra
