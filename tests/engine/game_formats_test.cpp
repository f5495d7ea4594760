// The game's formats: the ampersand hex codes, the legacy hex codes with "&"
// and "§", and JSON text components. Their writers on small cases written
// out by hand, their readers on what players write, and every fade read
// back by the format's own reader with each character's colour and styles.
// The stream's pieces against the whole text for every format and style.
#include "fadesettings.h"
#include "formats/ampersand.h"
#include "formats/format.h"
#include "formats/json.h"
#include "formats/legacy.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/stream.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

using Runs = std::vector<PreviewRun>;

Format Named(std::string_view name) {
    const auto format = FormatByName(name);
    EXPECT_TRUE(format) << name;
    return format.value_or(Format::kFont);
}

constexpr Styles kBold{.bold = true};
constexpr Styles kAll{true, true, true, true};

TEST(GameWriters, SmallCases) {
    const CharacterColors two{{0xFF0000, 0x00FF00}, false};
    const CharacterColors same{{0x0000AB, 0x0000AB, 0x0000AB}, false};
    const struct {
        const char* label;
        std::string_view format;
        std::u16string text;
        CharacterColors colors;
        WriteOptions options;
        std::u16string out;
        std::size_t tags;
    } cases[] = {
        {"ampersand", "ampersand", u"ab", two, {}, u"&#FF0000a&#00FF00b", 2},
        {"ampersand merges always", "ampersand", u"a&b", same, {}, u"&#0000ABa&b", 1},
        {"ampersand styles after every code",
         "ampersand",
         u"ab",
         two,
         {.styles = {.bold = true, .strikethrough = true}},
         u"&l&m&#FF0000&l&ma&#00FF00&l&mb",
         2},
        {"ampersand plain space in the sequence",
         "ampersand",
         u" a b",
         {{1, 2, 3, 4}, false},
         {.plainSpaces = true},
         u" &#000002a &#000004b",
         2},
        {"ampersand declined", "ampersand", u"a&b", {}, {}, u"a&b", 0},
        {"legacy declined, styles first", "legacy", u"a&b", {}, {.styles = kBold}, u"&la&b", 0},
        {"legacy", "legacy", u"ab", two, {}, u"&x&f&f&0&0&0&0a&x&0&0&f&f&0&0b", 2},
        {"legacy all styles",
         "legacy",
         u"a",
         {{0x123456}, false},
         {.styles = kAll},
         u"&l&o&n&m&x&1&2&3&4&5&6&l&o&n&ma",
         1},
        {"section",
         "section",
         u"ab",
         same,
         {},
         u"\u00A7x\u00A70\u00A70\u00A70\u00A70\u00A7a\u00A7bab",
         1},
        {"section bold",
         "section",
         u"a",
         {{0xABCDEF}, false},
         {.styles = kBold},
         u"\u00A7l\u00A7x\u00A7a\u00A7b\u00A7c\u00A7d\u00A7e\u00A7f\u00A7la",
         1},
        {"json",
         "json",
         u"ab",
         two,
         {},
         u"[\"\",{\"color\":\"#ff0000\",\"text\":\"a\"},{\"color\":\"#00ff00\",\"text\":\"b\"}]",
         2},
        {"json: each character its own component without merge",
         "json",
         u"aa",
         {{1, 1}, false},
         {},
         u"[\"\",{\"color\":\"#000001\",\"text\":\"a\"},{\"color\":\"#000001\",\"text\":\"a\"}]",
         2},
        {"json merged",
         "json",
         u"a b",
         same,
         {.merge = true},
         u"[\"\",{\"color\":\"#0000ab\",\"text\":\"a b\"}]",
         1},
        {"json escapes",
         "json",
         u"\"\\\x01\n\t\u00E9\U0001F600",
         {{1, 1, 1, 1, 1, 1, 1}, false},
         {.merge = true},
         u"[\"\",{\"color\":\"#000001\",\"text\":\"\\\"\\\\\\u0001\\n\\t\u00E9\U0001F600\"}]",
         1},
        {"json lone surrogate as U+FFFD",
         "json",
         u"\xD800",
         {{1}, false},
         {},
         u"[\"\",{\"color\":\"#000001\",\"text\":\"\uFFFD\"}]",
         1},
        {"json plain spaces: a string each",
         "json",
         u" a \r\n",
         {{1, 2, 3, 4, 5}, false},
         {.plainSpaces = true},
         u"[\"\",\" \",{\"color\":\"#000002\",\"text\":\"a\"},\" \",\"\\r\",\"\\n\"]",
         1},
        {"json styles on the parent",
         "json",
         u"a",
         {{1}, false},
         {.styles = kAll},
         u"[{\"text\":\"\",\"bold\":true,\"italic\":true,\"underlined\":true,\"strikethrough\":"
         u"true},{\"color\":\"#000001\",\"text\":\"a\"}]",
         1},
        {"json declined", "json", u"a\"b", {}, {}, u"[\"\",\"a\",\"\\\"\",\"b\"]", 0},
        // Obfuscated, where each format writes its other styles.
        {"ampersand obfuscated after every code",
         "ampersand",
         u"ab",
         two,
         {.styles = {.bold = true, .obfuscated = true}},
         u"&l&k&#FF0000&l&ka&#00FF00&l&kb",
         2},
        {"legacy obfuscated last",
         "legacy",
         u"a",
         {{0x123456}, false},
         {.styles = {.strikethrough = true, .obfuscated = true}},
         u"&m&k&x&1&2&3&4&5&6&m&ka",
         1},
        {"section obfuscated",
         "section",
         u"a",
         {{0x123456}, false},
         {.styles = {.obfuscated = true}},
         u"\u00A7k\u00A7x\u00A71\u00A72\u00A73\u00A74\u00A75\u00A76\u00A7ka",
         1},
        {"json obfuscated on the parent",
         "json",
         u"a",
         {{1}, false},
         {.styles = {.italic = true, .obfuscated = true}},
         u"[{\"text\":\"\",\"italic\":true,\"obfuscated\":true},{\"color\":\"#000001\","
         u"\"text\":\"a\"}]",
         1},
        {"json empty", "json", u"", {}, {.styles = kBold}, u"[{\"text\":\"\",\"bold\":true}]", 0},
    };
    for (const auto& c : cases) {
        std::u16string out;
        EXPECT_EQ(WriteFormat(c.text, c.colors, Named(c.format), c.options, out), c.tags)
            << c.label;
        EXPECT_EQ(out, c.out) << c.label;
    }
}

