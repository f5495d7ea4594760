// Templates and profiles: what the template language refuses and why, small
// outputs written out by hand, every fade read back by the template's own
// reader with its colours and styles, the stream's pieces against the whole
// text, and the profile file syntax.
#include "fadesettings.h"
#include "formats/format.h"
#include "formats/profiles.h"
#include "formats/read.h"
#include "formats/stream.h"
#include "formats/template.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

FormatTemplate Parsed(std::string_view text) {
    TemplateParse parsed = ParseTemplate(text);
    if (const auto* why = std::get_if<std::string>(&parsed))
        ADD_FAILURE() << text << ": " << *why;
    return std::holds_alternative<FormatTemplate>(parsed) ? std::get<FormatTemplate>(parsed)
                                                          : FormatTemplate{};
}

Profile ParsedProfile(std::string_view text) {
    ProfileParse parsed = ParseProfile(text);
    if (const auto* why = std::get_if<std::string>(&parsed))
        ADD_FAILURE() << text << ": " << *why;
    return std::holds_alternative<Profile>(parsed) ? std::get<Profile>(parsed) : Profile{};
}

std::u16string Written(const FormatTemplate& format, std::u16string_view text,
                       std::vector<std::uint32_t> codes, WriteOptions options = {}) {
    CharacterColors colors;
    colors.codes = std::move(codes);
    options.custom = &format;
    std::u16string out;
    WriteFormat(text, colors, Format::kTemplate, options, out);
    return out;
}

TEST(Templates, RefusedWithTheTokenAtFault) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"<#{HEXX}>{char}", "unknown token '{HEXX}'"},
        {"<#{HEX}>", "no {char} in the template"},
        {"{HEX}{char}{char}", "more than one {char}"},
        {"{char}{HEX}", "the token '{HEX}' after {char}: colours go before it"},
        {"<#{HEX}>{char", "unclosed token '{char'"},
        {"<#{HEX}>}{char}", "a '}' outside a token"},
        {"{r},{g}{char}", "{r}, {g} and {b} go together"},
        {"<b>{char}</b>", "no colour token"},
        {"&x{digits:}{char}", "the token '{digits:}' has no text"},
    };
    for (const auto& c : cases) {
        const TemplateParse parsed = ParseTemplate(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.why), std::string::npos)
            << c.text << ": " << std::get<std::string>(parsed);
    }
}

// Templates that write but may not read back are told apart from those
// that do; every bundled profile reads back.
TEST(Templates, DoubtsAboutReadingBack) {
    const struct {
        const char* text;
        const char* doubt; // empty: reads back
    } cases[] = {
        {"<#{HEX}>{char}", ""},
        {"&x{digits:&}{char}", ""},
        {"x{hex}{char}", ""},
        {"\x1b[38;2;{r};{g};{b}m{char}", ""},
        {"<{r},{g},{b}>{char}</>", ""},
        {"{HEX}{char}", "starts with a colour"},
        {"{digits:&}{char}", "starts with a colour"},
        {"a{hex}{char}", "the hex digit 'a'"},
        {" {hex}{char}", "white space"},
        {"<{r}{g}{b}>{char}", "{r} runs into a number"},
        {"<{r};{g}1{b}>{char}", "{g} runs into a number"},
        {"<{r},{g},{b}{char}", "{b} runs into the character"},
    };
    for (const auto& c : cases) {
        const TemplateParse parsed = ParseTemplate(c.text);
        ASSERT_TRUE(std::holds_alternative<FormatTemplate>(parsed)) << c.text;
        const std::string doubt = ReadBackDoubt(std::get<FormatTemplate>(parsed));
        if (*c.doubt == '\0')
            EXPECT_EQ(doubt, "") << c.text;
        else
            EXPECT_NE(doubt.find(c.doubt), std::string::npos) << c.text << ": " << doubt;
    }
    for (const Profile& profile : Profiles())
        EXPECT_EQ(ReadBackDoubt(profile.format), "") << profile.name;
}

