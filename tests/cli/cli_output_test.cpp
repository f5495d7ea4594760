// SPDX-License-Identifier: MIT
// What lumorra-cli writes when it succeeds.
#include "cli_process.h"
#include "fade.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Tags = std::vector<std::pair<const char*, const char*>>;

// The markup for (code, character) pairs, as UTF-8 bytes.
QByteArray Markup(const Tags& tags) {
    QByteArray out;
    // The code goes in as given, without filling it up, and the character without escaping. New
    // Fade's short codes such as "0" and "FFFF", and a bare "<", can therefore be expected exactly
    // as the tool writes them.
    for (const auto& [code, character] : tags)
        out += QByteArray("<FONT COLOR=#") + code + '>' + character + "</FONT>";
    return out;
}

// One run of the tool with what it should write. The tables of several tests share this form, and
// the loops that run them read the fields in slightly different ways.
struct OutputCase {
    // More than a label: the loops that check standard output look for the word "declines" in it
    // and then expect the note about a short text. Without that word they expect standard error to
    // be empty, so a new row for a declining fade must contain it.
    const char* name;
    QStringList arguments;
    QByteArray input;
    // Expected on standard output, except in the test of --stats, which compares it with standard
    // error.
    QByteArray output;
};

// Original Fade divides the way by the number of characters and so stops one step short of the end
// colour. For "abc" from blue to yellow a step is 255 / 3 = 85, or 55 in hex, which gives 0000FF,
// 5555AA and AAAA55. With two characters the step is 127.5, and the halves are rounded up to 80.
TEST(CliOutput, ReproducesTheFades) {
    const QString blue = QStringLiteral("#0000FF");
    const QString yellow = QStringLiteral("#FFFF00");
    // Middle Fade reaches the end colour at the given share of the text: 50 percent of four
    // characters is index 2, the c, after which the colours turn back. One percent of three
    // characters leaves no room, so the text comes out bare. New Fade steps through the packed
    // number, blue in the high byte, and writes it without leading zeros: yellow is 00FFFF and
    // appears as FFFF. Its step is a whole number, so from 0 to 5 over six characters it is 5 / 6
    // = 0 and the code stays "0".
    const OutputCase cases[] = {
        {"original fade, defaults",
         {},
         "abc",
         Markup({{"0000FF", "a"}, {"5555AA", "b"}, {"AAAA55", "c"}})},
        {"original fade, colours given",
         {"--method", "Original Fade", "--start", blue, "--end", yellow},
         "abc",
         Markup({{"0000FF", "a"}, {"5555AA", "b"}, {"AAAA55", "c"}})},
        {"colours in lower case",
         {"--start", "#0000ff", "--end", "#ffff00"},
         "ab",
         Markup({{"0000FF", "a"}, {"808080", "b"}})},
        {"one character", {}, "a", Markup({{"0000FF", "a"}})},
        {"equal colours",
         {"--start", "#123456", "--end", "#123456"},
         "ab",
         Markup({{"123456", "a"}, {"123456", "b"}})},
        {"line break and markup characters",
         {"--start", "#000000", "--end", "#000000"},
         "<\r\n&",
         Markup({{"000000", "<"}, {"000000", "\r"}, {"000000", "\n"}, {"000000", "&"}})},
        {"middle fade",
         {"--method", "Middle Fade", "--percent", "50"},
         "abcd",
         Markup({{"0000FF", "a"}, {"808080", "b"}, {"FFFF00", "c"}, {"808080", "d"}})},
        {"middle fade, default percent",
         {"--method", "Middle Fade"},
         "abc",
         Markup({{"0000FF", "a"}, {"808080", "b"}, {"FFFF00", "c"}})},
        {"middle fade, last character alone",
         {"--method", "Middle Fade", "--percent", "75"},
         "abcd",
         Markup({{"0000FF", "a"}, {"5555AA", "b"}, {"AAAA55", "c"}, {"FFFF00", "d"}})},
        {"middle fade declines", {"--method", "Middle Fade", "--percent", "1"}, "abc", "abc"},
        {"new fade",
         {"--method", "New Fade"},
         "abc",
         Markup({{"FF0000", "a"}, {"AA5555", "b"}, {"55AAAA", "c"}})},
        {"new fade, short code",
         {"--method", "New Fade", "--start", yellow, "--end", blue},
         "abc",
         Markup({{"FFFF", "a"}, {"55AAAA", "b"}, {"AA5555", "c"}})},
        {"new fade, step truncated to zero",
         {"--method", "New Fade", "--start", "#000000", "--end", "#050000"},
         "abcdef",
         Markup({{"0", "a"}, {"0", "b"}, {"0", "c"}, {"0", "d"}, {"0", "e"}, {"0", "f"}})},
        {"empty input", {}, "", ""},
        {"utf-8 round trip",
         {"--start", "#000000", "--end", "#000000"},
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
         Markup(
             {{"000000", "\xC3\xA9"}, {"000000", "\xE4\xB8\xAD"}, {"000000", "\xF0\x9F\x98\x80"}})},
        {"emoji counts once",
         {},
         "\xF0\x9F\x98\x80z",
         Markup({{"0000FF", "\xF0\x9F\x98\x80"}, {"808080", "z"}})},
        {"byte order mark is kept",
         {"--start", "#000000", "--end", "#000000"},
         "\xEF\xBB\xBFz",
         Markup({{"000000", "\xEF\xBB\xBF"}, {"000000", "z"}})},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The input goes to standard input, as these rows name no file.
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.output);
        // A declining Middle Fade says so; nothing else writes to stderr.
        if (QByteArray(c.name).contains("declines"))
            EXPECT_TRUE(result.err.startsWith(
                "lumorra-cli: the text is too short for a Middle Fade at --percent "))
                << result.err;
        else
            EXPECT_EQ(result.err, QByteArray());
    }
}