TEST(GameReaders, WhatTheGameShows) {
    const Styles bold{.bold = true};
    const Styles underline{.underline = true};
    const struct {
        const char* label;
        std::string_view format;
        std::u16string text;
        Runs runs;
        std::size_t tags;
    } cases[] = {
        {"section colours and styles",
         "section",
         u"\u00A7ca\u00A7lb\u00A7ec",
         {{u"a", 0xFF5555}, {u"b", 0xFF5555, bold}, {u"c", 0xFFFF55}},
         2},
        {"section hex in either case, then reset",
         "section",
         u"\u00A7X\u00A71\u00A7A\u00A72\u00A7b\u00A73\u00A7Ca\u00A7nb\u00A7rc",
         {{u"a", 0x1A2B3C}, {u"b", 0x1A2B3C, underline}, {u"c", 0xFFFFFF}},
         1},
        {"section hides codes it does not know",
         "section",
         u"a\u00A7zb\u00A7",
         {{u"ab", 0xFFFFFF}},
         0},
        {"section: a short hex sequence is no colour",
         "section",
         u"\u00A7x\u00A71\u00A72a",
         {{u"a", 0x00AA00}},
         2},
        {"ampersand legacy leaves other ampersands as text",
         "legacy",
         u"Tom & Jerry &zx &6gold",
         {{u"Tom & Jerry &zx ", 0xFFFFFF}, {u"gold", 0xFFAA00}},
         1},
        {"legacy does not read &#", "legacy", u"&#FF0000a", {{u"&#FF0000a", 0xFFFFFF}}, 0},
        {"ampersand: hex, legacy codes and styles",
         "ampersand",
         u"&#ff0000a&o&lb&9c&#12345z",
         {{u"a", 0xFF0000},
          {u"b", 0xFF0000, {.bold = true, .italic = true}},
          {u"c&#12345z", 0x5555FF}},
         2},
        {"section and ampersand k: obfuscated until a colour",
         "section",
         u"\u00A7ka\u00A7lb\u00A7cc",
         {{u"a", 0xFFFFFF, {.obfuscated = true}},
          {u"b", 0xFFFFFF, {.bold = true, .obfuscated = true}},
          {u"c", 0xFF5555}},
         1},
        {"json obfuscated inherited",
         "json",
         u"[{\"text\":\"\",\"obfuscated\":true},{\"text\":\"a\",\"color\":\"red\"}]",
         {{u"a", 0xFF5555, {.obfuscated = true}}},
         1},
        {"json string", "json", u"\"hi\"", {{u"hi", 0xFFFFFF}}, 0},
        {"json inheritance through the parent and extra",
         "json",
         u"[{\"text\":\"a\",\"color\":\"gold\",\"italic\":true},\"b\",{\"text\":\"c\","
         u"\"color\":\"#00FF00\",\"italic\":false,\"extra\":[\"d\",{\"text\":\"e\","
         u"\"underlined\":true}]}]",
         {{u"ab", 0xFFAA00, {.italic = true}}, {u"cd", 0x00FF00}, {u"e", 0x00FF00, underline}},
         2},
        {"json numbers, unknown colours and keys",
         "json",
         u"[\"\",{\"text\":7,\"color\":\"nonsense\",\"bold\":\"yes\"},{\"translate\":\"x\"}]",
         {{u"7", 0xFFFFFF}},
         0},
        {"json that does not parse shows as it is",
         "json",
         u"[\"a\",",
         {{u"[\"a\",", 0xFFFFFF}},
         0},
    };
    for (const auto& c : cases) {
        std::size_t tags = 99;
        EXPECT_EQ(ReadFormat(Named(c.format), c.text, 0xFFFFFF, &tags), c.runs) << c.label;
        EXPECT_EQ(tags, c.tags) << c.label;
    }
}

