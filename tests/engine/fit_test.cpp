// Output fitted to a length: every fitted output within its limit and,
// read back by the format's own reader, every visible character within the
// bound of the colour it shows as written; the steps in their order, each
// bound raised only as far as needed; the shortest length reachable when
// nothing fits.
#include "color/oklab.h"
#include "fadesettings.h"
#include "fit.h"
#include "formats/convert.h"
#include "formats/profiles.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "presets.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

struct Target {
    std::string name;
    Format format;
    const FormatTemplate* custom = nullptr;
};

std::vector<Target> Targets() {
    std::vector<Target> targets;
    for (const FormatEntry& entry : Formats())
        targets.push_back({std::string(entry.name), entry.format});
    for (const Profile& profile : Profiles())
        targets.push_back({profile.name, Format::kTemplate, &profile.format});
    return targets;
}

std::u16string Name(std::size_t length) {
    const std::u16string words = u"Lumorra the bright <3 & co. ";
    std::u16string text;
    while (text.size() < length)
        text += words;
    return text.substr(0, length);
}

FadeSettings Settings(const Target& target, bool rainbow) {
    FadeSettings settings = ClassicSettings(0xFF0000, 0x00FFFF, Method::kOriginalFade, 50);
    if (rainbow) {
        const std::vector<ColorStop> stops = PresetStops(*PresetByName("rainbow"));
        settings.start = stops.front().color;
        settings.end = stops.back().color;
        settings.stops = PlaceStops(stops);
    }
    settings.format = target.format;
    settings.write.custom = target.custom;
    return settings;
}

// The units the reader shows, white space aside, with their colours.
std::vector<std::pair<char16_t, std::uint32_t>> Shown(const Target& target,
                                                      std::u16string_view markup) {
    const TemplateScope scope(target.custom);
    std::vector<std::pair<char16_t, std::uint32_t>> shown;
    for (const PreviewRun& run : ReadFormat(target.format, markup, kUncolored)) {
        for (const char16_t unit : run.text) {
            if (!IsWhiteSpace(static_cast<char32_t>(unit)))
                shown.emplace_back(unit, run.rgb);
        }
    }
    return shown;
}

// Whether a fitted output shows what the output as written shows, each
// colour within the bound; the worst ΔE in worst.
void ExpectSameLook(const Target& target, std::u16string_view written, std::u16string_view fitted,
                    std::size_t keptUnits = 0) {
    const auto want = Shown(target, written);
    const auto got = Shown(target, fitted);
    ASSERT_EQ(got.size(), want.size());
    double worst = 0;
    std::size_t uncoloured = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].first, want[i].first) << "at " << i;
        if (want[i].second == kUncolored || got[i].second == kUncolored) {
            uncoloured += got[i].second != want[i].second ? 1 : 0;
            continue;
        }
        worst =
            std::max(worst, DeltaEOk(OklabFromRgb(want[i].second), OklabFromRgb(got[i].second)));
    }
    EXPECT_LE(uncoloured, keptUnits);
    EXPECT_LE(worst, kFitDeltaE + 1e-9);
}

FitResult Fitted(std::u16string_view text, const FadeSettings& settings, std::size_t limit,
                 FadeOutput* out = nullptr, unsigned steps = kAllFitSteps) {
    RandomSource random;
    FadeOutput written;
    Generate(text, settings, random, written);
    const TemplateScope scope(settings.write.custom);
    FitResult result = FitOutput(text, settings, written, limit, steps);
    if (out)
        *out = std::move(written);
    return result;
}

TEST(Fit, EveryFittedOutputWithinItsLimitAndBound) {
    for (const Target& target : Targets()) {
        for (const std::size_t length : {1U, 20U, 40U, 80U, 300U}) {
            for (const bool rainbow : {false, true}) {
                for (const std::size_t limit : {16U, 64U, 256U, 400U, 2000U}) {
                    SCOPED_TRACE(target.name + " " + std::to_string(length) + " at " +
                                 std::to_string(limit) + (rainbow ? " rainbow" : ""));
                    const std::u16string text = Name(length);
                    const FadeSettings settings = Settings(target, rainbow);
                    FadeOutput written;
                    const FitResult fit = Fitted(text, settings, limit, &written);
                    EXPECT_EQ(fit.before, CharacterCount(written.markup));
                    if (!fit.fits) {
                        EXPECT_TRUE(fit.markup.empty());
                        EXPECT_GT(fit.length, limit);
                        // A text longer than the limit is said to be so,
                        // and nothing is tried.
                        EXPECT_EQ(fit.textAlone, length > limit);
                        if (fit.textAlone) {
                            EXPECT_EQ(fit.length, length);
                            continue;
                        }
                        // The shortest reachable is reached with that limit,
                        // and no shorter limit is.
                        const FitResult shortest = Fitted(text, settings, fit.length);
                        EXPECT_TRUE(shortest.fits);
                        EXPECT_LE(shortest.length, fit.length);
                        EXPECT_FALSE(Fitted(text, settings, fit.length - 1).fits);
                        continue;
                    }
                    EXPECT_LE(fit.length, limit);
                    EXPECT_EQ(fit.length, CharacterCount(fit.markup));
                    if (fit.step == FitStep::kAsWritten) {
                        EXPECT_EQ(fit.markup, written.markup);
                    }
                    ExpectSameLook(target, written.markup, fit.markup);
                }
            }
        }
    }
}