TEST(CliOutput, FileAndStandardInputGiveTheSameMarkup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("input.txt"));
    // The text ends with a line break, which the last check of this test relies on.
    const QByteArray text = "Fade \xE2\x86\x92 me\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out what is still buffered; the tool opens the same path below.
    file.close();

    // Random Colors can be in this list because separate runs draw the same colours.
    for (const QString& method : {QStringLiteral("Original Fade"), QStringLiteral("Middle Fade"),
                                  QStringLiteral("New Fade"), QStringLiteral("Random Colors")}) {
        SCOPED_TRACE(method.toStdString());
        const CliResult fromFile = RunCli({QStringLiteral("--method"), method, path});
        const CliResult fromStdin = RunCli({QStringLiteral("--method"), method}, text);
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_EQ(fromFile.out, fromStdin.out);
        // The line break is a character of the text and has its own tag. A tool that ended its
        // output with a line break of its own would fail here.
        EXPECT_TRUE(fromFile.out.endsWith("\n</FONT>")) << "nothing added after the last tag";
    }
}

TEST(CliOutput, RandomColorsIsTheSameInEveryRun) {
    // A long text, so that many draws have to agree and not just the first few.
    const QByteArray text(200, 'x');
    const QStringList arguments{QStringLiteral("--method"), QStringLiteral("Random Colors")};
    const CliResult first = RunCli(arguments, text);
    const CliResult second = RunCli(arguments, text);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);

    // A new source starts at the same point as the one in the tool. One that had already been
    // drawn from would give other colours.
    lumorra::RandomSource fresh;
    // Start and end are 0 here, while the tool ran with its default colours. The results still
    // have to match, so Random Colors must not depend on either.
    const std::u16string markup =
        lumorra::GenerateFade(std::u16string(200, u'x'), 0, 0, lumorra::kRandomColors, u"", fresh);
    EXPECT_EQ(first.out, QString::fromStdU16String(markup).toUtf8());
}