TEST(GameReaders, JsonSaysWhyItCannotRead) {
    const FormatEntry& json = FormatOf(Named("json"));
    ASSERT_NE(json.unreadable, nullptr);
    EXPECT_EQ(json.unreadable(u"[\"\",{\"text\":\"a\"}]"), "");
    EXPECT_EQ(json.unreadable(u"\"a\""), "");
    for (const std::u16string& bad :
         {std::u16string(u""), std::u16string(u"[\"a\""), std::u16string(u"{text:1}"),
          std::u16string(u"null"), std::u16string(u"[\"\",1e999]"),
          std::u16string(100000, u'[') + std::u16string(100000, u']')}) {
        const std::string why = json.unreadable(bad);
        EXPECT_FALSE(why.empty()) << ToUtf8(bad.substr(0, 10));
        EXPECT_EQ(why.find("json.exception"), std::string::npos) << why;
        EXPECT_EQ(ReadJson(bad, 0xFFFFFF), (bad.empty() ? Runs{} : Runs{{bad, 0xFFFFFF}}));
    }
    EXPECT_EQ(FormatOf(Named("section")).unreadable, nullptr);
}

// Each character's colour and styles as the format's reader shows them.
struct Shown {
    std::u16string text;
    std::vector<std::uint32_t> rgb;
    std::vector<Styles> styles;
};

Shown PerCharacter(const Runs& runs, std::vector<std::size_t> ends, std::size_t count) {
    Shown shown;
    for (const PreviewRun& run : runs)
        shown.text += run.text;
    std::size_t unit = 0;
    for (const PreviewRun& run : runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i, ++unit) {
            // A character's colour is its first unit's.
            const bool starts = ends.empty()
                                    ? !(run.text[i] >= 0xDC00 && run.text[i] <= 0xDFFF)
                                    : unit == 0 || std::count(ends.begin(), ends.end(), unit) > 0;
            if (starts) {
                shown.rgb.push_back(run.rgb);
                shown.styles.push_back(run.styles);
            }
        }
    }
    EXPECT_EQ(shown.rgb.size(), count);
    return shown;
}