// Each step where the ones before it cannot fit: the first that fits is
// taken, each earlier one alone fits nowhere, and the step alone fits.
// Runs in the colour of their middle character leave one colour every k
// characters hardly a chance, so that step is also tried alone.
TEST(Fit, StepsInTheirOrder) {
    const Target ampersand{"ampersand", *FormatByName("ampersand")};
    const Target minimessage{"minimessage", Format::kMiniMessage};
    const Target span{"span", Format::kSpan};
    const struct {
        Target target;
        std::size_t length;
        bool rainbow;
        bool sameColour;
        std::size_t limit;
        FitStep step;
        unsigned steps = kAllFitSteps;
    } cases[] = {
        {ampersand, 20, false, false, 256, FitStep::kAsWritten},
        {span, 40, false, true, 256, FitStep::kMerged},
        {ampersand, 40, false, false, 256, FitStep::kNearColors},
        {ampersand, 200, false, false, 300, FitStep::kEveryK,
         kAllFitSteps & ~FitStepBit(FitStep::kNearColors)},
        {minimessage, 200, false, false, 240, FitStep::kGradient},
        {minimessage, 200, true, false, 385, FitStep::kGradient},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.name + " " + std::to_string(c.length) + " at " +
                     std::to_string(c.limit));
        FadeSettings settings = Settings(c.target, c.rainbow);
        if (c.sameColour)
            settings.end = settings.start;
        const std::u16string text = Name(c.length);
        const FitResult fit = Fitted(text, settings, c.limit, nullptr, c.steps);
        ASSERT_TRUE(fit.fits) << DescribeFit(fit, c.limit);
        EXPECT_EQ(fit.step, c.step) << DescribeFit(fit, c.limit);
        for (const FitStepEntry& earlier : FitSteps()) {
            if (earlier.step >= c.step || (c.steps & FitStepBit(earlier.step)) == 0)
                continue;
            EXPECT_FALSE(Fitted(text, settings, c.limit, nullptr, FitStepBit(earlier.step)).fits)
                << earlier.how;
        }
        const FitResult alone = Fitted(text, settings, c.limit, nullptr, FitStepBit(c.step));
        EXPECT_TRUE(alone.fits);
        EXPECT_EQ(alone.markup, fit.markup);
    }
}

// A bound or k is raised only as far as needed: a looser limit never takes
// a later step or a larger bound, and the bound found is the least in its
// steps of 0.001 that fits.
TEST(Fit, RaisedOnlyAsFarAsNeeded) {
    const Target minimessage{"minimessage", Format::kMiniMessage};
    const std::u16string text = Name(120);
    const FadeSettings settings = Settings(minimessage, true);
    FitResult previous;
    bool first = true;
    for (std::size_t limit = 1200; limit >= 300; limit -= 20) {
        SCOPED_TRACE(limit);
        const FitResult fit = Fitted(text, settings, limit);
        if (!fit.fits)
            break;
        if (!first) {
            EXPECT_GE(fit.step, previous.step);
            if (fit.step == previous.step) {
                EXPECT_GE(fit.deltaE, previous.deltaE);
                EXPECT_GE(fit.every, previous.every);
            }
        }
        if (fit.step == FitStep::kNearColors && fit.deltaE > 0.001) {
            // The next bound down does not fit: the fit at this length
            // would otherwise have found it.
            const FitResult tighter = Fitted(text, settings, fit.length - 1);
            EXPECT_TRUE(!tighter.fits || tighter.step > fit.step || tighter.deltaE >= fit.deltaE);
        }
        previous = fit;
        first = false;
    }
    EXPECT_FALSE(first);
}

TEST(Fit, NothingFitsSaysTheShortest) {
    const Target json{"json", *FormatByName("json")};
    const FitResult fit = Fitted(Name(40), Settings(json, false), 100);
    EXPECT_FALSE(fit.fits);
    EXPECT_TRUE(fit.markup.empty());
    EXPECT_GT(fit.length, 100U);
    EXPECT_LT(fit.length, fit.before);
    EXPECT_NE(DescribeFit(fit, 100).find("is " + std::to_string(fit.length)), std::string::npos);
    // Shorter than the text itself: nothing can fit.
    EXPECT_FALSE(Fitted(Name(40), Settings(json, false), 39).fits);
}

