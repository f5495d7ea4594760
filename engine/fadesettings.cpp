// SPDX-License-Identifier: MIT
#include "fadesettings.h"

#include "colorsequence.h"
#include "formats/kept.h"
#include "formats/registry.h"
#include "text/graphemes.h"

namespace lumorra {

FadeSettings ClassicSettings(ColorValue start, ColorValue end, std::u16string_view method,
                             std::u16string_view percent) {
    return ClassicSettings(start, end, MethodByName(method), PercentOfText(percent));
}

FadeSettings ClassicSettings(ColorValue start, ColorValue end, Method method, double percent) {
    FadeSettings settings;
    settings.method = method;
    settings.percent = percent;
    settings.start = start;
    settings.end = end;
    return settings;
}

namespace {

// The colours of text whose characters end at clusters (with graphemes).
CharacterColors ColorsOver(std::u16string_view text, std::vector<std::size_t> clusters,
                           const FadeSettings& settings, RandomSource& random,
                           std::vector<std::size_t>* ends) {
    CharacterColors colors;
    if (text.empty())
        return colors;
    if (settings.lines.mode != LineMode::kAlong) {
        colors = LineColors(text, clusters, settings, random);
        if (ends && settings.graphemes)
            *ends = std::move(clusters);
        return colors;
    }
    const std::size_t n = settings.graphemes ? clusters.size() : CharacterCount(text);
    ColorSequence sequence(settings, n, random);
    if (sequence.None())
        return colors;
    colors.packed = sequence.Packed();
    colors.codes.resize(n);
    sequence.Fill(colors.codes.data(), n);
    if (ends && settings.graphemes)
        *ends = std::move(clusters);
    return colors;
}

} // namespace

CharacterColors FadeColors(std::u16string_view text, const FadeSettings& settings,
                           RandomSource& random, std::vector<std::size_t>* ends) {
    return ColorsOver(text, settings.graphemes ? GraphemeEnds(text) : std::vector<std::size_t>(),
                      settings, random, ends);
}

namespace {

// The fade over the text without its kept spans, written around them.
std::size_t GenerateKept(std::u16string_view text, const FadeSettings& settings,
                         RandomSource& random, FadeOutput& output) {
    const auto found = FindKept(text, settings.keep);
    const std::vector<KeptSpan> kept = std::holds_alternative<std::vector<KeptSpan>>(found)
                                           ? std::get<std::vector<KeptSpan>>(found)
                                           : std::vector<KeptSpan>();
    // The writer counts the characters of each stretch between kept spans
    // on its own: joined, two stretches must not make one character of a
    // cluster, or a pair of two halves, that it counts as two. A high
    // surrogate that ends a stretch stands alone there, and stands as
    // U+FFFD here, where only the count and the line breaks matter.
    std::u16string rest;
    std::vector<std::size_t> clusters;
    const auto stretch = [&](std::u16string_view piece) {
        if (settings.graphemes) {
            for (const std::size_t end : GraphemeEnds(piece))
                clusters.push_back(rest.size() + end);
        }
        rest.append(piece);
        if (!piece.empty() && piece.back() >= 0xD800 && piece.back() <= 0xDBFF)
            rest.back() = u'\uFFFD';
    };
    std::size_t at = 0;
    for (const KeptSpan& span : kept) {
        stretch(text.substr(at, span.start - at));
        at = span.end;
    }
    stretch(text.substr(at));
    output.ends.clear();
    output.colors = ColorsOver(rest, std::move(clusters), settings, random,
                               settings.graphemes ? &output.ends : nullptr);
    output.markup.clear();
    output.tags =
        FormatOf(settings.format)
            .writeKept(text, kept, output.colors, settings.write, output.markup, output.ends);
    return output.tags;
}

} // namespace

std::size_t Generate(std::u16string_view text, const FadeSettings& settings, RandomSource& random,
                     std::u16string& out) {
    if (!settings.keep.empty()) {
        FadeOutput output;
        output.markup = std::move(out);
        const std::size_t tags = GenerateKept(text, settings, random, output);
        out = std::move(output.markup);
        return tags;
    }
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
    if (!settings.keep.empty()) {
        GenerateKept(text, settings, random, output);
        return;
    }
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
    ColorSequence sequence = ColorSequence::ForSamples(settings, random);
    if (sequence.None())
        return std::nullopt;
    std::array<ColorValue, 8> samples{};
    // Packed codes already are colour values; the others are 0xRRGGBB and need converting.
    const auto valueOf = [&sequence](std::uint32_t code) {
        return sequence.Packed() ? static_cast<ColorValue>(code) : Color::FromRgb(code).Value();
    };
    // A Middle Fade's samples go to the end colour and back.
    if (settings.method == Method::kMiddleFade) {
        // Four positions fill eight swatches from both ends inward: k = 1 sets samples 0 and 7, k
        // = 4 sets 3 and 4.
        for (std::size_t k = 1; k <= 4; ++k)
            samples[k - 1] = samples[8 - k] = valueOf(sequence.At(k));
    } else {
        for (std::size_t k = 1; k <= 8; ++k)
            samples[k - 1] = valueOf(sequence.At(k));
    }
    return samples;
}

std::size_t CharacterCount(std::u16string_view text, const FadeSettings& settings) {
    return settings.graphemes ? GraphemeEnds(text).size() : CharacterCount(text);
}

} // namespace lumorra
