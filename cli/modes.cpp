// SPDX-License-Identifier: MIT
#include "modes.h"

#include "fade.h"
#include "formats/read.h"
#include "options.h"
#include "preview.h"
#include "textio.h"
#include "webcolor.h"

#include <array>

namespace cli {
namespace {

QByteArray generate(const Settings& settings, const QString& text, lumorra::RandomSource& random,
                    std::size_t& tags) {
    std::u16string out;
    tags = lumorra::GenerateFormat(engineText(text), settings.start, settings.end, settings.method,
                                   settings.percent, random, settings.format, settings.writeOptions,
                                   settings.fade, out);
    return toUtf8(out);
}

QByteArray sample(const Settings& settings, const QString&, lumorra::RandomSource& random,
                  std::size_t&) {
    // The method was checked when the arguments were read, so a sample exists.
    const auto samples =
        lumorra::SampleFade(settings.method, settings.start, settings.end, random, settings.fade);
    QByteArray out;
    for (lumorra::ColorValue color : samples.value())
        out += formatColor(color) + '\n';
    return out;
}

// Reads a format, not plain text: the method and colours play no part.
QByteArray preview(const Settings& settings, const QString& markup, lumorra::RandomSource&,
                   std::size_t&) {
    return QByteArray::fromStdString(
        lumorra::RenderAnsi(lumorra::ReadFormat(settings.format, engineText(markup))));
}

const std::array kModes = {
    Mode{nullptr, "", true, true, true, generate},
    Mode{"sample", "Print the eight sample colours of the method, one #RRGGBB per line.", false,
         false, false, sample},
    Mode{"preview",
         "Read text in the --format instead and print it in 24-bit colour as its reader (a "
         "browser for font and span) shows it; --method and the colours do not apply.",
         true, true, false, preview},
};

} // namespace

std::span<const Mode> modes() {
    return kModes;
}

const Mode& defaultMode() {
    return kModes.front();
}

} // namespace cli