// Kept placeholders, clusters, the New Fade's packed codes, a Middle Fade
// that declines and an empty text.
TEST(Fit, KeptTextClustersPackedAndBare) {
    const Target minimessage{"minimessage", Format::kMiniMessage};
    const Target font{"font", Format::kFont};
    const Target hexTag{"hex-tag", Format::kTemplate, &ProfileByName("hex-tag")->format};
    struct Case {
        const char* what;
        Target target;
        std::u16string text;
        std::size_t limit;
        void (*adjust)(FadeSettings&);
        bool fits;
        std::size_t keptUnits;
    };
    const Case cases[] = {
        {"kept", minimessage, u"Welcome %player% to the long bright server of {world}!", 200,
         [](FadeSettings& s) { s.keep = {std::u16string(kPlaceholderPattern)}; }, true, 15},
        {"kept gradient", minimessage, Name(150) + u"%player%" + Name(150), 500,
         [](FadeSettings& s) {
             s.keep = {std::u16string(kPlaceholderPattern)};
             s.stops = PlaceStops(PresetStops(*PresetByName("rainbow")));
         },
         true, 8},
        {"kept profile", hexTag, u"Hi %player%, {money} coins <for> you & me", 200,
         [](FadeSettings& s) { s.keep = {std::u16string(kPlaceholderPattern)}; }, true, 15},
        {"clusters", minimessage,
         u"e\u0301e\u0301 \U0001F44D\U0001F3FD flags \U0001F1EB\U0001F1F7 " + Name(60), 300,
         [](FadeSettings& s) { s.graphemes = true; }, true, 0},
        {"packed", font, Name(30), 600, [](FadeSettings& s) { s.method = Method::kNewFade; }, true,
         0},
        {"declined", minimessage, u"a", 1, [](FadeSettings& s) { s.method = Method::kMiddleFade; },
         true, 0},
        {"declined over", minimessage, u"ab", 1,
         [](FadeSettings& s) { s.method = Method::kMiddleFade; }, false, 0},
        {"empty", minimessage, u"", 1, [](FadeSettings&) {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FadeSettings settings = Settings(c.target, false);
        c.adjust(settings);
        FadeOutput written;
        const FitResult fit = Fitted(c.text, settings, c.limit, &written);
        ASSERT_EQ(fit.fits, c.fits) << DescribeFit(fit, c.limit);
        if (!fit.fits)
            continue;
        EXPECT_LE(fit.length, c.limit);
        ExpectSameLook(c.target, written.markup, fit.markup, c.keptUnits);
        if (!settings.keep.empty()) {
            // Kept text comes out whole.
            for (const std::u16string_view kept : {u"%player%", u"{world}", u"{money}"}) {
                if (c.text.find(kept) != std::u16string::npos) {
                    EXPECT_NE(fit.markup.find(kept), std::u16string::npos) << ToUtf8(kept);
                }
            }
        }
    }
}

// A profile's gradient: its start and end codes around a run, in the run's
// two colours, and taken where the profile's reader shows the fade within
// the bound.
TEST(Fit, ProfileGradientTags) {
    const Profile* cmi = ProfileByName("cmi");
    ASSERT_NE(cmi, nullptr);
    const RunGradient* gradient = FormatOf(Format::kTemplate).gradient;
    ASSERT_NE(gradient, nullptr);
    WriteOptions options;
    options.custom = &cmi->format;
    EXPECT_TRUE(gradient->usable(options));
    const Profile* terraria = ProfileByName("terraria");
    ASSERT_NE(terraria, nullptr);
    options.custom = &terraria->format;
    EXPECT_FALSE(gradient->usable(options));
    std::u16string out;
    {
        const TemplateScope scope(&cmi->format);
        gradient->run(out, u"ab c", 0xFF0000, 0x0000FF, false);
    }
    EXPECT_EQ(ToUtf8(out), "{#ff0000>}ab c{#0000ff<}");

    const Target target{"cmi", Format::kTemplate, &cmi->format};
    for (const bool rainbow : {false, true}) {
        FadeOutput written;
        const FitResult fit = Fitted(Name(200), Settings(target, rainbow), 400, &written,
                                     FitStepBit(FitStep::kGradient));
        ASSERT_TRUE(fit.fits) << rainbow;
        EXPECT_EQ(fit.step, FitStep::kGradient);
        EXPECT_NE(ToUtf8(fit.markup).find("<}"), std::string::npos);
        ExpectSameLook(target, written.markup, fit.markup);
    }
}

} // namespace
} // namespace lumorra