TEST(Templates, SmallCases) {
    const std::vector<std::uint32_t> two = {0x12AB34, 0xFF0000};
    const struct {
        const char* format;
        WriteOptions options;
        std::vector<std::uint32_t> codes;
        std::u16string text;
        std::u16string out;
    } cases[] = {
        {"<#{HEX}>{char}", {}, two, u"ab", u"<#12AB34>a<#FF0000>b"},
        {"{{#{hex}}}{char}", {}, two, u"ab", u"{#12ab34}a{#ff0000}b"},
        {"&x{digits:&}{char}", {}, two, u"ab", u"&x&1&2&A&B&3&4a&x&F&F&0&0&0&0b"},
        {"[{r},{g},{b}|{char}]", {}, two, u"ab", u"[18,171,52|a][255,0,0|b]"},
        {"\x03{mirc}{char}",
         {},
         two,
         u"ab",
         u"\x03"
         u"03a\x03"
         u"04b"},
        // Merged: one code for the run; a closing template closes it.
        {"[c/{HEX}:{char}]", {.merge = true}, {1, 1, 2}, u"aab", u"[c/000001:aa][c/000002:b]"},
        {"<#{HEX}>{char}", {.merge = true}, {1, 1, 2}, u"aab", u"<#000001>aa<#000002>b"},
        // Plain spaces stay outside a closing template's tags.
        {"[c/{HEX}:{char}]",
         {.plainSpaces = true},
         {1, 2, 3},
         u"a b",
         u"[c/000001:a] [c/000003:b]"},
        // Supplementary characters are one character.
        {"<{hex}>{char}", {}, two, u"\U0001F600!", u"<12ab34>\U0001F600<ff0000>!"},
    };
    for (const auto& c : cases) {
        const FormatTemplate format = Parsed(c.format);
        EXPECT_EQ(Written(format, c.text, c.codes, c.options), c.out) << c.format;
    }
}

TEST(Profiles, EscapesStylesAloneAndFrame) {
    const Profile profile = ParsedProfile("# mine\n"
                                          "name = mine\n"
                                          "template = <{HEX}>{char}\n"
                                          "prefix = [\\s\n"
                                          "suffix = \\s]\n"
                                          "styles = each\n"
                                          "bold = *\n"
                                          "escape = < \\\\<\n"
                                          "alone = ]\n");
    EXPECT_EQ(profile.name, "mine");
    const FormatTemplate& format = profile.format;
    const std::vector<std::uint32_t> codes = {1, 1, 1, 1};
    EXPECT_EQ(Written(format, u"a<]b", codes, {.merge = true, .styles = {.bold = true}}),
              u"[ <000001>*a\\<]<000001>*b ]");
    // The styles once at the start instead.
    const Profile start = ParsedProfile("template = <{HEX}>{char}\nbold = *\nstyles = start\n");
    EXPECT_EQ(Written(start.format, u"ab", {1, 2}, {.styles = {.bold = true}}),
              u"*<000001>a<000002>b");
    // Read back: escapes undone, styles and colours as written.
    std::size_t tags = 0;
    const std::vector<PreviewRun> runs =
        ReadTemplate(format, u"[ <000001>*a\\<<000002>b ]", 0xABCDEF, &tags);
    EXPECT_EQ(tags, 2U);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0], (PreviewRun{u"a<", 1, {.bold = true}}));
    EXPECT_EQ(runs[1], (PreviewRun{u"b", 2, {}}));
}

TEST(Profiles, FileSyntaxErrorsSayTheLine) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"template = <{HEX}>{char}\ncolour = red\n", "line 2: unknown key 'colour'"},
        {"name = x\n", "no template"},
        {"template = <{HEX}>{char}\nprefix = \\q\n", "line 2: a bad escape"},
        {"template\n", "line 1: expected KEY = VALUE"},
        {"template = <{HEX}>\n", "template: no {char}"},
        {"template = <{HEX}>{char}\nstyles = sometimes\n", "styles is start or each"},
        {"template = <{HEX}>{char}\nescape = <\n", "an escape is an ASCII character"},
        {"template = <{HEX}>{char}\ngradient = <{hex}>\n", "gradient: give a start"},
        {"template = <{HEX}>{char}\ngradient = <{hex}> <{hex}> <{hex}> <{hex}>\n",
         "gradient: give a start"},
        {"template = <{HEX}>{char}\ngradient = <{hex}>{char} </{hex}>\n",
         "gradient: '<{hex}>{char}': a code holds no {char}"},
        {"template = <{HEX}>{char}\ngradient = <{hex}> </g>\n", "'</g>': no colour token"},
        {"template = <{HEX}>{char}\ngradient = <{nope}> </{hex}>\n", "unknown token '{nope}'"},
        {"template = <{HEX}>{char}\nshort-hex = maybe\n", "line 2: short-hex is yes or no"},
    };
    for (const auto& c : cases) {
        const ProfileParse parsed = ParseProfile(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.why), std::string::npos)
            << c.text << ": " << std::get<std::string>(parsed);
    }
}