TEST(CliOutput, NoLengthLimit) {
    const qsizetype length = 40'000;
    const CliResult result = RunCli({}, QByteArray(length, 'x'));
    EXPECT_EQ(result.exitCode, 0);
    // Counting the opening tags shows that no character was dropped and that none shares a tag.
    EXPECT_EQ(result.out.count("<FONT COLOR=#"), length);
    // For each x there are 13 characters up to the #, 6 digits, the closing bracket, the x itself
    // and 7 for the end tag: 28, or 1,120,000 in all.
    EXPECT_EQ(result.out.size(), length * 28);
}

// The preview turns markup into terminal sequences. Text outside any tag gets the terminal's own
// colour through code 39, while black that was asked for is written as 0;0;0, so the two stay
// apart. The output ends with a reset and a line break, even for an empty input.
TEST(CliOutput, PreviewColoursMarkupAsABrowser) {
    // Codes of the wrong length follow the browsers' rule: zeros are added until three equal parts
    // can be made, and two digits of each part are used. FFFF becomes FFFF00. FF becomes F, F and
    // 0, which is 15, 15 and 0. 1298D0C becomes 129, 8D0 and C00, of which 12, 8D and C0 remain:
    // 18, 141 and 192.
    const OutputCase cases[] = {
        {"generated markup round trip",
         {"--preview"},
         Markup({{"0000FF", "a"}, {"5555AA", "b"}}),
         "\x1b[38;2;0;0;255ma\x1b[38;2;85;85;170mb\x1b[0m\n"},
        {"short and seven-digit codes",
         {"--preview"},
         Markup({{"FFFF", "y"}, {"FF", "k"}, {"1298D0C", "r"}}),
         "\x1b[38;2;255;255;0my\x1b[38;2;15;15;0mk\x1b[38;2;18;141;192mr\x1b[0m\n"},
        {"entities, untagged text and colour options ignored",
         {"--preview", "--start", "#FF0000"},
         "<font color=red>&lt;&eacute;</font> x",
         "\x1b[38;2;255;0;0m<\xC3\xA9\x1b[39m x\x1b[0m\n"},
        {"black stays black, untagged text the terminal's own",
         {"--preview"},
         "a<font color=black>b</font>",
         "\x1b[39ma\x1b[38;2;0;0;0mb\x1b[0m\n"},
        {"empty", {"--preview"}, "", "\x1b[0m\n"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.output);
        // A declining Middle Fade says so; nothing else writes to stderr.
        if (QByteArray(c.name).contains("declines"))
            EXPECT_TRUE(result.err.startsWith(
                "lumorra-cli: the text is too short for a Middle Fade at --percent "))
                << result.err;
        else
            EXPECT_EQ(result.err, QByteArray());
    }
}

// Puts a line break after each entry, the last included, as --sample writes its list.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + '\n';
    return out;
}

TEST(CliOutput, SampleColoursOnePerLine) {
    // Eight colours, beginning one step after the start. From blue to yellow a step is 255 / 8 =
    // 31.875, so the first is #2020DF and the eighth is the end colour itself. Middle Fade uses
    // four to reach the end and four to come back. New Fade steps by the packed number: FF0000
    // less 1FC000 is DF4000, which read from its low byte is #0040DF. The borrow between the bytes
    // makes green start again at the fourth colour. The byte \xFF in the last row would be refused
    // as UTF-8 if the input were read.
    const OutputCase cases[] = {
        {"original fade",
         {"--sample"},
         "",
         Lines({"#2020DF", "#4040BF", "#60609F", "#808080", "#9F9F60", "#BFBF40", "#DFDF20",
                "#FFFF00"})},
        {"middle fade",
         {"--sample", "--method", "Middle Fade", "--percent", "10"},
         "",
         Lines({"#4040BF", "#808080", "#BFBF40", "#FFFF00", "#FFFF00", "#BFBF40", "#808080",
                "#4040BF"})},
        {"new fade",
         {"--sample", "--method", "New Fade"},
         "",
         Lines({"#0040DF", "#0080BF", "#00C09F", "#000080", "#004060", "#008040", "#00C020",
                "#000001"})},
        {"input is not read",
         {"--sample", "--start", "#000000", "--end", "#080808"},
         "\xFF",
         Lines({"#010101", "#020202", "#030303", "#040404", "#050505", "#060606", "#070707",
                "#080808"})},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.output);
        // A declining Middle Fade says so; nothing else writes to stderr.
        if (QByteArray(c.name).contains("declines"))
            EXPECT_TRUE(result.err.startsWith(
                "lumorra-cli: the text is too short for a Middle Fade at --percent "))
                << result.err;
        else
            EXPECT_EQ(result.err, QByteArray());
    }
}

