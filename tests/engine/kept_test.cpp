// Kept text: found by its patterns, written whole and uncoloured by every
// format and profile, taking no place in the fade: read back, the rest of
// the text has exactly the colours of a fade of the rest alone.
#include "fadesettings.h"
#include "formats/kept.h"
#include "formats/profiles.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

std::vector<KeptSpan> Found(std::u16string_view text, std::vector<std::u16string> patterns) {
    auto found = FindKept(text, patterns);
    EXPECT_TRUE(std::holds_alternative<std::vector<KeptSpan>>(found));
    return std::holds_alternative<std::vector<KeptSpan>>(found) ? std::get<0>(found)
                                                                : std::vector<KeptSpan>{};
}

TEST(Kept, PlaceholdersAndPatterns) {
    const std::u16string text = u"Hi %player%, {name} has %%money%% and 100% {not one}";
    const std::vector<KeptSpan> spans = Found(text, {std::u16string(kPlaceholderPattern)});
    std::vector<std::u16string> kept;
    for (const KeptSpan& span : spans)
        kept.push_back(text.substr(span.start, span.end - span.start));
    EXPECT_EQ(kept, (std::vector<std::u16string>{u"%player%", u"{name}", u"%%money%%"}));
    // Overlaps: the first pattern's match wins; the results come in order.
    const std::vector<KeptSpan> both = Found(u"abcdef", {u"cd", u"bc", u"ef", u"x*"});
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0].start, 2U);
    EXPECT_EQ(both[1].start, 4U);
    EXPECT_FALSE(KeepPatternError(u"(").empty());
    EXPECT_TRUE(KeepPatternError(u"%[a-z]+%").empty());
}

// Every format but the classic FONT one (which escapes nothing, and whose
// reader is the browser's) and every profile.
TEST(Kept, WholeUncolouredAndOutsideTheFade) {
    const std::u16string text = u"Hello %player%, you have {money} <b>coins</b> \\ & [b]";
    const std::vector<std::u16string> patterns = {std::u16string(kPlaceholderPattern), u"<b>"};
    const std::vector<KeptSpan> spans = Found(text, patterns);
    std::u16string rest;
    std::size_t at = 0;
    std::vector<bool> keptUnit(text.size(), false);
    for (const KeptSpan& span : spans) {
        rest += text.substr(at, span.start - at);
        for (std::size_t i = span.start; i < span.end; ++i)
            keptUnit[i] = true;
        at = span.end;
    }
    rest += text.substr(at);

    struct Target {
        std::string name;
        Format format;
        const FormatTemplate* custom;
    };
    std::vector<Target> targets;
    for (const char* name : {"font", "span", "ansi", "minimessage", "json", "ampersand", "legacy"})
        targets.push_back({name, *FormatByName(name), nullptr});
    for (const Profile& profile : Profiles())
        targets.push_back({profile.name, Format::kTemplate, &profile.format});
    for (const Target& target : targets) {
        for (const bool merge : {false, true}) {
            // Unmerged, the classic markup writes each character raw, a "<"
            // of the text too.
            if (target.name == "font" && !merge)
                continue;
            SCOPED_TRACE(target.name + (merge ? " merged" : ""));
            FadeSettings settings = ClassicSettings(0xFF0000, 0x0000FF, kOriginalFade, u"50");
            settings.format = target.format;
            settings.write.merge = merge;
            settings.write.custom = target.custom;
            settings.keep = patterns;
            RandomSource random;
            std::u16string out;
            Generate(text, settings, random, out);

            FadeSettings plain = settings;
            plain.keep.clear();
            RandomSource again;
            const CharacterColors colors = FadeColors(rest, plain, again);

            const TemplateScope scope(target.custom);
            const std::uint32_t none = 0xABCDEF;
            const std::vector<PreviewRun> runs = ReadFormat(target.format, out, none);
            std::u16string shown;
            std::vector<std::uint32_t> rgb;
            for (const PreviewRun& run : runs) {
                shown += run.text;
                rgb.insert(rgb.end(), run.text.size(), run.rgb);
            }
            ASSERT_EQ(ToUtf8(shown), ToUtf8(text)) << ToUtf8(out);
            std::size_t k = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (keptUnit[i]) {
                    EXPECT_EQ(rgb[i], none) << "unit " << i << " " << ToUtf8(out);
                } else {
                    const std::uint32_t expected =
                        target.name == "mirc" ? MircColor(NearestMircColor(colors.codes[k]))
                                              : colors.codes[k];
                    EXPECT_EQ(rgb[i], expected) << "unit " << i;
                    ++k;
                }
            }
            EXPECT_EQ(k, colors.codes.size());
        }
    }
}

} // namespace
} // namespace lumorra