// Run-level gradients read back, written out by hand: the colours spread
// over each stretch's code points, first character the colour before it,
// last the colour after it, a stop ending one stretch and starting the
// next; short colours, styles, a stretch that nothing ends, and gradient
// codes that start nothing. Also a template that closes its tags.
TEST(Profiles, GradientsReadBackWithTheirColours) {
    const FormatTemplate& cmi = ProfileByName("cmi")->format;
    const Profile closing = ParsedProfile("template = <c {hex}>{char}</c>\n"
                                          "gradient = <g\\s{hex}> <s\\s{hex}> </g\\s{hex}>\n");
    constexpr std::uint32_t kNone = 0x1000000;
    constexpr Styles kBold{.bold = true};
    constexpr Styles kBoldItalic{.bold = true, .italic = true};
    struct Character {
        std::u16string text;
        std::uint32_t rgb;
        Styles styles = {};
    };
    const struct {
        const FormatTemplate* format;
        std::u16string input;
        std::size_t tags;
        std::vector<Character> shown;
    } cases[] = {
        {&cmi,
         u"{#ff0000>}Hello{#0000ff<}",
         2,
         {{u"H", 0xFF0000},
          {u"e", 0xBF0040},
          {u"l", 0x800080},
          {u"l", 0x4000BF},
          {u"o", 0x0000FF}}},
        // Short colours; the stop's colour ends the first stretch and
        // starts the second.
        {&cmi,
         u"{#f00>}abc{#0f0<>}def{#00F<}",
         3,
         {{u"a", 0xFF0000},
          {u"b", 0x808000},
          {u"c", 0x00FF00},
          {u"d", 0x00FF00},
          {u"e", 0x008080},
          {u"f", 0x0000FF}}},
        {&cmi, u"{#123456>}x{#abcdef<}", 2, {{u"x", 0x123456}}},
        {&cmi, u"{#000000>}ab{#ffffff<}", 2, {{u"a", 0x000000}, {u"b", 0xFFFFFF}}},
        // A code point is one place, white space too.
        {&cmi,
         u"{#000000>}\U0001F600 b{#ffffff<}",
         2,
         {{u"\U0001F600", 0x000000}, {u" ", 0x808080}, {u"b", 0xFFFFFF}}},
        // Nothing ends it, or a code for one colour does: its first colour.
        {&cmi, u"{#ff0000>}abc", 1, {{u"abc", 0xFF0000}}},
        {&cmi, u"{#ff0000>}ab{#00ff00}cd", 2, {{u"ab", 0xFF0000}, {u"cd", 0x00FF00}}},
        {&cmi,
         u"{#ff0000>}ab{#00ff00<}{#0000ff>}cd{#ffffff<}",
         4,
         {{u"a", 0xFF0000}, {u"b", 0x00FF00}, {u"c", 0x0000FF}, {u"d", 0xFFFFFF}}},
        // After its end the text keeps the end colour, as after any code.
        {&cmi, u"{#ff0000>}ab{#0000ff<}cd", 2, {{u"a", 0xFF0000}, {u"bcd", 0x0000FF}}},
        // An end or a stop that no start opened is text.
        {&cmi, u"x{#0000ff<}y{#00ff00<>}", 0, {{u"x{#0000ff<}y{#00ff00<>}", kNone}}},
        // Styles after the start hold for the whole gradient; after a stop
        // they add to them.
        {&cmi,
         u"{#ff0000>}&lab{#00ff00<>}&ocd{#0000ff<}",
         3,
         {{u"a", 0xFF0000, kBold},
          {u"b", 0x00FF00, kBold},
          {u"c", 0x00FF00, kBoldItalic},
          {u"d", 0x0000FF, kBoldItalic}}},
        // A brace that starts no code is a place of the gradient.
        {&cmi,
         u"{#000000>}a{b{#ffffff<}",
         2,
         {{u"a", 0x000000}, {u"{", 0x808080}, {u"b", 0xFFFFFF}}},
        // Four or five digits are no colour.
        {&cmi, u"{#abcd}x{#abcde}", 0, {{u"{#abcd}x{#abcde}", kNone}}},
        {&closing.format,
         u"<g 000000>ab</g ffffff>c<c ff0000>d</c>",
         3,
         {{u"a", 0x000000}, {u"b", 0xFFFFFF}, {u"c", kNone}, {u"d", 0xFF0000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.input));
        std::size_t tags = 0;
        const std::vector<PreviewRun> runs = ReadTemplate(*c.format, c.input, kNone, &tags);
        EXPECT_EQ(tags, c.tags);
        std::vector<PreviewRun> expected;
        for (const Character& character : c.shown)
            AppendRun(expected, character.text, character.rgb, character.styles);
        EXPECT_EQ(runs, expected);
    }
}

// Every bundled profile and a few templates: every fade, merged or not, with
// plain spaces and styles, reads back with each character's colour and
// styles, and the stream's pieces give the whole output.
TEST(Profiles, EveryFadeReadsBackAndStreams) {
    std::vector<FormatTemplate> formats;
    for (const Profile& profile : Profiles())
        formats.push_back(profile.format);
    for (const char* text : {"[{r};{g};{b}]{char}", "&x{digits:&}{char}", "<c {hex}>{char}</c>"})
        formats.push_back(Parsed(text));
    const std::u16string texts[] = {
        u"Hello there, general Kenobi.",
        u" two  spaces\tand\r\nCR LF, 1, 2 end ",
        u"a]b]]c <#123456> {#abcdef} <##010203> &l \U0001F600 e\u0301",
    };
    for (const FormatTemplate& format : formats) {
        for (int option = 0; option < 8; ++option) {
            FadeSettings settings = ClassicSettings(0xFF0000, 0x00FFFF, kOriginalFade, u"50");
            if (option == 5)
                settings.method = Method::kRandomColors;
            settings.format = Format::kTemplate;
            settings.write = {.plainSpaces = (option & 1) != 0,
                              .merge = (option & 2) != 0,
                              .styles = (option & 4) != 0 ? Styles{.bold = true, .italic = true}
                                                          : Styles{},
                              .custom = &format};
            const bool mirc = format.open.back().kind == TemplatePiece::Kind::kMirc;
            const bool styled = !format.styleCodes[0].empty();
            for (const std::u16string& text : texts) {
                SCOPED_TRACE(format.source + " option " + std::to_string(option) + " " +
                             ToUtf8(text));
                RandomSource random;
                const CharacterColors colors = FadeColors(text, settings, random);
                std::u16string out;
                const std::size_t written =
                    WriteFormat(text, colors, Format::kTemplate, settings.write, out);
                std::size_t tags = 0;
                const std::vector<PreviewRun> runs = ReadTemplate(format, out, 0x1000000, &tags);
                EXPECT_EQ(tags, written);
                std::u16string shown;
                std::vector<const PreviewRun*> runOf;
                for (const PreviewRun& run : runs) {
                    shown += run.text;
                    runOf.insert(runOf.end(), run.text.size(), &run);
                }
                ASSERT_EQ(shown, text);
                for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
                    const std::u16string_view character = CharacterAt(text, i);
                    const PreviewRun& run = *runOf[i];
                    i += character.size();
                    if (settings.write.plainSpaces && IsWhiteSpaceCharacter(character))
                        continue;
                    const std::uint32_t rgb = BrowserRgb(colors.codes[k], colors.packed);
                    EXPECT_EQ(run.rgb, mirc ? MircColor(NearestMircColor(rgb)) : rgb)
                        << "character " << k;
                    if (styled) {
                        EXPECT_EQ(run.styles, settings.write.styles) << "character " << k;
                    }
                }

                const std::string utf8 = ToUtf8(text);
                CharacterCounter counter(false);
                counter.Add(utf8);
                RandomSource streamRandom;
                FadeStream stream(settings, counter.Finish(), streamRandom);
                std::string pieces;
                for (std::size_t i = 0; i < utf8.size(); i += 3)
                    pieces += stream.Write(std::string_view(utf8).substr(i, 3));
                pieces += stream.Finish();
                EXPECT_EQ(pieces, ToUtf8(out));
                EXPECT_EQ(stream.Tags(), written);
            }
        }
    }
}

} // namespace
} // namespace lumorra
