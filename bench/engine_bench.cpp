// SPDX-License-Identifier: MIT
// GenerateFade for each method on long texts, beside a baseline that only
// fills an output buffer of the same size. After the table it prints how the
// Original Fade stands against its targets: 30 million input characters per
// second or more, and at most four times the baseline's time. Rates and
// ratios use CPU time, which the other work on a shared machine disturbs
// least.
//
// Both write into one buffer that lives across iterations, as a caller that
// generates again and again would: a fresh 56 MB result costs more in first
// touches of its pages than in the fade itself, which the "Fresh" rows show.
// The "Format" rows write prose in every format and with the options, beside
// the classic markup of the same prose ("Format/font"); the "Stream" rows
// write the same as UTF-8 in pieces, as the command-line tool does. The
// "Blend" rows write the same prose as font markup with a blend, colour
// stops or grapheme clusters, beside the same peer. The "Lines" rows fade
// a banner of 1,000 lines of 80 columns by a line mode beside the classic
// fade (along) of the same banner, each repeated and given as its median
// with the fastest and slowest run. The "Frames" rows make the 60 frames
// of an animation of 100 characters of prose by each motion, beside the
// classic fade of the same 100 characters once and 60 times ("Frames/
// classic_once", "Frames/classic_60"), repeated the same way. The "Fit"
// rows fit the prose's fade into a limit (--max-length) beside the same
// prose written in the same format ("Format/NAME"), repeated the same way:
// into half again its length, which near colours merged meet, and into
// half its length, which nothing meets, so that every step is searched.
#include "fadesettings.h"
#include "fit.h"
#include "formats/registry.h"
#include "formats/stream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

// Output units of one character tag with a six-digit code.
constexpr std::size_t kTagUnits = 28;
constexpr double kTargetRate = 30e6;
constexpr double kTargetRatio = 4.0;

std::u16string Text(std::size_t length) {
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    return text;
}

