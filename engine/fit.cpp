// SPDX-License-Identifier: MIT
#include "fit.h"

#include "color/oklab.h"
#include "formats/convert.h"
#include "formats/kept.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "text/whitespace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lumorra {
namespace {

constexpr FitStepEntry kSteps[] = {
    {FitStep::kAsWritten, "as written"},
    {FitStep::kMerged, "with Merge Equal Colours and Plain Spaces"},
    {FitStep::kNearColors, "by merging colours within \u0394E %B"},
    {FitStep::kEveryK, "with one colour every %K characters"},
    {FitStep::kGradient, "with gradient tags within \u0394E %B"},
};

// The bounds that merging tries, in thousandths of ΔE: raised only as far
// as needed, found by bisection.
constexpr int kBoundSteps = static_cast<int>(kFitDeltaE * 1000 + 0.5);

// Work that finding the runs of one candidate may take, in characters
// measured, so that a very long text ends the search rather than the
// patience.
constexpr std::size_t kRunWork = 40'000'000;

// Fits tried to find the shortest reachable when nothing fits.
constexpr int kShortestRounds = 16;

class Lab {
public:
    const Coords& operator()(std::uint32_t rgb) {
        const auto found = cache_.find(rgb);
        if (found != cache_.end())
            return found->second;
        return cache_.emplace(rgb, OklabFromRgb(rgb)).first->second;
    }

private:
    std::unordered_map<std::uint32_t, Coords> cache_;
};

struct Character {
    std::size_t start = 0; // units, in the whole text
    std::size_t end = 0;
    bool white = false;
};

// A stretch of text between kept spans: its characters, first to last.
struct Piece {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t first = 0;
    std::size_t last = 0; // one past
};

// A unit the reader must show: the character it belongs to, or none for
// kept text.
struct Shown {
    char16_t unit;
    std::optional<std::size_t> character;
};

class Fitter {
public:
    Fitter(std::u16string_view text, const FadeSettings& settings, const FadeOutput& written)
        : text_(text), settings_(settings), entry_(FormatOf(settings.format)), written_(written) {
        if (!settings.keep.empty()) {
            auto found = FindKept(text, settings.keep);
            if (auto* spans = std::get_if<std::vector<KeptSpan>>(&found))
                kept_ = std::move(*spans);
        }
        Split();
        merged_ = settings.write;
        merged_.merge = true;
        merged_.plainSpaces = true;
    }

    // Whether the characters found are those the colours are for.
    bool Colored() const {
        return !written_.colors.codes.empty() && written_.colors.codes.size() == chars_.size();
    }

    FitResult Fit(std::size_t limit, unsigned steps) {
        const auto allowed = [steps](FitStep step) { return (steps & FitStepBit(step)) != 0; };
        FitResult result;
        result.before = CharacterCount(written_.markup);
        shortest_ = allowed(FitStep::kAsWritten) ? result.before : SIZE_MAX;
        if (allowed(FitStep::kAsWritten) && result.before <= limit) {
            result.fits = true;
            result.length = result.before;
            result.markup = written_.markup;
            result.tags = written_.tags;
            return result;
        }
        if (!Colored())
            return Nothing(result);
        if (reference_.empty())
            ReferenceColors();
        if (allowed(FitStep::kMerged) &&
            Try(result, limit, FitStep::kMerged,
                Write(written_.colors.codes, written_.colors.packed), {}))
            return result;
        if (allowed(FitStep::kNearColors) &&
            Bisected(result, limit, FitStep::kNearColors, [&](int bound) {
                const auto codes = NearColors(bound / 1000.0);
                return codes ? Write(*codes, false) : Candidate{.reachable = false};
            }))
            return result;
        if (allowed(FitStep::kEveryK) && EveryK(result, limit))
            return result;
        if (allowed(FitStep::kGradient) && entry_.gradient != nullptr &&
            entry_.gradient->usable(settings_.write) &&
            Bisected(result, limit, FitStep::kGradient,
                     [&](int bound) { return Gradient(bound / 1000.0); }))
            return result;
        return Nothing(result);
    }

private:
    struct Candidate {
        std::u16string markup;
        std::size_t tags = 0;
        std::size_t length = 0;
        bool reachable = true; // false where the work ran out
    };

