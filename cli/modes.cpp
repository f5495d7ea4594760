#include "modes.h"

#include "fade.h"
#include "options.h"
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

const std::array kModes = {
    Mode{nullptr, "", true, generate},
    Mode{"sample", "Print the eight sample colours of the method, one #RRGGBB per line.", false,
         sample},
};

} // namespace

std::span<const Mode> modes() {
    return kModes;
}

const Mode& defaultMode() {
    return kModes.front();
}

} // namespace cli
