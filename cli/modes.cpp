// SPDX-License-Identifier: MIT
#include "modes.h"

#include "fade.h"
#include "options.h"
#include "preview.h"
#include "textio.h"
#include "webcolor.h"

#include <array>

namespace cli {
namespace {

QByteArray generate(const Settings& settings, const QString& text, lumorra::RandomSource& random) {
    const std::u16string markup = lumorra::GenerateFade(
        engineText(text), settings.start, settings.end, settings.method, settings.percent, random);
    return toUtf8(markup);
}

QByteArray sample(const Settings& settings, const QString&, lumorra::RandomSource& random) {
    // The method was checked when the arguments were read, so a sample exists.
    const auto samples = lumorra::SampleFade(settings.method, settings.start, settings.end, random);
    QByteArray out;
    for (lumorra::ColorValue color : samples.value())
        out += formatColor(color) + '\n';
    return out;
}

// Reads markup, not plain text: the method and colours play no part.
QByteArray preview(const Settings&, const QString& markup, lumorra::RandomSource&) {
    return QByteArray::fromStdString(lumorra::RenderAnsi(lumorra::ReadMarkup(engineText(markup))));
}

const std::array kModes = {
    Mode{nullptr, "", true, generate},
    Mode{"sample", "Print the eight sample colours of the method, one #RRGGBB per line.", false,
         sample},
    Mode{"preview",
         "Read markup instead of text and print it in 24-bit colour as a browser shows it; "
         "--method and the colours do not apply.",
         true, preview},
};

} // namespace

std::span<const Mode> modes() {
    return kModes;
}

const Mode& defaultMode() {
    return kModes.front();
}

} // namespace cli
