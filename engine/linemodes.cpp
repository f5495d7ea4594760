// SPDX-License-Identifier: MIT
#include "linemodes.h"

#include "colorsequence.h"
#include "fadesettings.h"
#include "formats/write.h"
#include "text/decimal.h"

#include "text/unicode_tables.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace lumorra {
namespace {

// Where a character stands: its line and the first terminal cell it takes.
struct Place {
    std::size_t line = 0;
    std::size_t column = 0;
    bool lineBreak = false;
};

struct Grid {
    std::vector<Place> places;
    // Lines up to the last that holds anything but its break: a break at
    // the very end opens no line of its own.
    std::size_t lines = 0;
    // Cells of the widest line.
    std::size_t widest = 0;
};

constexpr std::size_t kTabStop = 8;

char32_t CodePointOf(std::u16string_view point) {
    if (point.size() == 2)
        return 0x10000 + ((static_cast<char32_t>(point[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(point[1]) - 0xDC00);
    return point[0];
}

// A cluster takes the cells of its widest code point; an emoji variation
// selector turns a one-cell symbol into a two-cell emoji.
int ClusterWidth(std::u16string_view character) {
    int width = 0;
    bool emojiStyle = false;
    for (std::size_t i = 0; i < character.size();) {
        const std::u16string_view point = CharacterAt(character, i);
        const char32_t c = CodePointOf(point);
        emojiStyle = emojiStyle || c == 0xFE0F;
        width = std::max(width, CellWidth(c));
        i += point.size();
    }
    return emojiStyle && width == 1 ? 2 : width;
}

Grid PlaceCharacters(std::u16string_view text, const std::vector<std::size_t>& clusters) {
    Grid grid;
    std::size_t line = 0;
    std::size_t column = 0;
    // A zero-width character joins the cell of the character before it.
    std::size_t lastStart = 0;
    bool seen = false;
    for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
        const std::size_t end = clusters.empty() ? NextCodePoint(text, i) : clusters[k];
        const std::u16string_view character = text.substr(i, end - i);
        i = end;
        const bool feed = character == u"\n" || character == u"\r\n";
        // Counted a code point at a time, CR LF is two breaks, the line
        // ending at the CR.
        if (feed || (character == u"\r" && i < text.size() && text[i] == u'\n')) {
            grid.places.push_back({line, column, true});
            if (feed) {
                ++line;
                column = lastStart = 0;
                seen = false;
            }
            continue;
        }
        grid.lines = line + 1;
        if (character == u"\t") {
            grid.places.push_back({line, column});
            column = (column / kTabStop + 1) * kTabStop;
        } else if (const int width = ClusterWidth(character); width == 0) {
            grid.places.push_back({line, seen ? lastStart : column});
        } else {
            grid.places.push_back({line, column});
            lastStart = column;
            seen = true;
            column += static_cast<std::size_t>(width);
        }
        grid.widest = std::max(grid.widest, column);
    }
    return grid;
}

// Each line's characters faded as a text of their own. A line too short
// for the Middle Fade's turn takes the start colour; when every line is,
// the whole text goes bare, as each would alone.
bool FadeEachLine(const Grid& grid, const FadeSettings& settings, RandomSource& random,
                  std::vector<std::uint32_t>& codes) {
    bool faded = false;
    const auto& places = grid.places;
    for (std::size_t first = 0; first < places.size();) {
        std::size_t last = first;
        while (last < places.size() && !places[last].lineBreak)
            ++last;
        if (last > first) {
            ColorSequence sequence(settings, last - first, random);
            if (sequence.None()) {
                std::fill(codes.begin() + static_cast<std::ptrdiff_t>(first),
                          codes.begin() + static_cast<std::ptrdiff_t>(last), settings.start.Rgb());
            } else {
                sequence.Fill(codes.data() + first, last - first);
                faded = true;
            }
        }
        while (last < places.size() && places[last].lineBreak)
            ++last;
        first = last;
    }
    return faded;
}

// The modes with one axis across the whole text: the number of positions
// along it and each character's position.
struct Axis {
    std::size_t count = 0;
    std::function<std::size_t(const Place&)> position;
};

double Snapped(double value) {
    // So that 45 degrees steps by exactly one column and one line.
    return std::round(value * 1e9) / 1e9;
}

Axis AxisOf(const Grid& grid, const Lines& lines) {
    switch (lines.mode) {
    case LineMode::kColumns:
        return {grid.widest, [](const Place& place) { return place.column; }};
    case LineMode::kVertical:
        // The last line reaches the end colour, the one colour a fade
        // otherwise never writes; a single line keeps the start colour.
        return {std::max<std::size_t>(grid.lines, 2) - 1,
                [](const Place& place) { return place.line; }};
    case LineMode::kDiagonal: {
        const double radians = lines.angle * std::numbers::pi / 180;
        const double across = std::cos(radians);
        const double down = std::sin(radians);
        // One step along the axis is one cell along the steeper direction.
        const double unit = std::max(std::abs(across), std::abs(down));
        const double perColumn = Snapped(across / unit);
        // A line is two cells high.
        const double perLine = Snapped(2 * down / unit);
        const double lastColumn = static_cast<double>(std::max<std::size_t>(grid.widest, 1) - 1);
        const double lastLine = static_cast<double>(std::max<std::size_t>(grid.lines, 1) - 1);
        const double low =
            std::min(0.0, perColumn * lastColumn) + std::min(0.0, perLine * lastLine);
        const double high =
            std::max(0.0, perColumn * lastColumn) + std::max(0.0, perLine * lastLine);
        const auto count = static_cast<std::size_t>(RoundHalfEven(high - low)) + 1;
        return {count, [=](const Place& place) {
                    const double at = perColumn * static_cast<double>(place.column) +
                                      perLine * static_cast<double>(place.line) - low;
                    return std::min(static_cast<std::size_t>(RoundHalfEven(std::max(at, 0.0))),
                                    count - 1);
                }};
    }
    case LineMode::kAlong:
    case LineMode::kEach:
        break;
    }
    return {};
}

} // namespace

std::optional<Lines> LinesByName(std::string_view text) {
    if (const auto mode = ValueByName(kLineModeNames, text))
        return Lines{*mode};
    constexpr std::string_view kDiagonal = "diagonal:";
    if (!text.starts_with(kDiagonal))
        return std::nullopt;
    const std::string_view number = text.substr(kDiagonal.size());
    const std::optional<double> angle = ParseDecimal(number, DecimalForm::kFixed);
    if (!angle)
        return std::nullopt;
    return Lines{LineMode::kDiagonal, *angle};
}

int CellWidth(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    if (c < 0x7F)
        return 1;
    return tables::Lookup(tables::kCellWidth, tables::kCellWidthSize, c, 1);
}

CharacterColors LineColors(std::u16string_view text, const std::vector<std::size_t>& clusters,
                           const FadeSettings& settings, RandomSource& random) {
    CharacterColors colors;
    const Grid grid = PlaceCharacters(text, clusters);
    const auto& places = grid.places;
    if (grid.lines == 0 || settings.method == Method::kNone)
        return colors;
    std::vector<std::uint32_t> codes(places.size());
    if (settings.lines.mode == LineMode::kEach) {
        if (!FadeEachLine(grid, settings, random, codes))
            return colors;
    } else {
        const Axis axis = AxisOf(grid, settings.lines);
        ColorSequence sequence(settings, axis.count, random);
        if (sequence.None())
            return colors;
        // In the text's order, so that Random Colors draws as it always does.
        for (std::size_t k = 0; k < places.size(); ++k) {
            if (!places[k].lineBreak)
                codes[k] = sequence.At(axis.position(places[k]));
        }
    }
    // A break takes the colour before it, so that a merged tag runs on;
    // one that opens the text, the first colour there is.
    const auto firstShown = std::find_if(places.begin(), places.end(),
                                         [](const Place& place) { return !place.lineBreak; });
    std::uint32_t previous = codes[static_cast<std::size_t>(firstShown - places.begin())];
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (places[k].lineBreak)
            codes[k] = previous;
        else
            previous = codes[k];
    }
    colors.packed = settings.method == Method::kNewFade || settings.method == Method::kRandomColors;
    colors.codes = std::move(codes);
    return colors;
}

} // namespace lumorra
