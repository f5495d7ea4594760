// SPDX-License-Identifier: MIT
#include "fadesettings.h"

#include "text/graphemes.h"

namespace lumorra {

FadeSettings ClassicSettings(ColorValue start, ColorValue end, std::u16string_view method,
                             std::u16string_view percent) {
    FadeSettings settings;
    settings.method = MethodByName(method);
    settings.percent = PercentOfText(percent);
    settings.start = start;
    settings.end = end;
    return settings;
}

CharacterColors FadeColors(std::u16string_view text, const FadeSettings& settings,
                           RandomSource& random, std::vector<std::size_t>* ends) {
    if (settings.ClassicColors())
        return ClassicColors(text, settings.start, settings.end, settings.method, settings.percent,
                             random);
    return BlendedColors(text, settings, random, ends);
}

std::size_t Generate(std::u16string_view text, const FadeSettings& settings, RandomSource& random,
                     std::u16string& out) {
    if (settings.Classic())
        return ClassicFade(text, settings.start, settings.end, settings.method, settings.percent,
                           random, out);
    std::vector<std::size_t> ends;
    const CharacterColors colors =
        FadeColors(text, settings, random, settings.graphemes ? &ends : nullptr);
    out.clear();
    return WriteFormat(text, colors, settings.format, settings.write, out, ends);
}

void Generate(std::u16string_view text, const FadeSettings& settings, RandomSource& random,
              FadeOutput& output) {
    output.ends.clear();
    output.colors = FadeColors(text, settings, random, settings.graphemes ? &output.ends : nullptr);
    // The classic loop draws the next colour after every character, the
    // last one too: the draw is kept, so that what follows (the next fade,
    // the samples) gets the colours it always got.
    if (settings.Classic() && settings.method == Method::kRandomColors && !text.empty())
        RandomColor(random);
    output.markup.clear();
    output.tags = WriteFormat(text, output.colors, settings.format, settings.write, output.markup,
                              output.ends);
}

std::optional<std::array<ColorValue, 8>> SampleFade(const FadeSettings& settings,
                                                    RandomSource& random) {
    const bool mixes =
        settings.method == Method::kOriginalFade || settings.method == Method::kMiddleFade;
    if (!mixes || (settings.blend == Blend::kChannels && settings.stops.empty()))
        return ClassicSamples(settings.method, settings.start, settings.end, random);
    return BlendedSamples(settings);
}

std::size_t CharacterCount(std::u16string_view text, const FadeSettings& settings) {
    return settings.graphemes ? GraphemeEnds(text).size() : CharacterCount(text);
}

} // namespace lumorra
