// SPDX-License-Identifier: MIT
#include "modes.h"

#include "fade.h"
#include "formats/read.h"
#include "options.h"
#include "preview.h"
#include "textio.h"
#include "webcolor.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdlib>

#include <unistd.h>

namespace cli {
namespace {

QByteArray generate(const Settings& settings, const QString& text, lumorra::RandomSource& random,
                    std::size_t& tags) {
    std::u16string out;
    tags = lumorra::Generate(engineText(text), settings.fade, random, out);
    return toUtf8(out);
}

QByteArray sample(const Settings& settings, const QString&, lumorra::RandomSource& random,
                  std::size_t&) {
    // The method was checked when the arguments were read, so a sample exists.
    const auto samples = lumorra::SampleFade(settings.fade, random);
    QByteArray out;
    for (lumorra::ColorValue color : samples.value())
        out += formatColor(color) + '\n';
    return out;
}

// Reads a format, not plain text: the method and colours play no part.
// Text that nothing colours keeps the terminal's own colour, which is
// readable on any background, unlike a page's black.
QByteArray preview(const Settings& settings, const QString& markup, lumorra::RandomSource&,
                   std::size_t&) {
    return toColourDepth(QByteArray::fromStdString(lumorra::RenderAnsi(lumorra::ReadFormat(
                             settings.fade.format, engineText(markup), lumorra::kTerminalDefault))),
                         colourDepth(settings.color));
}

bool environmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

const std::array kModes = {
    Mode{nullptr, "", true, true, true, false, generate},
    Mode{"sample", "Print the eight sample colours of the method, one #RRGGBB per line.", false,
         false, false, false, sample},
    Mode{"preview",
         "Read text in the --format instead and print it in 24-bit colour as its reader (a "
         "browser for font and span) shows it; --method and the colours do not apply.",
         true, true, false, true, preview},
};

} // namespace

QByteArray toColourDepth(QByteArray rendered, ColourDepth depth) {
    if (depth == ColourDepth::kTrueColour)
        return rendered;
    // The renderer drops every escape character of the text itself, so each
    // one left starts a sequence of its own.
    static const QRegularExpression sequence(
        QStringLiteral("\x1b\\[38;2;([0-9]+);([0-9]+);([0-9]+)m|\x1b\\[(?:0|39)m"));
    const QString text = QString::fromUtf8(rendered);
    QString out;
    qsizetype copied = 0;
    for (auto it = sequence.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).sliced(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        if (depth == ColourDepth::kNone)
            continue;
        if (match.capturedLength(1) == 0) {
            out += match.captured(0);
            continue;
        }
        out += QStringLiteral("\x1b[38;5;%1m")
                   .arg(nearest256(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                                   match.capturedView(3).toInt()));
    }
    out += QStringView(text).sliced(copied);
    return out.toUtf8();
}

int nearest256(int red, int green, int blue) {
    // xterm's 6x6x6 cube and its 24 greys; the nearer of the two by
    // squared distance.
    static constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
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

QString declinedMessage(const Settings& settings) {
    return QStringLiteral("the text is too short for a Middle Fade at --percent %1; "
                          "it was written without colour")
        .arg(settings.fade.percent);
}

ColourDepth colourDepth(ColorChoice choice) {
    if (choice == ColorChoice::kClassic)
        return environmentSays("NO_COLOR") ? ColourDepth::kNone : ColourDepth::kTrueColour;
    if (choice == ColorChoice::kNever ||
        (choice == ColorChoice::kAuto && (environmentSays("NO_COLOR") || !isatty(1))))
        return ColourDepth::kNone;
    const char* colorterm = std::getenv("COLORTERM");
    const QByteArray says = colorterm ? QByteArray(colorterm).toLower() : QByteArray();
    return says == "truecolor" || says == "24bit" ? ColourDepth::kTrueColour : ColourDepth::k256;
}

std::span<const Mode> modes() {
    return kModes;
}

const Mode& defaultMode() {
    return kModes.front();
}

} // namespace cli
