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

// Every format (the classic FONT one merged: unmerged it writes a "<" of the
// text raw) and every profile.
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

// The fade counts the characters of each stretch between kept spans as the
// writer does, on its own: two halves of a pair, or a letter and a mark,
// that kept text parts are two characters, not one made by the joining.
TEST(Kept, StretchesJoinIntoNoCharacter) {
    const struct {
        std::u16string text;
        bool graphemes;
        std::size_t characters;
    } cases[] = {
        {u"a\xD83D%p%\xDE00"
         u"z",
         false, 4},
        {u"e%p%\u0301x", true, 3},
        {u"\U0001F1EB%p%\U0001F1F7", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        FadeSettings settings = ClassicSettings(0xFF0000, 0x0000FF, kOriginalFade, u"50");
        settings.format = Format::kAnsi;
        settings.graphemes = c.graphemes;
        settings.keep = {std::u16string(kPlaceholderPattern)};
        RandomSource random;
        FadeOutput output;
        Generate(c.text, settings, random, output);
        EXPECT_EQ(output.colors.codes.size(), c.characters);
        EXPECT_EQ(output.tags, c.characters);
        if (c.graphemes) {
            EXPECT_EQ(output.ends.size(), c.characters);
        }
    }
}

} // namespace
} // namespace lumorra