    FitResult& Nothing(FitResult& result) {
        result.fits = false;
        result.length = shortest_;
        return result;
    }

    // The characters of the text outside its kept spans, as the colours
    // count them, and the pieces between the spans.
    void Split() {
        const std::vector<std::size_t>& ends = written_.ends;
        std::size_t at = 0;
        std::size_t rest = 0; // units of the text without its kept spans
        std::size_t k = 0;
        const auto piece = [&](std::size_t start, std::size_t end) {
            Piece p{start, end, chars_.size(), chars_.size()};
            for (std::size_t i = start; i < end;) {
                std::size_t next = i;
                if (ends.empty()) {
                    next = NextCodePoint(text_, i);
                } else {
                    next = k < ends.size() ? ends[k] - rest + start : end;
                    ++k;
                }
                next = std::clamp(next, i + 1, end);
                chars_.push_back({i, next, IsWhiteSpaceCharacter(text_.substr(i, next - i))});
                i = next;
            }
            p.last = chars_.size();
            rest += end - start;
            pieces_.push_back(p);
        };
        for (const KeptSpan& span : kept_) {
            piece(at, span.start);
            at = span.end;
        }
        piece(at, text_.size());
        shown_.clear();
        std::size_t c = 0;
        std::size_t span = 0;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            while (span < kept_.size() && kept_[span].end <= i)
                ++span;
            const bool keptUnit = span < kept_.size() && kept_[span].start <= i;
            while (!keptUnit && c < chars_.size() && chars_[c].end <= i)
                ++c;
            if (IsWhiteSpace(static_cast<char32_t>(text_[i])))
                continue;
            shown_.push_back({text_[i], keptUnit ? std::nullopt : std::optional(c)});
        }
    }

    // The fade's colour of each character as 0xRRGGBB, and its OKLab.
    void FadeRgb() {
        const CharacterColors& colors = written_.colors;
        rgb_.resize(colors.codes.size());
        labs_.resize(colors.codes.size());
        for (std::size_t c = 0; c < rgb_.size(); ++c) {
            rgb_[c] = colors.packed ? BrowserRgb(colors.codes[c], true) : colors.codes[c];
            labs_[c] = lab_(rgb_[c]);
        }
    }

    // The units the reader shows, white space aside, with their colours.
    std::vector<std::pair<char16_t, std::uint32_t>> Seen(std::u16string_view markup) {
        std::vector<std::pair<char16_t, std::uint32_t>> seen;
        std::size_t tags = 0;
        const std::vector<PreviewRun> runs =
            settings_.format == Format::kTemplate && settings_.write.custom != nullptr
                ? ReadTemplate(*settings_.write.custom, markup, kUncolored, &tags)
                : entry_.read(markup, kUncolored, &tags);
        for (const PreviewRun& run : runs) {
            for (const char16_t unit : run.text) {
                if (!IsWhiteSpace(static_cast<char32_t>(unit)))
                    seen.emplace_back(unit, run.rgb);
            }
        }
        return seen;
    }

