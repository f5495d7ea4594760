// SPDX-License-Identifier: MIT
#include "colorsequence.h"

#include "channel.h"
#include "fadesettings.h"

#include <algorithm>

namespace lumorra {
namespace {

Channels StepsBetween(const Channels& from, const Channels& to, std::size_t count) {
    const auto c = static_cast<double>(count);
    return {(to.blue - from.blue) / c, (to.green - from.green) / c, (to.red - from.red) / c};
}

} // namespace

ColorSequence::ColorSequence(const FadeSettings& settings, std::size_t n, RandomSource& random)
    : ColorSequence(&random, settings.blend) {
    const Method method = settings.method;
    split_ = n;
    total_ = n;
    if (n == 0)
        return;
    switch (method) {
    case Method::kMiddleFade: {
        const auto head = MiddleHeadCharacters(n, settings.percent);
        if (!head)
            return;
        split_ = *head;
        const bool classic = settings.ClassicColors();
        kind_ = classic ? Kind::kChannels : Kind::kStops;
        if (classic) {
            SetRun(runs_[0], settings.start, settings.end, *head);
            SetRun(runs_[1], settings.end, settings.start, n - *head);
        } else {
            SetStops(runs_[0], {{settings.start, 0}, {settings.end, 1}}, *head, true);
            SetStops(runs_[1], {{settings.end, 0}, {settings.start, 1}}, n - *head, true);
        }
        break;
    }
    case Method::kOriginalFade:
        if (settings.ClassicColors()) {
            kind_ = Kind::kChannels;
            SetRun(runs_[0], settings.start, settings.end, n);
        } else {
            kind_ = Kind::kStops;
            SetStops(runs_[0],
                     settings.stops.empty()
                         ? std::vector<PlacedStop>{{settings.start, 0}, {settings.end, 1}}
                         : settings.stops,
                     n, false);
        }
        break;
    case Method::kNewFade:
        kind_ = Kind::kNew;
        start_ = settings.start.Value();
        // The difference divided by the count, truncated toward zero; wide
        // types keep it exact for any length.
        step_ = (static_cast<std::int64_t>(settings.end.Value()) - settings.start.Value()) /
                static_cast<std::int64_t>(n);
        break;
    case Method::kRandomColors:
        kind_ = Kind::kRandom;
        break;
    case Method::kNone:
        break;
    }
}

ColorSequence ColorSequence::ForSamples(const FadeSettings& settings, RandomSource& random) {
    if (settings.method != Method::kMiddleFade)
        return ColorSequence(settings, 8, random);
    // The first half alone: four characters from start to end.
    ColorSequence sequence(&random, settings.blend);
    sequence.split_ = sequence.total_ = 4;
    if (settings.blend == Blend::kChannels) {
        sequence.kind_ = Kind::kChannels;
        sequence.SetRun(sequence.runs_[0], settings.start, settings.end, 4);
    } else {
        sequence.kind_ = Kind::kStops;
        sequence.SetStops(sequence.runs_[0], {{settings.start, 0}, {settings.end, 1}}, 4, true);
    }
    return sequence;
}

ColorSequence ColorSequence::ForChannelRun(const Channels& from, const Channels& to,
                                           std::size_t n) {
    ColorSequence sequence(nullptr, Blend::kChannels);
    sequence.split_ = sequence.total_ = n;
    if (n == 0)
        return sequence;
    sequence.kind_ = Kind::kChannels;
    sequence.SetRun(sequence.runs_[0], from, to, n);
    return sequence;
}

void ColorSequence::SetRun(Run& run, const Color& from, const Color& to, std::size_t count) {
    SetRun(run, SplitColor(from), SplitColor(to), count);
}

void ColorSequence::SetRun(Run& run, const Channels& from, const Channels& to, std::size_t count) {
    run.from = from;
    run.step = StepsBetween(from, to, count);
    run.count = count;
}

void ColorSequence::SetStops(Run& run, std::vector<PlacedStop> stops, std::size_t count,
                             bool segment) {
    run.stops = std::move(stops);
    run.ends.clear();
    for (std::size_t i = 0; i + 1 < run.stops.size(); ++i)
        run.ends.push_back(EndsIn(run.stops[i].color.Rgb(), run.stops[i + 1].color.Rgb(), blend_));
    run.count = count;
    run.segment = segment;
}

std::uint32_t ColorSequence::RunColor(const Run& run, std::size_t k) const {
    if (kind_ == Kind::kChannels) {
        // A run's first character takes its colour as it stands.
        if (k == 0)
            return Color::RgbOf(static_cast<unsigned>(run.from.red),
                                static_cast<unsigned>(run.from.green),
                                static_cast<unsigned>(run.from.blue));
        return ChannelColor(run.from, run.step, static_cast<double>(k));
    }
    const std::size_t m = run.count;
    if (run.segment)
        return SegmentColor(run.ends.front(), 0, 1, k, m, blend_);
    // The last stop the character has reached; at a hard edge, the later.
    const auto& stops = run.stops;
    const double at = static_cast<double>(k);
    std::size_t reached = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].position * static_cast<double>(m) <= at)
            reached = i;
    }
    if (reached == stops.size())
        return stops.front().color.Rgb();
    if (reached + 1 == stops.size())
        return stops.back().color.Rgb();
    return SegmentColor(run.ends[reached], stops[reached].position, stops[reached + 1].position, k,
                        m, blend_);
}

std::uint32_t ColorSequence::At(std::size_t k) {
    switch (kind_) {
    case Kind::kChannels:
    case Kind::kStops: {
        // The end, at k = n, belongs to the last run.
        const bool head = k < split_ || split_ == total_;
        return RunColor(runs_[head ? 0 : 1], head ? k : k - split_);
    }
    case Kind::kNew:
        return static_cast<std::uint32_t>(
            static_cast<ColorValue>(start_ + static_cast<std::int64_t>(k) * step_));
    case Kind::kRandom:
        return static_cast<std::uint32_t>(RandomColor(*random_));
    case Kind::kNone:
        break;
    }
    return 0;
}

void ColorSequence::Fill(std::uint32_t* codes, std::size_t count) {
    ForEach(count, [codes](std::uint32_t code) mutable { *codes++ = code; });
}

} // namespace lumorra