TEST(GameReaders, ReadEveryFadeBack) {
    const std::u16string texts[] = {
        u"Hello there, general Kenobi.",
        u" two  spaces\tand\r\nCR LF end ",
        u"quotes \" back\\slash \x01 \U0001F600 e\u0301 \u05E9\u05DC",
    };
    const Styles styleSets[] = {{}, kBold, kAll, {.italic = true, .underline = true}};
    for (const std::string_view name : {"ampersand", "legacy", "section", "json"}) {
        const Format format = Named(name);
        for (const Method method : {Method::kOriginalFade, Method::kNewFade, Method::kRandomColors,
                                    Method::kMiddleFade}) {
            for (int option = 0; option < 8; ++option) {
                FadeSettings settings =
                    ClassicSettings(0xFF0000, 0x00FFFF, MethodName(method), u"30");
                settings.graphemes = option & 1;
                if (option == 6)
                    settings.blend = Blend::kOklch;
                WriteOptions options{.plainSpaces = (option & 2) != 0,
                                     .merge = (option & 4) != 0,
                                     .styles = styleSets[option % 4]};
                for (const std::u16string& text : texts) {
                    for (const bool obfuscated : {false, true}) {
                        options.styles.obfuscated = obfuscated;
                        SCOPED_TRACE(std::string(name) + " method " +
                                     std::to_string(static_cast<int>(method)) + " option " +
                                     std::to_string(option) + " " + ToUtf8(text));
                        RandomSource random;
                        std::vector<std::size_t> ends;
                        const CharacterColors colors = FadeColors(text, settings, random, &ends);
                        std::u16string out;
                        const std::size_t written =
                            WriteFormat(text, colors, format, options, out, ends);
                        std::size_t read = 0;
                        const Runs runs = ReadFormat(format, out, 0xFFFFFF, &read);
                        EXPECT_EQ(read, written);
                        const Shown shown = PerCharacter(runs, ends, colors.codes.size());
                        ASSERT_EQ(shown.text, text);
                        std::size_t unit = 0;
                        for (std::size_t k = 0; k < colors.codes.size(); ++k) {
                            const std::size_t end =
                                ends.empty() ? unit + CharacterAt(text, unit).size() : ends[k];
                            const bool plain = options.plainSpaces &&
                                               IsWhiteSpaceCharacter(text.substr(unit, end - unit));
                            unit = end;
                            if (plain)
                                continue;
                            EXPECT_EQ(shown.rgb[k], BrowserRgb(colors.codes[k], colors.packed))
                                << "character " << k;
                            EXPECT_EQ(shown.styles[k], options.styles) << "character " << k;
                        }
                    }
                }
            }
        }
    }
}

// The stream's pieces, in UTF-8, give the whole text's output byte for
// byte, for every format with every style and option.
TEST(GameWriters, StreamPiecesGiveTheWholeOutput) {
    const std::string text = "a \"b\"\\ \xC2\xA7x&#1 \t\r\n\xF0\x9F\x98\x80 e\xCC\x81  end ";
    const std::u16string wide = ToUtf16(text);
    for (const FormatEntry& entry : Formats()) {
        for (int option = 0; option < 8; ++option) {
            FadeSettings settings = ClassicSettings(0x123456, 0xFEDCBA, kOriginalFade, u"50");
            settings.format = entry.format;
            settings.graphemes = option & 1;
            settings.write = {.plainSpaces = (option & 2) != 0,
                              .merge = (option & 4) != 0,
                              .styles = option % 3 == 0   ? kAll
                                        : option % 3 == 1 ? kBold
                                                          : Styles{}};
            if (option == 7)
                settings.method = Method::kNone;
            RandomSource wholeRandom;
            std::vector<std::size_t> ends;
            const CharacterColors colors = FadeColors(wide, settings, wholeRandom, &ends);
            std::u16string whole;
            const std::size_t tags =
                WriteFormat(wide, colors, entry.format, settings.write, whole, ends);
            for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, text.size()}) {
                SCOPED_TRACE(std::string(entry.name) + " option " + std::to_string(option) +
                             " pieces of " + std::to_string(piece));
                CharacterCounter counter(settings.graphemes);
                counter.Add(text);
                RandomSource random;
                FadeStream stream(settings, counter.Finish(), random);
                std::string out;
                for (std::size_t i = 0; i < text.size(); i += piece)
                    out += stream.Write(std::string_view(text).substr(i, piece));
                out += stream.Finish();
                EXPECT_EQ(out, ToUtf8(whole));
                EXPECT_EQ(stream.Tags(), tags);
            }
        }
    }
}

// JSON escapes a control in six bytes, and a plain string adds three more
// around it: the stream must make room for that much from one byte.
TEST(GameWriters, StreamMakesRoomForTheLongestEscapes) {
    const std::string text(5000, '\v');
    for (const Method method : {Method::kOriginalFade, Method::kNone}) {
        FadeSettings settings = ClassicSettings(0x123456, 0xFEDCBA, MethodName(method), u"50");
        settings.format = Named("json");
        settings.write.plainSpaces = true;
        RandomSource random;
        FadeStream stream(settings, text.size(), random);
        std::string out(stream.Write(text));
        out += stream.Finish();
        std::string expected = "[\"\"";
        for (std::size_t i = 0; i < text.size(); ++i)
            expected += ",\"\\u000b\"";
        EXPECT_EQ(out, expected + "]");
    }
}

} // namespace
} // namespace lumorra
