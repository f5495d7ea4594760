// SPDX-License-Identifier: MIT
#include "modes.h"

#include "fade.h"
#include "formats/ansi.h"
#include "formats/read.h"
#include "options.h"
#include "preview.h"
#include "text/utf.h"
#include "webcolor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <unistd.h>

namespace cli {
namespace {

std::string generate(const Settings& settings, std::u16string_view text,
                     lumorra::RandomSource& random, std::size_t& tags) {
    std::u16string out;
    tags = lumorra::Generate(text, settings.fade, random, out);
    return lumorra::ToUtf8(out);
}

std::string sample(const Settings& settings, std::u16string_view, lumorra::RandomSource& random,
                   std::size_t&) {
    // The method was checked when the arguments were read, so a sample exists.
    const auto samples = lumorra::SampleFade(settings.fade, random);
    std::string out;
    for (lumorra::ColorValue color : samples.value())
        out += formatColor(color) + '\n';
    return out;
}

// Reads a format, not plain text: the method and colours play no part.
// Text that nothing colours keeps the terminal's own colour, which is
// readable on any background, unlike a page's black.
std::string preview(const Settings& settings, std::u16string_view markup, lumorra::RandomSource&,
                    std::size_t&) {
    return toColourDepth(lumorra::RenderAnsi(lumorra::ReadFormat(settings.fade.format, markup,
                                                                 lumorra::kTerminalDefault)),
                         colourDepth(settings.color), settings.fade.write.palette);
}

bool environmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

const std::array kModes = {
    Mode{nullptr, "", true, true, true, false, true, generate},
    Mode{"sample", "Print the eight sample colours of the method, one #RRGGBB per line.", false,
         false, false, false, true, sample, lumorra::Section::kColours},
    Mode{"preview",
         "Read text in the --format instead and print it in 24-bit colour as its reader (a "
         "browser for font and span) shows it; --method and the colours do not apply.",
         true, true, false, true, false, preview, lumorra::Section::kReading},
};

// Digits at text[at...] up to the terminator; moves at past it. Nothing
// when there are none or another character follows.
std::optional<int> numberThen(std::string_view text, std::size_t& at, char terminator) {
    const std::size_t from = at;
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        value = std::min(value * 10 + (text[at++] - '0'), 1'000'000);
    if (at == from || at >= text.size() || text[at] != terminator)
        return std::nullopt;
    ++at;
    return value;
}

} // namespace

std::string toColourDepth(std::string rendered, ColourDepth depth, lumorra::Palette palette) {
    if (depth == ColourDepth::kTrueColour && palette == lumorra::Palette::kTrue)
        return rendered;
    // The renderer drops every escape character of the text itself, so each
    // one left starts a sequence of its own: ESC[38;2;R;G;Bm, ESC[0m or
    // ESC[39m.
    constexpr std::string_view kTrue = "\x1b[38;2;";
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = rendered.find('\x1b'); at != std::string::npos;
         at = rendered.find('\x1b', at + 1)) {
        const std::string_view rest = std::string_view(rendered).substr(at);
        std::size_t length = 0;
        std::string replacement;
        if (rest.starts_with("\x1b[0m") || rest.starts_with("\x1b[39m")) {
            length = rest[2] == '0' ? 4 : 5;
            replacement = rest.substr(0, length);
        } else if (rest.starts_with(kTrue)) {
            std::size_t end = kTrue.size();
            const auto red = numberThen(rest, end, ';');
            const auto green = red ? numberThen(rest, end, ';') : std::nullopt;
            const auto blue = green ? numberThen(rest, end, 'm') : std::nullopt;
            if (!blue)
                continue;
            length = end;
            if (palette != lumorra::Palette::kTrue)
                lumorra::AnsiWriter::OpenPalette(
                    replacement,
                    lumorra::PaletteKey(
                        static_cast<std::uint32_t>(*red << 16 | *green << 8 | *blue), palette));
            else
                replacement = "\x1b[38;5;" + std::to_string(nearest256(*red, *green, *blue)) + "m";
        } else {
            continue;
        }
        out.append(rendered, copied, at - copied);
        copied = at + length;
        if (depth != ColourDepth::kNone)
            out += replacement;
        at = copied - 1;
    }
    out.append(rendered, copied);
    return out;
}

int nearest256(int red, int green, int blue) {
    // xterm's 6x6x6 cube and its 24 greys; the nearer of the two by
    // squared distance.
    const auto& kLevels = lumorra::kXtermCubeLevels;
    const auto level = [](int value) {
        int best = 0;
        for (int i = 1; i < 6; ++i) {
            if (std::abs(kLevels[i] - value) < std::abs(kLevels[best] - value))
                best = i;
        }
        return best;
    };
    const int r = level(red), g = level(green), b = level(blue);
    const auto distance = [&](int x, int y, int z) {
        return (x - red) * (x - red) + (y - green) * (y - green) + (z - blue) * (z - blue);
    };
    const int cube = 16 + 36 * r + 6 * g + b;
    const int cubeDistance = distance(kLevels[r], kLevels[g], kLevels[b]);
    const int average = (red + green + blue) / 3;
    const int grey = std::clamp((average - 8 + 5) / 10, 0, 23);
    const int greyLevel = 8 + 10 * grey;
    return distance(greyLevel, greyLevel, greyLevel) < cubeDistance ? 232 + grey : cube;
}

std::string declinedMessage(const Settings& settings) {
    const lumorra::LineMode lines = settings.fade.lines.mode;
    const std::string along =
        lines == lumorra::LineMode::kAlong
            ? std::string()
            : " along --lines " + std::string(lumorra::LineModeOf(lines).name);
    return "the text is too short for a Middle Fade at --percent " +
           std::to_string(static_cast<int>(settings.fade.percent)) + along +
           "; it was written without colour";
}

ColourDepth colourDepth(ColorChoice choice) {
    if (choice == ColorChoice::kClassic)
        return environmentSays("NO_COLOR") ? ColourDepth::kNone : ColourDepth::kTrueColour;
    if (choice == ColorChoice::kNever ||
        (choice == ColorChoice::kAuto && (environmentSays("NO_COLOR") || !isatty(1))))
        return ColourDepth::kNone;
    const char* colorterm = std::getenv("COLORTERM");
    std::string says = colorterm ? colorterm : "";
    std::transform(says.begin(), says.end(), says.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return says == "truecolor" || says == "24bit" ? ColourDepth::kTrueColour : ColourDepth::k256;
}

std::span<const Mode> modes() {
    return kModes;
}

const Mode& defaultMode() {
    return kModes.front();
}

} // namespace cli