    // The colours the target shows for the output as written, where it
    // shows the text; the fade's own elsewhere.
    void ReferenceColors() {
        FadeRgb();
        const auto seen = Seen(written_.markup);
        bool same = seen.size() == shown_.size();
        for (std::size_t i = 0; same && i < seen.size(); ++i)
            same = seen[i].first == shown_[i].unit;
        reference_.resize(shown_.size());
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const auto c = shown_[i].character;
            reference_[i] = same ? seen[i].second : (c ? rgb_[*c] : kUncolored);
        }
    }

    // Whether the target shows a candidate as the text, every character
    // within the bound of its reference colour.
    bool KeepsLook(std::u16string_view markup) {
        const auto seen = Seen(markup);
        if (seen.size() != shown_.size())
            return false;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].first != shown_[i].unit)
                return false;
            if (!shown_[i].character)
                continue;
            const std::uint32_t want = reference_[i];
            const std::uint32_t got = seen[i].second;
            if (want == got)
                continue;
            if (want == kUncolored || got == kUncolored)
                return false;
            if (DeltaEOk(lab_(want), lab_(got)) > kFitDeltaE + 1e-9)
                return false;
        }
        return true;
    }

    Candidate Write(const std::vector<std::uint32_t>& codes, bool packed) {
        Candidate candidate;
        const CharacterColors colors{codes, packed};
        const TemplateScope scope(settings_.write.custom);
        if (kept_.empty())
            candidate.tags = entry_.write(text_, colors, merged_, candidate.markup, written_.ends);
        else
            candidate.tags =
                entry_.writeKept(text_, kept_, colors, merged_, candidate.markup, written_.ends);
        candidate.length = CharacterCount(candidate.markup);
        return candidate;
    }

    // Takes a candidate that fits and keeps the look; one that keeps it
    // counts towards the shortest reachable.
    bool Try(FitResult& result, std::size_t limit, FitStep step, Candidate candidate,
             double parameter) {
        if (!candidate.reachable || !KeepsLook(candidate.markup))
            return false;
        shortest_ = std::min(shortest_, candidate.length);
        if (candidate.length > limit)
            return false;
        result.fits = true;
        result.step = step;
        if (step == FitStep::kEveryK)
            result.every = static_cast<std::size_t>(parameter);
        else if (step != FitStep::kMerged)
            result.deltaE = parameter;
        result.length = candidate.length;
        result.markup = std::move(candidate.markup);
        result.tags = candidate.tags;
        return true;
    }

    // A step whose bound is raised only as far as needed: the least bound
    // in thousandths whose candidate fits, found by bisection.
    template <typename Make>
    bool Bisected(FitResult& result, std::size_t limit, FitStep step, const Make& make) {
        Candidate widest = make(kBoundSteps);
        if (!widest.reachable || widest.length > limit)
            return Try(result, limit, step, std::move(widest), kFitDeltaE);
        int low = 0; // does not fit (0 is the merge of equal colours, tried already)
        int high = kBoundSteps;
        Candidate best = std::move(widest);
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            Candidate candidate = make(middle);
            if (candidate.reachable && candidate.length <= limit) {
                high = middle;
                best = std::move(candidate);
            } else {
                low = middle;
            }
        }
        return Try(result, limit, step, std::move(best), high / 1000.0);
    }

    // The last place from s on that keeps(s, e) holds for, found by
    // doubling, then bisection; s itself always does.
    template <typename Keeps>
    static std::size_t Farthest(std::size_t s, std::size_t size, const Keeps& keeps) {
        std::size_t good = s;
        std::size_t step = 1;
        while (good + step < size && keeps(s, good + step)) {
            good += step;
            step *= 2;
        }
        std::size_t bad = std::min(good + step, size);
        while (bad - good > 1) {
            const std::size_t middle = good + (bad - good) / 2;
            (keeps(s, middle) ? good : bad) = middle;
        }
        return good;
    }

    // Runs of neighbours, each in the colour of its middle character, as
    // long as every one of them stays within bound of it; white space takes
    // the colour before it. Nothing where the work runs out.
    std::optional<std::vector<std::uint32_t>> NearColors(double bound) const {
        const std::vector<std::size_t> visible = Visible();
        std::vector<std::uint32_t> codes(rgb_);
        std::size_t work = 0;
        const auto keeps = [&](std::size_t a, std::size_t b) {
            const Coords& middle = labs_[visible[a + (b - a) / 2]];
            work += b - a + 1;
            for (std::size_t v = a; v <= b; ++v) {
                if (DeltaEOk(labs_[visible[v]], middle) > bound)
                    return false;
            }
            return true;
        };
        for (std::size_t a = 0; a < visible.size();) {
            if (work > kRunWork)
                return std::nullopt;
            const std::size_t b = Farthest(a, visible.size(), keeps);
            const std::uint32_t rgb = rgb_[visible[a + (b - a) / 2]];
            const std::size_t last = b + 1 < visible.size() ? visible[b + 1] : rgb_.size();
            for (std::size_t c = visible[a]; c < last; ++c)
                codes[c] = rgb;
            a = b + 1;
        }
        return codes;
    }

    // The characters that are not white space, in order.
    std::vector<std::size_t> Visible() const {
        std::vector<std::size_t> visible;
        for (std::size_t c = 0; c < chars_.size(); ++c) {
            if (!chars_[c].white)
                visible.push_back(c);
        }
        return visible;
    }

    // Every k visible characters take the colour of the middle one; white
    // space the colour before it. worst gets the largest ΔE that makes.
    std::vector<std::uint32_t> Every(const std::vector<std::size_t>& visible, std::size_t k,
                                     double& worst) const {
        std::vector<std::uint32_t> codes(rgb_);
        worst = 0;
        for (std::size_t g = 0; g < visible.size(); g += k) {
            const std::size_t size = std::min(k, visible.size() - g);
            const std::size_t middle = visible[g + (size - 1) / 2];
            const std::size_t last = g + size < visible.size() ? visible[g + size] : rgb_.size();
            for (std::size_t c = visible[g]; c < last; ++c) {
                codes[c] = rgb_[middle];
                if (!chars_[c].white)
                    worst = std::max(worst, DeltaEOk(labs_[c], labs_[middle]));
            }
        }
        return codes;
    }

    bool EveryK(FitResult& result, std::size_t limit) {
        const std::vector<std::size_t> visible = Visible();
        if (visible.size() < 2)
            return false;
        double worst = 0;
        // The largest k within the bound: the worst ΔE grows with k.
        std::size_t low = 1;
        std::size_t high = visible.size() + 1; // beyond the bound, or past every k
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            Every(visible, middle, worst);
            (worst <= kFitDeltaE ? low : high) = middle;
        }
        const std::size_t widest = low;
        if (widest < 2)
            return false;
        Candidate candidate = Write(Every(visible, widest, worst), false);
        if (candidate.length > limit)
            return Try(result, limit, FitStep::kEveryK, std::move(candidate),
                       static_cast<double>(widest));
        // The least k that fits.
        std::size_t fails = 1;
        std::size_t fits = widest;
        while (fits - fails > 1) {
            const std::size_t middle = fails + (fits - fails) / 2;
            Candidate next = Write(Every(visible, middle, worst), false);
            if (next.length <= limit) {
                fits = middle;
                candidate = std::move(next);
            } else {
                fails = middle;
            }
        }
        return Try(result, limit, FitStep::kEveryK, std::move(candidate),
                   static_cast<double>(fits));
    }

    // Runs of one gradient tag each: from each run's first place, as many
    // places as its gradient keeps within bound (found by doubling, then
    // bisection), a place a code point as the tag counts them.
    Candidate Gradient(double bound) {
        Candidate candidate;
        const RunGradient& gradient = *entry_.gradient;
        std::size_t work = 0;
        struct Run {
            std::size_t start, end; // units
            std::optional<std::pair<std::uint32_t, std::uint32_t>> colors;
        };
        std::vector<Run> runs;
        std::vector<std::size_t> places; // the character of each code point
        std::vector<std::size_t> unitOf;
        for (std::size_t p = 0; p < pieces_.size(); ++p) {
            const Piece& piece = pieces_[p];
            places.clear();
            unitOf.clear();
            for (std::size_t c = piece.first; c < piece.last; ++c) {
                for (std::size_t i = chars_[c].start; i < chars_[c].end;
                     i = NextCodePoint(text_, i)) {
                    places.push_back(c);
                    unitOf.push_back(i);
                }
            }
            unitOf.push_back(piece.end);
            // The colours a run from s to e (places, inclusive) fades
            // between: its first and last characters' that are not white.
            const auto ends =
                [&](std::size_t s,
                    std::size_t e) -> std::optional<std::pair<std::uint32_t, std::uint32_t>> {
                std::size_t a = s;
                while (a <= e && chars_[places[a]].white)
                    ++a;
                if (a > e)
                    return std::nullopt;
                std::size_t b = e;
                while (chars_[places[b]].white)
                    --b;
                return std::pair(rgb_[places[a]], rgb_[places[b]]);
            };
            const auto keeps = [&](std::size_t s, std::size_t e) {
                const auto colors = ends(s, e);
                if (!colors)
                    return true;
                const std::size_t size = e - s + 1;
                work += size;
                for (std::size_t q = s; q <= e; ++q) {
                    const std::size_t c = places[q];
                    if (chars_[c].white)
                        continue;
                    const std::uint32_t rgb =
                        gradient.at(colors->first, colors->second, q - s, size);
                    if (rgb != rgb_[c] && DeltaEOk(lab_(rgb), labs_[c]) > bound)
                        return false;
                }
                return true;
            };
            for (std::size_t s = 0; s < places.size();) {
                if (work > kRunWork) {
                    candidate.reachable = false;
                    return candidate;
                }
                const std::size_t good = Farthest(s, places.size(), keeps);
                runs.push_back({unitOf[s], unitOf[good + 1], ends(s, good)});
                s = good + 1;
            }
            if (p + 1 < pieces_.size())
                runs.push_back({kept_[p].start, kept_[p].end, std::nullopt});
        }
        std::u16string& out = candidate.markup;
        const Styles styles = settings_.write.styles;
        const TemplateScope scope(settings_.write.custom);
        gradient.begin(out, styles);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Run& run = runs[r];
            const std::u16string_view part = text_.substr(run.start, run.end - run.start);
            if (run.colors) {
                gradient.run(out, part, run.colors->first, run.colors->second,
                             r + 1 == runs.size());
                ++candidate.tags;
            } else {
                gradient.bare(out, part);
            }
        }
        gradient.end(out, styles);
        candidate.length = CharacterCount(candidate.markup);
        return candidate;
    }

    std::u16string_view text_;
    const FadeSettings& settings_;
    const FormatEntry& entry_;
    const FadeOutput& written_;
    WriteOptions merged_;
    std::vector<KeptSpan> kept_;
    std::vector<Character> chars_;
    std::vector<Piece> pieces_;
    std::vector<Shown> shown_;
    std::vector<std::uint32_t> rgb_;
    std::vector<Coords> labs_;
    std::vector<std::uint32_t> reference_;
    Lab lab_;
    std::size_t shortest_ = 0;
};

