// The formats: the colour a browser shows for a classic code, the fades'
// colours against the classic markup, the writers' edge cases and the
// readers of bbcode, ansi and minimessage. Expected texts are written out by
// hand; the classic markup, checked by the other engine tests, is the
// reference for the fades' colours.
#include "fadesettings.h"
#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/format.h"
#include "formats/minimessage.h"
#include "formats/read.h"
#include "markup.h"
#include "text/utf.h"
#include "text/whitespace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumorra {
namespace {

TEST(BrowserRgb, PackedCodesAsABrowserReadsThem) {
    const struct {
        std::uint32_t code;
        bool packed;
        std::uint32_t rgb;
    } cases[] = {
        {0x123456, false, 0x123456}, // six digits: the colour itself
        {0xFFFF, true, 0xFFFF00},    // "FFFF" is filled to "FFFF00"
        {0xFF, true, 0x0F0F00},      // "FF" to "F", "F", "0" channels
        {0x101, true, 0x110011},     // "#101" is the short form of "#110011"
        {0x1298D0C, true, 0x128DC0}, // seven digits: "129", "8D0", "C00"
        {0, true, 0x000000},         {0xABCDEF, true, 0xABCDEF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserRgb(c.code, c.packed), c.rgb) << std::hex << c.code;
}

// The codes of the classic markup, in order.
std::vector<std::string> ClassicCodes(std::u16string_view markup) {
    std::vector<std::string> codes;
    const std::u16string_view open = u"<FONT COLOR=#";
    for (auto at = markup.find(open); at != std::u16string_view::npos;
         at = markup.find(open, at + 1)) {
        const auto start = at + open.size();
        codes.emplace_back(markup.begin() + start, markup.begin() + markup.find(u'>', start));
    }
    return codes;
}

TEST(FadeColors, GiveEveryCharacterTheClassicMarkupsCode) {
    const std::u16string texts[] = {u"a", u"ab", u"Hello, world", u"x\U0001F600y\xD800z",
                                    std::u16string(301, u'q')};
    const std::u16string_view percents[] = {u"50", u"10", u"1"};
    for (const std::u16string& text : texts) {
        for (std::u16string_view method : kMethodNames) {
            for (std::u16string_view percent : percents) {
                RandomSource forClassic;
                RandomSource forColors;
                const auto expected = ClassicCodes(
                    GenerateFade(text, 0xFF0000, 0x00FFFF, method, percent, forClassic));
                const CharacterColors colors = FadeColors(
                    text, ClassicSettings(0xFF0000, 0x00FFFF, method, percent), forColors);
                std::vector<std::string> got;
                for (std::uint32_t code : colors.codes) {
                    std::string hex = HexText(code);
                    if (!colors.packed)
                        hex.insert(0, 6 - hex.size(), '0');
                    got.push_back(hex);
                }
                EXPECT_EQ(got, expected) << std::string(method.begin(), method.end()) << " "
                                         << text.size() << " units at " << percent.size();
            }
        }
    }
}

// The run that keeps the colours (the window's, for the Preview) writes the
// classic markup byte for byte and leaves the random source as the classic
// loop leaves it, so the next fade and the samples come out as ever.
TEST(Generate, KeepingTheColoursWritesTheClassicMarkup) {
    const std::u16string texts[] = {u"", u"a", u"Hello, world", u"x\U0001F600y\xD800z",
                                    std::u16string(301, u'q')};
    const std::u16string_view methods[] = {kOriginalFade, kNewFade, kRandomColors,
                                           kMiddleFade,   u"",      u"Fade"};
    for (const std::u16string& text : texts) {
        for (std::u16string_view method : methods) {
            for (std::u16string_view percent : {u"50", u"1"}) {
                RandomSource classic;
                RandomSource kept;
                const std::u16string expected =
                    GenerateFade(text, 0xFF0000, 0x00FFFF, method, percent, classic);
                FadeOutput output;
                Generate(text, ClassicSettings(0xFF0000, 0x00FFFF, method, percent), kept, output);
                EXPECT_EQ(output.markup, expected) << std::string(method.begin(), method.end());
                EXPECT_EQ(output.tags, expected.size() == text.size() ? 0 : CharacterCount(text));
                EXPECT_EQ(kept.Next(), classic.Next()) << std::string(method.begin(), method.end());
            }
        }
    }
}

std::u16string Write(std::u16string_view text, const CharacterColors& colors, Format format,
                     WriteOptions options, std::size_t* tags = nullptr) {
    std::u16string out;
    const std::size_t count = WriteFormat(text, colors, format, options, out);
    if (tags)
        *tags = count;
    return out;
}

TEST(Writers, EdgeCases) {
    const CharacterColors red3{{0xFF0000, 0xFF0000, 0xFF0000}, false};
    const CharacterColors mixed{{0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000}, false};
    const WriteOptions merge{false, true};
    const WriteOptions plain{true, false};
    const WriteOptions both{true, true};
    const CharacterColors reds{{0xFF0000, 0xCC1111, 0x0000FF, 0xFFFFFF}, false};
    const struct {
        const char* label;
        std::u16string text;
        CharacterColors colors;
        Format format;
        WriteOptions options;
        std::u16string out;
        std::size_t tags;
    } cases[] = {
        {"a pair stays whole in a merged tag",
         u"\U0001F600a",
         {{1, 1}, false},
         Format::kSpan,
         merge,
         u"<span style=\"color:#000001\">\U0001F600a</span>",
         1},
        {"merging only neighbours", u"abcd", mixed, Format::kFont, merge,
         u"<FONT COLOR=#FF0000>a</FONT><FONT COLOR=#00FF00>b</FONT><FONT COLOR=#FF0000>cd</FONT>",
         3},
        {"packed codes merge by their code",
         u"ab",
         {{0xFF, 0xFF}, true},
         Format::kFont,
         merge,
         u"<FONT COLOR=#FF>ab</FONT>",
         1},
        {"packed codes of one colour merge in span",
         u"ab",
         {{0xFFFF, 0xFFFF00}, true},
         Format::kSpan,
         merge,
         u"<span style=\"color:#ffff00\">ab</span>",
         1},
        {"a [ ends a merged tag",
         u"a[b",
         {{1, 1, 1}, false},
         Format::kBbcode,
         merge,
         u"[color=#000001]a[[/color][color=#000001]b[/color]",
         2},
        {"a [ alone", u"[", {{1}, false}, Format::kBbcode, merge, u"[color=#000001][[/color]", 1},
        {"Unicode spaces bare, zero width space not", u"\u3000\u00a0\u200b", red3, Format::kSpan,
         plain, u"\u3000\u00a0<span style=\"color:#ff0000\">\u200b</span>", 1},
        {"spaces inside a merged tag when it goes on after them",
         u"a \t b",
         {{1, 2, 3, 4, 1}, false},
         Format::kBbcode,
         both,
         u"[color=#000001]a \t b[/color]",
         1},
        {"spaces outside when the colour changes after them",
         u"a b ",
         {{1, 1, 2, 2}, false},
         Format::kSpan,
         both,
         u"<span style=\"color:#000001\">a</span> <span style=\"color:#000002\">b</span> ",
         2},
        {"spaces after a [ stay outside",
         u"[ [",
         {{1, 1, 1}, false},
         Format::kBbcode,
         both,
         u"[color=#000001][[/color] [color=#000001][[/color]",
         2},
        {"only spaces: no sequence and no reset", u" \t\n", red3, Format::kAnsi, plain, u" \t\n",
         0},
        {"a space takes no sequence of its own",
         u"a b",
         {{1, 2, 1}, false},
         Format::kMiniMessage,
         plain,
         u"<#000001>a b",
         1},
        {"a space keeps its place in the fade",
         u" ab",
         {{1, 2, 3}, false},
         Format::kMiniMessage,
         plain,
         u" <#000002>a<#000003>b",
         2},
        {"CR LF bare",
         u"a\r\nb",
         {{1, 2, 3, 4}, false},
         Format::kFont,
         plain,
         u"<FONT COLOR=#000001>a</FONT>\r\n<FONT COLOR=#000004>b</FONT>",
         2},
        {"declined: bare, escaped", u"<&>", {}, Format::kSpan, both, u"&lt;&amp;&gt;", 0},
        {"declined: minimessage escapes", u"<\\", {}, Format::kMiniMessage, {}, u"\\<\\\\", 0},
        {"declined: ansi as it is", u"a", {}, Format::kAnsi, {}, u"a", 0},
        // --colors: neighbours that land on one palette colour share its code.
        {"8 colours: one code for a palette colour",
         u"abcd",
         reds,
         Format::kAnsi,
         {.palette = Palette::k8},
         u"\x1b[31mab\x1b[34mc\x1b[37md\x1b[0m",
         3},
        {"16 colours: the bright ones too",
         u"abcd",
         reds,
         Format::kAnsi,
         {.palette = Palette::k16},
         u"\x1b[91ma\x1b[31mb\x1b[34mc\x1b[97md\x1b[0m",
         4},
        {"256 colours: the first of equal colours",
         u"abcd",
         reds,
         Format::kAnsi,
         {.palette = Palette::k256},
         u"\x1b[38;5;9ma\x1b[38;5;1mb\x1b[38;5;21mc\x1b[38;5;15md\x1b[0m",
         4},
        {"packed codes as a browser shows them",
         u"ab",
         {{0xFFFF, 0xFFFF00}, true},
         Format::kAnsi,
         {.palette = Palette::k8},
         u"\x1b[33mab\x1b[0m",
         1},
        {"plain spaces keep the open code",
         u"a b",
         {{0xFF0000, 0x00FF00, 0xEE0000}, false},
         Format::kAnsi,
         {.plainSpaces = true, .palette = Palette::k16},
         u"\x1b[91ma b\x1b[0m",
         1},
        {"only ansi takes a palette",
         u"a",
         {{0xEE1111}, false},
         Format::kSpan,
         {.palette = Palette::k8},
         u"<span style=\"color:#ee1111\">a</span>",
         1},
    };
    for (const auto& c : cases) {
        std::size_t tags = 0;
        EXPECT_EQ(Write(c.text, c.colors, c.format, c.options, &tags), c.out) << c.label;
        EXPECT_EQ(tags, c.tags) << c.label;
    }
}

using Runs = std::vector<PreviewRun>;

constexpr Styles kBold{.bold = true};
constexpr Styles kItalic{.italic = true};
constexpr Styles kUnderline{.underline = true};
constexpr Styles kStrike{.strikethrough = true};
constexpr Styles kAll{true, true, true, true};

} // namespace

// Found by gtest beside PreviewRun, so not in the unnamed namespace.
void PrintTo(const PreviewRun& run, std::ostream* os) {
    *os << '"' << test::Narrow(run.text) << "\" #" << std::hex << run.rgb << std::dec
        << (run.styles.bold ? " bold" : "") << (run.styles.italic ? " italic" : "")
        << (run.styles.underline ? " underline" : "")
        << (run.styles.strikethrough ? " strikethrough" : "")
        << (run.styles.obfuscated ? " obfuscated" : "");
}

namespace {

// Styles go once around the whole text, never one per character, and each
// format's reader gives every character its colour and the styles back.
TEST(Writers, StylesAroundTheWholeText) {
    const std::u16string text = u"a b";
    const CharacterColors colors{{0x000001, 0x000002, 0x000003}, false};
    const struct {
        Format format;
        Styles styles;
        std::u16string out;
    } cases[] = {
        {Format::kFont, kAll,
         u"<B><I><U><S><FONT COLOR=#000001>a</FONT><FONT COLOR=#000002> </FONT>"
         u"<FONT COLOR=#000003>b</FONT></S></U></I></B>"},
        {Format::kFont,
         {.italic = true},
         u"<I><FONT COLOR=#000001>a</FONT><FONT COLOR=#000002> </FONT>"
         u"<FONT COLOR=#000003>b</FONT></I>"},
        {Format::kSpan, kAll,
         u"<span style=\"font-weight:bold;font-style:italic;text-decoration:underline "
         u"line-through\"><span style=\"color:#000001\">a</span><span style=\"color:#000002\"> "
         u"</span><span style=\"color:#000003\">b</span></span>"},
        {Format::kSpan,
         {.strikethrough = true},
         u"<span style=\"text-decoration:line-through\"><span style=\"color:#000001\">a</span>"
         u"<span style=\"color:#000002\"> </span><span style=\"color:#000003\">b</span></span>"},
        {Format::kBbcode, kAll,
         u"[b][i][u][s][color=#000001]a[/color][color=#000002] [/color][color=#000003]b[/color]"
         u"[/s][/u][/i][/b]"},
        {Format::kBbcode,
         {.underline = true},
         u"[u][color=#000001]a[/color][color=#000002] [/color][color=#000003]b[/color][/u]"},
        {Format::kAnsi, kAll,
         u"\x1b[1m\x1b[3m\x1b[4m\x1b[9m\x1b[38;2;0;0;1ma\x1b[38;2;0;0;2m "
         u"\x1b[38;2;0;0;3mb\x1b[0m"},
        {Format::kAnsi,
         {.bold = true},
         u"\x1b[1m\x1b[38;2;0;0;1ma\x1b[38;2;0;0;2m \x1b[38;2;0;0;3mb\x1b[0m"},
        {Format::kMiniMessage, kAll, u"<b><i><u><st><#000001>a<#000002> <#000003>b"},
        {Format::kMiniMessage, {.strikethrough = true}, u"<st><#000001>a<#000002> <#000003>b"},
        {Format::kMiniMessage,
         {.bold = true, .obfuscated = true},
         u"<b><obf><#000001>a<#000002> <#000003>b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(text, colors, c.format, {.styles = c.styles}), c.out)
            << static_cast<int>(c.format);

    // Every format with every combination of styles, merged and not, with
    // plain spaces and not.
    for (const Format format :
         {Format::kFont, Format::kSpan, Format::kBbcode, Format::kAnsi, Format::kMiniMessage}) {
        for (int set = 0; set < 32; ++set) {
            const bool obfuscated = (set & 16) != 0;
            const Styles styles{(set & 1) != 0, (set & 2) != 0, (set & 4) != 0, (set & 8) != 0,
                                obfuscated && format == Format::kMiniMessage};
            for (const WriteOptions options :
                 {WriteOptions{.styles = styles},
                  WriteOptions{.plainSpaces = true, .merge = true, .styles = styles}}) {
                SCOPED_TRACE(testing::Message()
                             << "format " << static_cast<int>(format) << ", styles " << set
                             << ", merge " << options.merge);
                WriteOptions asked = options;
                asked.styles.obfuscated = obfuscated;
                const std::u16string written = Write(text, colors, format, asked);
                // Formats without obfuscated text write it as without.
                if (format != Format::kMiniMessage) {
                    EXPECT_EQ(written, Write(text, colors, format, options));
                }
                const Runs runs = ReadFormat(format, written);
                std::u16string read;
                for (const PreviewRun& run : runs) {
                    EXPECT_EQ(run.styles, styles);
                    read += run.text;
                    // A plain space has no colour of its own.
                    for (const char16_t c : run.text) {
                        if (c != u' ') {
                            EXPECT_EQ(run.rgb, c == u'a' ? 1U : 3U);
                        }
                    }
                }
                EXPECT_EQ(read, text);
            }
        }
    }
}

// Text without colour is written a few thousand units at a time: a pair cut
// at a piece's end would come out as two lone halves.
TEST(Writers, BareTextKeepsPairsWholeAcrossPieces) {
    for (const std::size_t before : {4095, 4096, 8191}) {
        const std::u16string text = std::u16string(before, u'<') + u"\U0001F600<";
        std::u16string ansi;
        EXPECT_EQ(WriteFormat(text, {}, Format::kAnsi, {}, ansi), 0U);
        EXPECT_EQ(ansi, text) << before;
        std::u16string mini;
        WriteFormat(text, {}, Format::kMiniMessage, {}, mini);
        std::u16string escaped;
        for (const char16_t unit : text)
            escaped += unit == u'<' ? std::u16string(u"\\<") : std::u16string(1, unit);
        EXPECT_EQ(mini, escaped) << before;
        std::u16string json;
        WriteFormat(text, {}, *FormatByName("json"), {}, json);
        EXPECT_NE(json.find(u",\"\U0001F600\""), std::u16string::npos) << before;
    }
}

TEST(WhiteSpace, FollowsTheUnicodeProperty) {
    // PropList.txt's White_Space, and some that look like it but are not.
    for (const char16_t c : std::u16string(u"\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003"
                                           u"\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028"
                                           u"\u2029\u202f\u205f\u3000"))
        EXPECT_TRUE(IsWhiteSpace(std::u16string_view(&c, 1))) << std::hex << int{c};
    for (const char16_t c : std::u16string(u"\u200b\u180e\ufeff\u001c\u0008a\u2060"))
        EXPECT_FALSE(IsWhiteSpace(std::u16string_view(&c, 1))) << std::hex << int{c};
    EXPECT_FALSE(IsWhiteSpace(u"\U0001F600"));
}

TEST(Readers, Bbcode) {
    const struct {
        const char* label;
        std::u16string text;
        Runs runs;
    } cases[] = {
        {"nested",
         u"[color=red]a[color=#00FF00]b[/color]c[/color]d",
         {{u"a", 0xFF0000}, {u"b", 0x00FF00}, {u"c", 0xFF0000}, {u"d", 0}}},
        {"quoted, short, upper case", u"[COLOR=\"#0f0\"]a[/COLOR]", {{u"a", 0x00FF00}}},
        {"a [ before the closing tag", u"[color=#010203][[/color]", {{u"[", 0x010203}}},
        {"unknown colour is text", u"[color=nonsense]a", {{u"[color=nonsense]a", 0}}},
        {"stray closing tag is text", u"a[/color]", {{u"a[/color]", 0}}},
        {"other tags are text", u"[quote]a[/quote]", {{u"[quote]a[/quote]", 0}}},
        {"styles nest with colours",
         u"[B][i]a[color=red]b[/i]c[/color][/b]d",
         {{u"a", 0, {.bold = true, .italic = true}},
          {u"b", 0xFF0000, {.bold = true, .italic = true}},
          {u"c", 0xFF0000, kBold},
          {u"d", 0}}},
        {"a style twice needs two closing tags",
         u"[u][u]a[/u]b[/u]c",
         {{u"ab", 0, kUnderline}, {u"c", 0}}},
        {"stray style closing tag is text", u"[/s]a[s]b", {{u"[/s]a", 0}, {u"b", 0, kStrike}}},
        {"left open to the end", u"[color=blue]ab", {{u"ab", 0x0000FF}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadBbcode(c.text), c.runs) << c.label;
}

// Every quoting of a colour value. The BBCode reader takes it bare or in
// double or single quotes; quotes that do not pair leave the tag as text.
// The MiniMessage reader takes no quoted argument: such a tag stays text.
TEST(Readers, Quoting) {
    const struct {
        const char* label;
        Format format;
        std::u16string text;
        Runs runs;
    } cases[] = {
        {"bare", Format::kBbcode, u"[color=red]a[/color]b", {{u"a", 0xFF0000}, {u"b", 0}}},
        {"double quotes",
         Format::kBbcode,
         u"[color=\"red\"]a[/color]b",
         {{u"a", 0xFF0000}, {u"b", 0}}},
        {"single quotes",
         Format::kBbcode,
         u"[color='red']a[/color]b",
         {{u"a", 0xFF0000}, {u"b", 0}}},
        {"single quotes, code", Format::kBbcode, u"[COLOR='#00ff00']a", {{u"a", 0x00FF00}}},
        {"double quotes, short code", Format::kBbcode, u"[Color=\"#00F\"]a", {{u"a", 0x0000FF}}},
        {"double then single", Format::kBbcode, u"[color=\"red']a", {{u"[color=\"red']a", 0}}},
        {"single then double", Format::kBbcode, u"[color='red\"]a", {{u"[color='red\"]a", 0}}},
        {"opened, not closed", Format::kBbcode, u"[color='red]a", {{u"[color='red]a", 0}}},
        {"closed, not opened", Format::kBbcode, u"[color=red\"]a", {{u"[color=red\"]a", 0}}},
        {"a lone quote", Format::kBbcode, u"[color=']a", {{u"[color=']a", 0}}},
        {"empty quotes", Format::kBbcode, u"[color='']a", {{u"[color='']a", 0}}},
        {"quoted twice", Format::kBbcode, u"[color=\"'red'\"]a", {{u"[color=\"'red'\"]a", 0}}},
        {"a quote inside", Format::kBbcode, u"[color='r'd']a", {{u"[color='r'd']a", 0}}},
        {"minimessage, single quotes",
         Format::kMiniMessage,
         u"<color:'#ff0000'>a",
         {{u"<color:'#ff0000'>a", 0}}},
        {"minimessage, double quotes",
         Format::kMiniMessage,
         u"<color:\"red\">a",
         {{u"<color:\"red\">a", 0}}},
    };
    for (const auto& c : cases) {
        const Runs runs =
            c.format == Format::kBbcode ? ReadBbcode(c.text) : ReadMiniMessage(c.text);
        EXPECT_EQ(runs, c.runs) << c.label;
    }
}

TEST(Readers, Ansi) {
    const struct {
        const char* label;
        std::u16string text;
        Runs runs;
    } cases[] = {
        {"colour and reset", u"\x1b[38;2;1;2;3ma\x1b[0mb", {{u"a", 0x010203}, {u"b", 0}}},
        {"empty parameters reset", u"\x1b[38;2;1;2;3ma\x1b[mb", {{u"a", 0x010203}, {u"b", 0}}},
        {"39 resets the colour only",
         u"\x1b[38;2;1;2;3;1ma\x1b[39mb",
         {{u"a", 0x010203, kBold}, {u"b", 0, kBold}}},
        {"background changes no colour", u"\x1b[48;2;9;9;9;1ma", {{u"a", 0, kBold}}},
        {"styles on, kept across colours, off one by one",
         u"\x1b[1m\x1b[3;4;9ma\x1b[38;2;1;2;3mb\x1b[22mc\x1b[23;24md\x1b[29me",
         {{u"a", 0, kAll},
          {u"b", 0x010203, kAll},
          {u"c", 0x010203, {false, true, true, true}},
          {u"d", 0x010203, kStrike},
          {u"e", 0x010203}}},
        {"0 resets every style", u"\x1b[1;3;4;9ma\x1b[0mb", {{u"a", 0, kAll}, {u"b", 0}}},
        {"other sequences show nothing",
         u"a\x1b[2Kb\x1b]0;title\x07"
         u"c",
         {{u"abc", 0}}},
        {"a lone escape at the end", u"a\x1b", {{u"a", 0}}},
        {"line breaks are text", u"a\r\n\tb", {{u"a\r\n\tb", 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAnsi(c.text), c.runs) << c.label;
}

// font-weight as a browser computes it, and the bold that the readers take
// from it. Sources: CSS Fonts 4, "font-weight" (normal is 400, bold 700, a
// <number> from 1 to 1000, keywords in any case) and its table of relative
// weights for bolder and lighter (the same table Chromium's
// web_tests/css3/font-weight.html checks); CSS 2.1 15.6: of a family with a
// normal and a bold face, 600 to 900 take the bold one; B and STRONG are
// "font-weight: bolder" in the HTML standard's rendering section; CSS
// Syntax 3 for numbers (a sign, a fraction, an exponent).
TEST(Readers, FontWeightsAsBrowsersComputeThem) {
    const struct {
        const char* weight; // in <span style="font-weight:...">
        bool bold;
    } declarations[] = {
        {"700", true},
        {"bold", true},
        {"600", true},
        {"599", false},
        {"599.9", false},
        {"600.5", true},
        {"400", false},
        {"normal", false},
        {"bolder", true},   // 400 inherited: 700
        {"lighter", false}, // 100
        {"BOLD", true},
        {"Bold", true},
        {"  700  ", true},
        {"\t600\n", true},
        {"700 !important", true},
        {"bold!IMPORTANT", true},
        {"1000", true},
        {"+700", true},
        {"7e2", true},
        {"6E2", true},
        {".7e3", true},
        {"900", true},
        {"1", false},
        // Not a weight: the declaration is dropped, and the weight inherited.
        {"0", false},
        {"1001", false},
        {"700px", false},
        {"'bold'", false},
        {"bold bold", false},
        {"", false},
    };
    for (const auto& d : declarations) {
        for (const std::u16string& markup :
             {u"<span style=\"font-weight:" + ToUtf16(d.weight) + u"\">x</span>",
              u"<font color=red style=\"FONT-WEIGHT : " + ToUtf16(d.weight) + u"\">x</font>"}) {
            for (const Format format : {Format::kFont, Format::kSpan}) {
                const Runs runs = ReadFormat(format, markup);
                ASSERT_EQ(runs.size(), 1U) << test::Narrow(markup);
                EXPECT_EQ(runs[0].styles.bold, d.bold) << test::Narrow(markup);
            }
        }
    }

    // B and STRONG are bolder than the weight around them.
    const struct {
        const char* markup;
        bool bold;
    } nested[] = {
        {"<span style=\"font-weight:normal\"><strong>x</strong></span>", true},
        {"<span style=\"font-weight:300\"><strong>x</strong></span>", false}, // 400
        {"<span style=\"font-weight:349\"><b>x</b></span>", false},           // 400
        {"<span style=\"font-weight:350\"><b>x</b></span>", true},            // 700
        {"<span style=\"font-weight:lighter\"><b>x</b></span>", false},       // 100, then 400
        {"<span style=\"font-weight:600\"><b>x</b></span>", true},            // 900
        {"<b><span style=\"font-weight:lighter\">x</span></b>", false},       // 700, then 400
        {"<b><b><span style=\"font-weight:lighter\">x</span></b></b>", true}, // 900, then 700
        {"<strong><span style=\"font-weight:400\">x</span></strong>", false},
        {"<strong style=\"font-weight:normal\">x</strong>", false},
        {"<span style=\"font-weight:100\"><b><b>x</b></b></span>", true}, // 400, then 700
        {"<font color=red><B>x</B></font>", true},
        {"<B><font color=red style=\"font-weight:500\">x</font></B>", false},
    };
    for (const auto& n : nested) {
        const std::u16string markup = ToUtf16(n.markup);
        for (const Format format : {Format::kFont, Format::kSpan}) {
            const Runs runs = ReadFormat(format, markup);
            ASSERT_EQ(runs.size(), 1U) << n.markup;
            EXPECT_EQ(runs[0].styles.bold, n.bold) << n.markup;
        }
    }
}

// SGR as xterm documents it (ctlseqs, "Character Attributes (SGR)"):
// parameters combine in one sequence and act in order, 22 is "normal
// (neither bold nor faint)", 39 the default foreground alone, 38;5;N and
// 38:5:N a palette colour, 38:2:Pi:R:G:B with its colour space ignored, 48
// the background with the same arguments. The palette is xterm's default:
// colours 0 to 15 from its colorN resources (black, red3, green3, yellow3,
// blue2, magenta3, cyan3, gray90, gray50, red, green, yellow,
// rgb:5c/5c/ff, magenta, cyan, white, valued by X11's rgb.txt), 16 to 231
// the 6x6x6 cube of levels 0, 95, 135, 175, 215, 255 and 232 to 255 greys
// from 8 in steps of 10 (256colres.h).
TEST(Readers, AnsiAsXtermReadsIt) {
    constexpr Styles kBoldItalic{.bold = true, .italic = true};
    const struct {
        const char* label;
        std::u16string text;
        Runs runs;
    } cases[] = {
        {"bold and a colour in one", u"\x1b[1;38;2;255;0;0ma", {{u"a", 0xFF0000, kBold}}},
        {"reset, then styles",
         u"\x1b[38;2;1;2;3;4ma\x1b[0;1;3mb",
         {{u"a", 0x010203, kUnderline}, {u"b", 0, kBoldItalic}}},
        {"a reset in the middle", u"\x1b[1;31;0;3ma", {{u"a", 0, kItalic}}},
        {"22 ends bold, and faint with it",
         u"\x1b[1;2ma\x1b[22mb\x1b[1;22;3mc",
         {{u"a", 0, kBold}, {u"b", 0}, {u"c", 0, kItalic}}},
        {"22 then 1", u"\x1b[22;1ma", {{u"a", 0, kBold}}},
        {"39 keeps the styles",
         u"\x1b[1;4;38;2;9;9;9ma\x1b[39mb",
         {{u"a", 0x090909, {.bold = true, .underline = true}},
          {u"b", 0, {.bold = true, .underline = true}}}},
        {"empty parameters are 0",
         u"\x1b[1;38;2;9;9;9ma\x1b[;3mb",
         {{u"a", 0x090909, kBold}, {u"b", 0, kItalic}}},
        {"leading zeros", u"\x1b[01;038;2;0;0;255ma", {{u"a", 0x0000FF, kBold}}},
        {"a cube colour", u"\x1b[38;5;196ma", {{u"a", 0xFF0000}}},
        {"another", u"\x1b[38;5;110ma", {{u"a", 0x87AFD7}}},
        {"a grey", u"\x1b[38;5;244ma", {{u"a", 0x808080}}},
        {"the last grey", u"\x1b[38;5;255ma", {{u"a", 0xEEEEEE}}},
        // The index is the colour's argument, not bold, italic or underline.
        {"palette 1 is not bold", u"\x1b[38;5;1ma", {{u"a", 0xCD0000}}},
        {"palette 3 is not italic", u"\x1b[38;5;3ma", {{u"a", 0xCDCD00}}},
        {"palette 4 is not underline, then bold", u"\x1b[38;5;4;1ma", {{u"a", 0x0000EE, kBold}}},
        {"palette 12", u"\x1b[38;5;12ma", {{u"a", 0x5C5CFF}}},
        {"the eight colours",
         u"\x1b[30ma\x1b[31mb\x1b[37mc",
         {{u"a", 0x000000}, {u"b", 0xCD0000}, {u"c", 0xE5E5E5}}},
        {"their bright kin",
         u"\x1b[90ma\x1b[94mb\x1b[97mc",
         {{u"a", 0x7F7F7F}, {u"b", 0x5C5CFF}, {u"c", 0xFFFFFF}}},
        {"bold and a colour, then the default",
         u"\x1b[1;32ma\x1b[39;22mb",
         {{u"a", 0x00CD00, kBold}, {u"b", 0}}},
        {"colons: a palette colour", u"\x1b[38:5:196;1ma", {{u"a", 0xFF0000, kBold}}},
        {"colons: the colour space ignored", u"\x1b[38:2::0:128:255ma", {{u"a", 0x0080FF}}},
        {"colons: a colour space given", u"\x1b[38:2:0:1:2:3ma", {{u"a", 0x010203}}},
        {"backgrounds take their arguments",
         u"\x1b[48;5;1;3ma\x1b[48;2;1;4;9;4mb\x1b[41;44mc",
         {{u"a", 0, kItalic}, {u"bc", 0, {.italic = true, .underline = true}}}},
        {"keyboard options are no SGR", u"\x1b[>4;1ma", {{u"a", 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAnsi(c.text), c.runs) << c.label;
}

TEST(Readers, MiniMessage) {
    const struct {
        const char* label;
        std::u16string text;
        Runs runs;
    } cases[] = {
        {"hex tags", u"<#ff0000>a<#00FF00>b", {{u"a", 0xFF0000}, {u"b", 0x00FF00}}},
        {"escapes", u"<#000001>\\<b>\\\\c\\d", {{u"<b>\\c\\d", 1}}},
        {"named colours and closing",
         u"<red>a</red>b<color:gold>c",
         {{u"a", 0xFF5555}, {u"b", 0}, {u"c", 0xFFAA00}}},
        {"reset", u"<#000001>a<reset>b", {{u"a", 1}, {u"b", 0}}},
        {"decorations and their closing tags",
         u"<b>a<italic>b</b>c<u><st>d</st></u>e<em><underlined><strikethrough>f",
         {{u"a", 0, kBold},
          {u"b", 0, {.bold = true, .italic = true}},
          {u"c", 0, kItalic},
          {u"d", 0, {false, true, true, true}},
          {u"e", 0, kItalic},
          {u"f", 0, {false, true, true, true}}}},
        {"negated decorations",
         u"<b>a<!b>b</b>c<bold:false>d",
         {{u"a", 0, kBold}, {u"b", 0}, {u"c", 0, kBold}, {u"d", 0}}},
        {"reset ends styles", u"<#000001><b>a<reset>b", {{u"a", 1, kBold}, {u"b", 0}}},
        {"no tag of the grammar is text", u"a<foo>b < c", {{u"a<foo>b < c", 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMiniMessage(c.text), c.runs) << c.label;
}

} // namespace
} // namespace lumorra
