// SPDX-License-Identifier: MIT
#include "colorsequence.h"

#include "channel.h"
#include "fadesettings.h"

#include <algorithm>

namespace lumorra {
namespace {

// How far the middle of the shine's band goes towards white.
constexpr double kShineLift = 0.7;

Channels StepsBetween(const Channels& from, const Channels& to, std::size_t count) {
    const auto c = static_cast<double>(count);
    return {(to.blue - from.blue) / c, (to.green - from.green) / c, (to.red - from.red) / c};
}

} // namespace

ColorSequence::ColorSequence(const FadeSettings& settings, std::size_t n, RandomSource& random)
    : ColorSequence(&random, settings.blend) {
    const Method method = settings.method;
    // Random Colors has no order to move: every frame draws afresh. A
    // Middle Fade declines by its own characters, not the finer steps.
    const Animation& animation = settings.animation;
    if (animation.Moving() && n > 0 &&
        (method == Method::kOriginalFade || method == Method::kNewFade ||
         (method == Method::kMiddleFade && MiddleHeadCharacters(n, settings.percent)))) {
        animation_ = animation;
        scale_ = std::min(animation.frames, kMaxFrames);
    }
    Build(settings, n * scale_);
    // A Middle Fade ends where it starts; the others run back.
    loop_ = method == Method::kMiddleFade ? total_ : 2 * total_;
}

void ColorSequence::Build(const FadeSettings& settings, std::size_t n) {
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

std::uint32_t ColorSequence::Still(std::size_t k) {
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

std::uint32_t ColorSequence::Looped(std::size_t q) {
    return q <= total_ ? Still(q) : Still(2 * total_ - q);
}

std::uint32_t ColorSequence::Moved(std::size_t k) {
    const std::size_t frames = scale_;
    const std::size_t frame = animation_.frame % frames;
    const std::size_t x = k * frames;
    // One frame's move: the loop in frames equal steps.
    const std::size_t step = loop_ / frames;
    const auto behind = [&](std::size_t by) { return (x + loop_ - by % loop_) % loop_; };
    switch (animation_.motion) {
    case Motion::kScroll:
        return Looped(behind(frame * step));
    case Motion::kReverse:
        return Looped((x + frame * step) % loop_);
    case Motion::kBounce:
        // Out for half the frames, back for the rest; an odd count turns
        // between two frames that stand still.
        return Looped(behind(std::min(frame, frames - frame) * step));
    case Motion::kPulse:
        return Looped(frame * step % loop_);
    case Motion::kShine:
        break;
    }
    // A band an eighth of the text wide on a track that runs the text
    // and a band's width beyond either end, so that the band enters and
    // leaves it unseen: at frame 0 it has just left, and the track turns
    // round on itself as the loop does.
    const std::size_t n = total_ / frames;
    const std::size_t half = std::max<std::size_t>(1, (n + 15) / 16);
    const std::size_t lap = n + 2 * half;
    const std::size_t track = lap * frames;
    const std::size_t along = (x + half * frames + track - frame * lap % track) % track;
    const std::size_t distance = std::min(along, track - along);
    const std::uint32_t code = Still(x);
    const double reach = static_cast<double>(half * frames);
    if (static_cast<double>(distance) >= reach)
        return code;
    // Every byte channel towards white alike, which is the same for the
    // packed values as for 0xRRGGBB.
    const double lift = kShineLift * (1 - static_cast<double>(distance) / reach);
    std::uint32_t out = code & ~0xFFFFFFu;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const double channel = static_cast<double>(code >> shift & 0xFF);
        out |= static_cast<std::uint32_t>(channel + (255 - channel) * lift + 0.5) << shift;
    }
    return out;
}

void ColorSequence::Fill(std::uint32_t* codes, std::size_t count) {
    ForEach(count, [codes](std::uint32_t code) mutable { *codes++ = code; });
}

} // namespace lumorra