// Fixes the colours themselves. The test that compares the tool with a fresh RandomSource would
// still pass if the generator changed for both; this one would not.
TEST(CliOutput, RandomSampleShowsTheFirstEightColours) {
    // The first eight draws of the fixed PCG32 stream through the Random
    // Colors formula, worked out apart from the engine (in Python).
    const CliResult result = RunCli(
        {QStringLiteral("--sample"), QStringLiteral("--method"), QStringLiteral("Random Colors")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, Lines({"#BD0C06", "#1B3097", "#A7194C", "#27EC3D", "#C35368", "#E93077",
                                 "#4E0B7B", "#C70106"}));
}

TEST(CliOutput, Formats) {
    // "a b" from red to blue: FF0000, AA0055 and 5500AA.
    const QStringList redToBlue{QStringLiteral("--start"), QStringLiteral("#FF0000"),
                                QStringLiteral("--end"), QStringLiteral("#0000FF")};
    // With start and end equal, the characters share one colour, which is what lets --merge, and
    // the formats that write a code only when the colour changes, join them.
    const QStringList flat{QStringLiteral("--start"), QStringLiteral("#123456"),
                           QStringLiteral("--end"), QStringLiteral("#123456")};
    // Takes the base list by value, so appending leaves redToBlue and flat as they are for the
    // next rows.
    const auto with = [](QStringList base, std::initializer_list<const char*> more) {
        for (const char* argument : more)
            base << QString::fromUtf8(argument);
        return base;
    };
    // Escaping depends on the format: font with --merge and span write entities, minimessage puts
    // a backslash before "<" and "\", and json quotes as JSON does. BBCode has no escape, so a "["
    // closes its tag at once: a[b]c is split after the bracket, and no reader finds "[b]". A
    // Middle Fade that declines still has its text escaped for the format. New Fade's FFFF comes
    // out in a span as ffff00, the colour a browser would show for it. Styles are opened once
    // before the colours and closed in reverse order.
    const OutputCase cases[] = {
        {"font, explicitly", with(redToBlue, {"--format", "font"}), "a b",
         Markup({{"FF0000", "a"}, {"AA0055", " "}, {"5500AA", "b"}})},
        {"font, plain spaces", with(redToBlue, {"--plain-spaces"}), "a b",
         "<FONT COLOR=#FF0000>a</FONT> <FONT COLOR=#5500AA>b</FONT>"},
        {"font, merged, markup characters as entities", with(flat, {"--merge"}), "a<&>b",
         "<FONT COLOR=#123456>a&lt;&amp;&gt;b</FONT>"},
        {"span", with(redToBlue, {"--format", "span"}), "a<b",
         "<span style=\"color:#ff0000\">a</span><span style=\"color:#aa0055\">&lt;</span>"
         "<span style=\"color:#5500aa\">b</span>"},
        {"span, merged and plain spaces: white space inside the shared tag",
         with(flat, {"--format", "span", "--merge", "--plain-spaces"}), "ab\tc ",
         "<span style=\"color:#123456\">ab\tc</span> "},
        {"bbcode", with(redToBlue, {"--format", "bbcode"}), "a<b",
         "[color=#FF0000]a[/color][color=#AA0055]<[/color][color=#5500AA]b[/color]"},
        {"bbcode, merged: a [ ends its tag", with(flat, {"--format", "bbcode", "--merge"}), "a[b]c",
         "[color=#123456]a[[/color][color=#123456]b]c[/color]"},
        {"ansi", with(redToBlue, {"--format", "ansi"}), "a b",
         "\x1b[38;2;255;0;0ma\x1b[38;2;170;0;85m \x1b[38;2;85;0;170mb\x1b[0m"},
        {"ansi, plain spaces", with(redToBlue, {"--format", "ansi", "--plain-spaces"}), "a b",
         "\x1b[38;2;255;0;0ma \x1b[38;2;85;0;170mb\x1b[0m"},
        {"ansi, one sequence per colour", with(flat, {"--format", "ansi"}), "ab",
         "\x1b[38;2;18;52;86mab\x1b[0m"},
        {"minimessage", with(redToBlue, {"--format", "minimessage"}), "<\\x",
         "<#ff0000>\\<<#aa0055>\\\\<#5500aa>x"},
        {"ampersand", with(redToBlue, {"--format", "ampersand"}), "a&b",
         "&#FF0000a&#AA0055&&#5500AAb"},
        {"legacy", with(flat, {"--format", "legacy"}), "ab", "&x&1&2&3&4&5&6ab"},
        {"section", with(flat, {"--format", "section"}), "ab",
         "\xC2\xA7"
         "x\xC2\xA7"
         "1\xC2\xA7"
         "2\xC2\xA7"
         "3\xC2\xA7"
         "4\xC2\xA7"
         "5\xC2\xA7"
         "6ab"},
        {"json, plain spaces", with(redToBlue, {"--format", "json", "--plain-spaces"}), "a \"",
         "[\"\",{\"color\":\"#ff0000\",\"text\":\"a\"},\" \","
         "{\"color\":\"#5500aa\",\"text\":\"\\\"\"}]"},
        {"json, middle fade declines: valid JSON",
         {"--method", "Middle Fade", "--percent", "1", "--format", "json"},
         "ab",
         "[\"\",\"a\",\"b\"]"},
        {"new fade's short code as the browser shows it",
         {"--method", "New Fade", "--start", "#FFFF00", "--end", "#0000FF", "--format", "span"},
         "abc",
         "<span style=\"color:#ffff00\">a</span><span style=\"color:#55aaaa\">b</span>"
         "<span style=\"color:#aa5555\">c</span>"},
        {"middle fade declines: bare, escaped for the format",
         {"--method", "Middle Fade", "--percent", "1", "--format", "span"},
         "a<b",
         "a&lt;b"},
        {"middle fade declines, minimessage",
         {"--method", "Middle Fade", "--percent", "1", "--format", "minimessage"},
         "a<b",
         "a\\<b"},
        {"middle fade declines, bbcode as it is",
         {"--method", "Middle Fade", "--percent", "1", "--format", "bbcode"},
         "[b]",
         "[b]"},
        {"styles once around the whole fade, font",
         with(flat, {"--bold", "--italic", "--underline", "--strikethrough"}), "ab",
         "<B><I><U><S><FONT COLOR=#123456>a</FONT><FONT COLOR=#123456>b</FONT></S></U></I></B>"},
        {"styles, span", with(flat, {"--format", "span", "--merge", "--italic", "--underline"}),
         "ab",
         "<span style=\"font-style:italic;text-decoration:underline\"><span "
         "style=\"color:#123456\">ab</span></span>"},
        {"styles, bbcode", with(flat, {"--format", "bbcode", "--merge", "--strikethrough"}), "ab",
         "[s][color=#123456]ab[/color][/s]"},
        {"styles, ansi: set once, reset at the end",
         with(redToBlue, {"--format", "ansi", "--bold", "--underline"}), "ab",
         "\x1b[1m\x1b[4m\x1b[38;2;255;0;0ma\x1b[38;2;128;0;128mb\x1b[0m"},
        {"styles, minimessage", with(flat, {"--format", "minimessage", "--bold", "--italic"}), "ab",
         "<b><i><#123456>ab"},
        {"preview of styled bbcode",
         {"--preview", "--format", "bbcode"},
         "[b][color=#FF0000]a[/color][/b]b",
         "\x1b[1;23;24;29m\x1b[38;2;255;0;0ma\x1b[22;23;24;29m\x1b[39mb\x1b[0m\n"},
        {"preview of span",
         {"--preview", "--format", "span"},
         "<span style=\"color:#00ff00\">a</span>",
         "\x1b[38;2;0;255;0ma\x1b[0m\n"},
        {"preview of bbcode",
         {"--preview", "--format", "bbcode"},
         "[color=#FF0000]a[/color]b",
         "\x1b[38;2;255;0;0ma\x1b[39mb\x1b[0m\n"},
        {"preview of ansi",
         {"--preview", "--format", "ansi"},
         "\x1b[38;2;1;2;3ma\x1b[0m",
         "\x1b[38;2;1;2;3ma\x1b[0m\n"},
        {"preview of minimessage",
         {"--preview", "--format", "minimessage"},
         "<#0000ff>\\<a",
         "\x1b[38;2;0;0;255m<a\x1b[0m\n"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0);
        // Compared as a whole, so a stray line break or a second reset at the end fails too.
        EXPECT_EQ(result.out, c.output);
        // A declining Middle Fade says so; nothing else writes to stderr.
        if (QByteArray(c.name).contains("declines"))
            EXPECT_TRUE(result.err.startsWith(
                "lumorra-cli: the text is too short for a Middle Fade at --percent "))
                << result.err;
        else
            EXPECT_EQ(result.err, QByteArray());
    }
}

// The statistics go to standard error, which leaves the markup on standard output as it would be
// without them. Characters are counted as code points on both sides, not as bytes.
TEST(CliOutput, StatsFollowTheOutputOnStandardError) {
    // In the merged span the opening tag has 28 characters, the text 2 and the closing tag 7,
    // together 37. In the declined case the note comes before the statistics, and the text goes
    // out as long as it came in, with no tags.
    const OutputCase cases[] = {
        // 28 characters per FONT tag.
        {"font", {"--stats"}, "abc", "3 characters in, 84 characters out, 3 tags\n"},
        // An emoji is one character in and one code point out.
        {"merged span",
         {"--stats", "--format", "span", "--merge", "--start", "#000000", "--end", "#000000"},
         "a\xF0\x9F\x98\x80",
         "2 characters in, 37 characters out, 1 tags\n"},
        // 13 for the sequence, 4 for the reset, 2 characters.
        {"ansi",
         {"--stats", "--format", "ansi", "--start", "#000000", "--end", "#000000"},
         "ab",
         "2 characters in, 19 characters out, 1 tags\n"},
        {"declined",
         {"--stats", "--method", "Middle Fade", "--percent", "1"},
         "ab",
         "lumorra-cli: the text is too short for a Middle Fade at --percent 1; it was written "
         "without colour\n2 characters in, 2 characters out, 0 tags\n"},
        {"empty", {"--stats"}, "", "0 characters in, 0 characters out, 0 tags\n"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0);
        // The whole of standard error is compared, so the order of note and statistics is fixed as
        // well.
        EXPECT_EQ(result.err, c.output);
    }
}

TEST(CliOutput, HelpAndVersion) {
    const CliResult help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Looks for the words only, so the help can be reworded freely as long as they remain. One of
    // them, minimessage, is a format, and FILE is the argument without a dash.
    for (const char* option : {"--method", "--start", "--end", "--percent", "--sample", "--preview",
                               "--format", "--plain-spaces", "--merge", "--bold", "--italic",
                               "--underline", "--strikethrough", "--stats", "minimessage", "FILE"})
        EXPECT_TRUE(help.out.contains(option)) << option;

    const CliResult version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The macro is joined to the text when the test is compiled, so the test and the tool have to
    // be built with the same version.
    EXPECT_EQ(version.out, "lumorra-cli " LUMORRA_VERSION "\n");
}

} // namespace