std::string Replace(std::string text, std::string_view what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

std::span<const FitStepEntry> FitSteps() {
    return kSteps;
}

FitResult FitOutput(std::u16string_view text, const FadeSettings& settings,
                    const FadeOutput& written, std::size_t limit, unsigned steps) {
    // Every encoding writes each character of the text: a text longer than
    // the limit fits in none, which is said without trying them (a search
    // that reads back long markup would take seconds).
    if (const std::size_t alone = CharacterCount(text); alone > limit) {
        FitResult result;
        result.before = CharacterCount(written.markup);
        result.length = alone;
        result.textAlone = true;
        return result;
    }
    Fitter fitter(text, settings, written);
    FitResult result = fitter.Fit(limit, steps);
    // The lengths of the steps' candidates go up and down with their bound
    // or k, so the shortest of their widest ones may still be beaten: the
    // shortest reachable is the least limit that a fit meets.
    for (int again = 0; !result.fits && again < kShortestRounds && result.length > 1; ++again) {
        const FitResult shorter = fitter.Fit(result.length - 1, steps);
        if (!shorter.fits)
            break;
        result.length = shorter.length;
    }
    return result;
}

std::string DescribeFit(const FitResult& result, std::size_t limit) {
    char bound[32];
    if (result.textAlone)
        return "nothing fits in " + std::to_string(limit) + " characters: the text alone is " +
               std::to_string(result.length);
    if (!result.fits) {
        std::snprintf(bound, sizeof bound, "%.2f", kFitDeltaE);
        return "nothing fits in " + std::to_string(limit) +
               " characters: the shortest that keeps every colour within \u0394E " + bound +
               " is " + std::to_string(result.length);
    }
    std::snprintf(bound, sizeof bound, "%.3f", result.deltaE);
    std::string how(kSteps[static_cast<std::size_t>(result.step)].how);
    how = Replace(Replace(std::move(how), "%B", bound), "%K", std::to_string(result.every));
    if (result.step == FitStep::kAsWritten)
        return "fits " + how + ": " + std::to_string(result.length) + " of " +
               std::to_string(limit) + " characters";
    return "fitted to " + std::to_string(result.length) + " of " + std::to_string(limit) +
           " characters " + how + " (" + std::to_string(result.before) + " as written)";
}

} // namespace lumorra