void GenerateFade(benchmark::State& state, std::u16string_view method) {
    const std::u16string text = Text(static_cast<std::size_t>(state.range(0)));
    lumorra::RandomSource random;
    std::u16string out;
    for (auto _ : state) {
        lumorra::GenerateFade(text, 0xFF0000, 0x00FFFF, method, u"50", random, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A fresh result string for every call, as the one-shot command-line tool has.
void FreshGenerateFade(benchmark::State& state, std::u16string_view method) {
    const std::u16string text = Text(static_cast<std::size_t>(state.range(0)));
    lumorra::RandomSource random;
    for (auto _ : state) {
        std::u16string out = lumorra::GenerateFade(text, 0xFF0000, 0x00FFFF, method, u"50", random);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Prose-like text: words of two to nine letters between single spaces.
std::u16string Prose(std::size_t length) {
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; text.size() < length; ++i) {
        const std::size_t word = 2 + i * 7 % 8;
        for (std::size_t k = 0; k < word && text.size() < length; ++k)
            text += static_cast<char16_t>(u'a' + (i + k) % 26);
        if (text.size() < length)
            text += u' ';
    }
    return text;
}

// The Original Fade of the prose rows, from red to cyan.
lumorra::FadeSettings ProseFade() {
    return lumorra::ClassicSettings(0xFF0000, 0x00FFFF, lumorra::kOriginalFade, u"50");
}

// A format with its options, Original Fade on prose, into a reused buffer;
// the "font" row with no option is the classic markup's own loop, the peer
// of the others.
void Format(benchmark::State& state, lumorra::Format format, lumorra::WriteOptions options) {
    const std::u16string text = Prose(static_cast<std::size_t>(state.range(0)));
    lumorra::RandomSource random;
    std::u16string out;
    lumorra::FadeSettings settings = ProseFade();
    settings.format = format;
    settings.write = options;
    for (auto _ : state) {
        lumorra::Generate(text, settings, random, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same as UTF-8 in pieces of 32 KiB, as the command-line tool writes it.
void Stream(benchmark::State& state, lumorra::Format format, lumorra::WriteOptions options) {
    const std::u16string prose = Prose(static_cast<std::size_t>(state.range(0)));
    const std::string text(prose.begin(), prose.end());
    constexpr std::size_t kPiece = 32 * 1024;
    lumorra::RandomSource random;
    lumorra::FadeSettings settings = ProseFade();
    settings.format = format;
    settings.write = options;
    for (auto _ : state) {
        lumorra::FadeStream stream(settings, text.size(), random);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < text.size(); i += kPiece)
            bytes += stream.Write(std::string_view(text).substr(i, kPiece)).size();
        bytes += stream.Finish().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The Original Fade on prose as font markup, with fade options.
void Blend(benchmark::State& state, lumorra::FadeSettings settings) {
    const std::u16string text = Prose(static_cast<std::size_t>(state.range(0)));
    lumorra::RandomSource random;
    std::u16string out;
    for (auto _ : state) {
        lumorra::Generate(text, settings, random, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

lumorra::FadeSettings WithBlend(lumorra::Blend blend) {
    lumorra::FadeSettings options = ProseFade();
    options.blend = blend;
    return options;
}

lumorra::FadeSettings WithStops() {
    lumorra::FadeSettings options = ProseFade();
    options.stops = lumorra::PlaceStops({{0x0000FF, {}}, {0x00FF00, 30.0}, {0xFF0000, {}}});
    return options;
}

lumorra::FadeSettings WithGraphemes() {
    lumorra::FadeSettings options = ProseFade();
    options.graphemes = true;
    return options;
}

// A banner: 1,000 lines of 80 columns, letters and runs of spaces as in
// block letters.
std::u16string Banner() {
    std::u16string text;
    for (std::size_t line = 0; line < 1000; ++line) {
        for (std::size_t column = 0; column < 80; ++column)
            text += (column + line) % 7 < 2 ? u' ' : static_cast<char16_t>(u'A' + column % 26);
        text += u'\n';
    }
    return text;
}

void Lines(benchmark::State& state, lumorra::Lines lines) {
    const std::u16string text = Banner();
    lumorra::RandomSource random;
    std::u16string out;
    lumorra::FadeSettings settings = ProseFade();
    settings.lines = lines;
    for (auto _ : state) {
        lumorra::Generate(text, settings, random, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// 60 frames of 100 characters by a motion; no motion is the classic fade,
// once or 60 times.
void Frames(benchmark::State& state, std::optional<lumorra::Motion> motion, std::size_t fades) {
    const std::u16string text = Prose(100);
    lumorra::RandomSource random;
    std::u16string out;
    lumorra::FadeSettings settings = ProseFade();
    for (auto _ : state) {
        for (std::size_t k = 0; k < fades; ++k) {
            if (motion)
                settings.animation = {*motion, k, fades};
            lumorra::Generate(text, settings, random, out);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fades * text.size()));
}

// The fade written once, then fitted into limit per cent of its length.
void Fit(benchmark::State& state, lumorra::Format format, std::size_t percent) {
    const std::u16string text = Prose(static_cast<std::size_t>(state.range(0)));
    lumorra::RandomSource random;
    lumorra::FadeSettings settings = ProseFade();
    settings.format = format;
    lumorra::FadeOutput written;
    lumorra::Generate(text, settings, random, written);
    const std::size_t limit = text.size() * percent / 100;
    bool fits = false;
    for (auto _ : state) {
        const lumorra::FitResult fit = lumorra::FitOutput(text, settings, written, limit);
        fits = fit.fits;
        benchmark::DoNotOptimize(fit.markup.data());
    }
    state.SetLabel(fits ? "fits" : "nothing fits");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

double Fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}
double Slowest(const std::vector<double>& runs) {
    return *std::max_element(runs.begin(), runs.end());
}

void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ComputeStatistics("min", Fastest)
        ->ComputeStatistics("max", Slowest)
        ->ReportAggregatesOnly(true);
}

void FillBaseline(benchmark::State& state) {
    const auto units = static_cast<std::size_t>(state.range(0)) * kTagUnits;
    std::u16string out;
    for (auto _ : state) {
        out.assign(units, u'x');
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Lengths(benchmark::internal::Benchmark* bench) {
    bench->Arg(32'767)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(FillBaseline)->Apply(Lengths);
BENCHMARK_CAPTURE(GenerateFade, OriginalFade, lumorra::kOriginalFade)->Apply(Lengths);
BENCHMARK_CAPTURE(GenerateFade, MiddleFade, lumorra::kMiddleFade)->Apply(Lengths);
BENCHMARK_CAPTURE(GenerateFade, NewFade, lumorra::kNewFade)->Apply(Lengths);
BENCHMARK_CAPTURE(GenerateFade, RandomColors, lumorra::kRandomColors)->Apply(Lengths);
BENCHMARK_CAPTURE(FreshGenerateFade, OriginalFade, lumorra::kOriginalFade)->Apply(Lengths);

constexpr lumorra::WriteOptions kNoOption{};
constexpr lumorra::WriteOptions kMerge{false, true};
constexpr lumorra::WriteOptions kPlainSpaces{true, false};
constexpr lumorra::WriteOptions kMergePlainSpaces{true, true};
BENCHMARK_CAPTURE(Format, font_merge, lumorra::Format::kFont, kMerge)->Apply(Lengths);
BENCHMARK_CAPTURE(Format, font_plain_spaces, lumorra::Format::kFont, kPlainSpaces)->Apply(Lengths);
BENCHMARK_CAPTURE(Format, span_merge, lumorra::Format::kSpan, kMerge)->Apply(Lengths);
BENCHMARK_CAPTURE(Format, span_merge_plain_spaces, lumorra::Format::kSpan, kMergePlainSpaces)
    ->Apply(Lengths);
BENCHMARK_CAPTURE(Stream, font_merge, lumorra::Format::kFont, kMerge)->Apply(Lengths);
BENCHMARK_CAPTURE(Stream, font_plain_spaces, lumorra::Format::kFont, kPlainSpaces)->Apply(Lengths);
BENCHMARK_CAPTURE(Stream, span_merge, lumorra::Format::kSpan, kMerge)->Apply(Lengths);
BENCHMARK_CAPTURE(Stream, span_merge_plain_spaces, lumorra::Format::kSpan, kMergePlainSpaces)
    ->Apply(Lengths);
BENCHMARK_CAPTURE(Blend, linear, WithBlend(lumorra::Blend::kLinear))->Apply(Lengths);
BENCHMARK_CAPTURE(Blend, oklab, WithBlend(lumorra::Blend::kOklab))->Apply(Lengths);
BENCHMARK_CAPTURE(Blend, oklch, WithBlend(lumorra::Blend::kOklch))->Apply(Lengths);
BENCHMARK_CAPTURE(Blend, stops, WithStops())->Apply(Lengths);
BENCHMARK_CAPTURE(Blend, graphemes, WithGraphemes())->Apply(Lengths);
BENCHMARK_CAPTURE(Lines, along, lumorra::Lines{})->Apply(Repeated);
BENCHMARK_CAPTURE(Lines, columns, lumorra::Lines{lumorra::LineMode::kColumns})->Apply(Repeated);
BENCHMARK_CAPTURE(Lines, each, lumorra::Lines{lumorra::LineMode::kEach})->Apply(Repeated);
BENCHMARK_CAPTURE(Lines, diagonal, lumorra::Lines{lumorra::LineMode::kDiagonal})->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, classic_once, std::nullopt, 1)->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, classic_60, std::nullopt, 60)->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, scroll, lumorra::Motion::kScroll, 60)->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, bounce, lumorra::Motion::kBounce, 60)->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, pulse, lumorra::Motion::kPulse, 60)->Apply(Repeated);
BENCHMARK_CAPTURE(Frames, shine, lumorra::Motion::kShine, 60)->Apply(Repeated);

void FitLengths(benchmark::internal::Benchmark* bench) {
    Repeated(bench->Arg(4'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond));
}
BENCHMARK_CAPTURE(Format, ampersand_peer, *lumorra::FormatByName("ampersand"), kNoOption)
    ->Apply(FitLengths);
BENCHMARK_CAPTURE(Fit, ampersand, *lumorra::FormatByName("ampersand"), 150)->Apply(FitLengths);
BENCHMARK_CAPTURE(Format, minimessage_peer, lumorra::Format::kMiniMessage, kNoOption)
    ->Apply(FitLengths);
BENCHMARK_CAPTURE(Fit, minimessage, lumorra::Format::kMiniMessage, 150)->Apply(FitLengths);
BENCHMARK_CAPTURE(Fit, minimessage_nothing, lumorra::Format::kMiniMessage, 50)->Apply(FitLengths);

// The console table as usual, keeping each run's CPU time per iteration
// and rate for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double cpuSeconds = 0;
        double rate = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0 ||
                run.run_name.args.empty())
                continue;
            const auto rate = run.counters.find("items_per_second");
            figures_[run.run_name.function_name][std::stol(run.run_name.args)] = {
                run.cpu_accumulated_time / static_cast<double>(run.iterations),
                rate == run.counters.end() ? 0.0 : rate->second.value};
        }
    }

    void PrintSummary() const {
        const auto baseline = figures_.find("FillBaseline");
        const auto original = figures_.find("GenerateFade/OriginalFade");
        if (baseline == figures_.end() || original == figures_.end())
            return;
        std::printf("\nOriginal Fade against its targets (>= %.0f M chars/s, <= %.0fx the "
                    "baseline's time):\n",
                    kTargetRate / 1e6, kTargetRatio);
        for (const auto& [length, figures] : original->second) {
            const auto base = baseline->second.find(length);
            if (base == baseline->second.end())
                continue;
            const double ratio = figures.cpuSeconds / base->second.cpuSeconds;
            const bool met = figures.rate >= kTargetRate && ratio <= kTargetRatio;
            std::printf("  %8ld chars: %7.1f M chars/s, %5.2fx the baseline: %s\n", length,
                        figures.rate / 1e6, ratio, met ? "met" : "MISSED");
        }
    }

private:
    // Figures by benchmark and text length.
    std::map<std::string, std::map<long, Figures>> figures_;
};

} // namespace

int main(int argc, char** argv) {
    // Every format in the list, written whole and piece by piece.
    for (const lumorra::FormatEntry& entry : lumorra::Formats()) {
        const std::string name(entry.name);
        benchmark::RegisterBenchmark(("Format/" + name).c_str(), Format, entry.format, kNoOption)
            ->Apply(Lengths);
        benchmark::RegisterBenchmark(("Stream/" + name).c_str(), Stream, entry.format, kNoOption)
            ->Apply(Lengths);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintSummary();
    return 0;
}
