// SPDX-License-Identifier: MIT
// --from: every format's output converted by the tool into every format
// keeps each character's colour as the target's reader reads it, and
// --refade writes what fading the plain text writes. The formats come from
// the registry, so a new one joins the table by itself.
#include "cli_process.h"
#include "fade.h"
#include "formats/convert.h"
#include "formats/registry.h"
#include "text/utf.h"

#include <gtest/gtest.h>

namespace {

// A text is faded by the tool into one format, given back to the tool with --from, and the result
// is compared with what was expected. For plain conversion the comparison is of colours: Colours
// runs the library's own reader over source and result and gives one colour for each code point,
// so differences in markup do not count. For --refade the comparison is of bytes, against a direct
// fade of kText. The last test uses literal input and output for cases the loops over the registry
// do not spell out.
QString Name(const lumorra::FormatEntry& entry) {
    return QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

// Each code point's colour as the format's reader reads the bytes.
std::vector<std::uint32_t> Colours(const lumorra::FormatEntry& entry, const QByteArray& bytes) {
    // The readers take UTF-16, while the tool writes UTF-8.
    const std::u16string text = lumorra::ToUtf16(bytes.toStdString());
    std::size_t tags = 0;
    std::vector<std::uint32_t> out;
    // Text outside any colour is reported as kUncolored. The tag count is required by the call but
    // not used here.
    for (const lumorra::PreviewRun& run : entry.read(text, lumorra::kUncolored, &tags)) {
        // A run of three characters adds its colour three times. Merged and unmerged markup
        // therefore give equal lists, and a character lost or added changes the length.
        out.insert(out.end(), lumorra::CharacterCount(run.text), run.rgb);
    }
    return out;
}

// No space at either end nor two together, which the HTML reader collapses.
const QByteArray kText = "Fade \xF0\x9F\x98\x80 me, caf\xC3\xA9!";

TEST(CliConvert, EveryFormatIntoEveryOther) {
    for (const lumorra::FormatEntry& from : lumorra::Formats()) {
        // Random Colors does not step evenly from one colour to another, so a colour moved to the
        // neighbouring character shows in the comparison. The fade is the same in every run, which
        // keeps a failure repeatable.
        const CliResult source =
            RunCli({"--method", "Random Colors", "--format", Name(from)}, kText);
        ASSERT_EQ(source.exitCode, 0) << from.name;
        // Expected colours are read from the source and not computed from the text, so that the
        // test is about the conversion alone.
        const std::vector<std::uint32_t> expected = Colours(from, source.out);
        for (const lumorra::FormatEntry& to : lumorra::Formats()) {
            // The detection of "auto" must lead to the same colours as naming the format.
            for (const QString& reader : {Name(from), QStringLiteral("auto")}) {
                const CliResult converted =
                    RunCli({"--from", reader, "--format", Name(to), "--merge"}, source.out);
                ASSERT_EQ(converted.exitCode, 0) << converted.err;
                EXPECT_EQ(converted.err, QByteArray());
                EXPECT_EQ(Colours(to, converted.out), expected)
                    << from.name << " to " << to.name << " read as " << reader.toStdString();
            }
        }
    }
}

TEST(CliConvert, RefadeEqualsFadingThePlainText) {
    // The last fade asks for --stats, which puts text on standard error. That makes the comparison
    // of err below meaningful: the characters counted in must be those of the plain text, not of
    // the markup that was read.
    const QStringList fades[] = {
        {"--method", "Middle Fade", "--percent", "30", "--start", "red"},
        {"--stops", "red,lime@20,blue", "--blend", "oklch", "--graphemes", "--merge"},
        {"--method", "New Fade", "--plain-spaces", "--stats"},
    };
    for (const lumorra::FormatEntry& from : lumorra::Formats()) {
        // The source has the default fade, unlike the targets, so a colour kept from it by mistake
        // would show.
        const CliResult source = RunCli({"--format", Name(from)}, kText);
        for (const lumorra::FormatEntry& to : lumorra::Formats()) {
            for (const QStringList& fade : fades) {
                // Both runs get the same target arguments; they differ in --from, --refade and the
                // input.
                const QStringList target = fade + QStringList{"--format", Name(to)};
                const CliResult direct = RunCli(target, kText);
                const CliResult refaded =
                    RunCli(QStringList{"--from", Name(from), "--refade"} + target, source.out);
                EXPECT_EQ(refaded.exitCode, 0) << refaded.err;
                EXPECT_EQ(refaded.out, direct.out) << from.name << " to " << to.name;
                EXPECT_EQ(refaded.err, direct.err) << from.name << " to " << to.name;
            }
        }
    }
}

TEST(CliConvert, ExamplesAndStats) {
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {"bbcode into a chat line",
         {"--from", "bbcode", "--format", "minimessage"},
         "[color=#FF0000]a[/color][color=#00FF00]b[/color]",
         "<#ff0000>a<#00ff00>b",
         ""},
        {"text outside any tag in the target's own colour",
         {"--from", "auto", "--format", "bbcode"},
         "\x1b[38;2;255;0;0mred\x1b[0m x",
         "[color=#FF0000]r[/color][color=#FF0000]e[/color][color=#FF0000]d[/color][color=#FF0000] "
         "[/color][color=#333333]x[/color]",
         ""},
        {"stats count what is read and written",
         {"--from", "ansi", "--format", "span", "--merge", "--stats"},
         "\x1b[38;2;0;0;255m\xC3\xA9t\xC3\xA9\x1b[0m",
         "<span style=\"color:#0000ff\">\xC3\xA9t\xC3\xA9</span>",
         "3 characters in, 38 characters out, 1 tags\n"},
        {"an empty text converts to nothing", {"--from", "auto"}, "", "", ""},
        // The reading that leaves nothing uncoloured wins over one that
        // finds as many colour tags in the text.
        {"the section codes' Q&A",
         {"--from", "auto", "--format", "minimessage"},
         "\u00A7x\u00A7f\u00A7f\u00A7d\u00A77\u00A70\u00A70Q&A",
         "<#ffd700>Q&A",
         ""},
        {"merged JSON with <red> in its text",
         {"--from", "auto", "--format", "minimessage", "--merge"},
         R"(["",{"color":"#ffd700","text":"<red>Q&A"}])",
         "<#ffd700>\\<red>Q&A",
         ""},
        {"a MiniMessage gradient",
         {"--from", "auto", "--format", "ampersand"},
         "<gradient:#ff0000:#0000ff>Hello</gradient>",
         "&#FF0000H&#BF0040e&#800080l&#4000BFl&#0000FFo",
         ""},
        {"a tie between readings that differ is said",
         {"--from", "auto", "--format", "minimessage", "--merge"},
         "\u00A7ax\u00A7r&ayzw",
         "<#ffffff>\u00A7ax\u00A7r<#55ff55>yzw",
         "lumorra-cli: standard input reads as ampersand and, explaining as much of it but "
         "otherwise, as section; took ampersand (--from chooses)\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.arguments, c.input);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_EQ(result.err, c.err) << c.name;
    }
}

} // namespace

namespace {

// The styles the format's reader sees on each character but white space.
std::vector<lumorra::Styles> StylesRead(const lumorra::FormatEntry& entry,
                                        const QByteArray& bytes) {
    const std::u16string text = lumorra::ToUtf16(bytes.toStdString());
    std::size_t tags = 0;
    std::vector<lumorra::Styles> out;
    for (const lumorra::PreviewRun& run : entry.read(text, lumorra::kUncolored, &tags)) {
        for (const char16_t unit : run.text) {
            if (unit != u' ')
                out.push_back(run.styles);
        }
    }
    return out;
}

// Styles written the ways forums, pages, terminals and chat write them,
// over part of the text or all of it. The tool says on standard error when
// it leaves styles out; the output must then show none of them, and carry
// around every character the styles that all of them had.
TEST(CliConvert, StylesOverPartOfTheTextAreLeftOutAsTheNoteSays) {
    constexpr lumorra::Styles kNone{};
    constexpr lumorra::Styles kItalic{.italic = true};
    constexpr lumorra::Styles kBold{.bold = true};
    constexpr lumorra::Styles kUnderline{.underline = true};
    constexpr lumorra::Styles kStrikethrough{.strikethrough = true};
    const struct {
        const char* from;
        QByteArray text;
        lumorra::Styles kept;
        bool noted;
    } cases[] = {
        {"bbcode", "[b][color=red]ab[/color][/b][color=blue]cd[/color]", kNone, true},
        {"span",
         "<span style=\"color:red;font-weight:700\">ab</span><span style=\"color:blue\">cd</span>",
         kNone, true},
        {"font", "<font color=red><b>ab</b>cd</font>", kNone, true},
        {"font", "<font color=red><strong>ab</strong><i>cd</i></font>", kNone, true},
        {"ansi", "\x1b[1;31mab\x1b[22;34mcd\x1b[0m", kNone, true},
        {"ansi", "\x1b[3;31mab\x1b[1mcd\x1b[0m", kItalic, true},
        {"minimessage", "<red><b>ab</b><blue>cd", kNone, true},
        {"bbcode", "[i][color=red][b]ab[/b]cd[/color][/i]", kItalic, true},
        // Each decoration over part of the text, and one over all of it.
        {"bbcode", "[color=red][u]ab[/u]cd[/color]", kNone, true},
        {"span",
         "<span style=\"color:red;text-decoration:line-through\">ab</span>"
         "<span style=\"color:blue\">cd</span>",
         kNone, true},
        {"ansi", "\x1b[4;9;31mab\x1b[24mcd\x1b[0m", kStrikethrough, true},
        {"minimessage", "<red><st>ab</st>cd", kNone, true},
        {"legacy", "&c&nab&9cd", kNone, true},
        {"font", "<font color=red><u>ab cd</u></font>", kUnderline, false},
        // White space has no style to keep or to leave out.
        {"bbcode", "[color=red][b]ab[/b] [b]cd[/b][/color]", kBold, false},
        {"ansi", "\x1b[1;31mab\x1b[22m \x1b[1mcd\x1b[0m", kBold, false},
        {"span", "<span style=\"color:red;font-weight:bold\">ab cd</span>", kBold, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        for (const lumorra::FormatEntry& to : lumorra::Formats()) {
            SCOPED_TRACE(to.name);
            const CliResult result = RunCli({"--from", c.from, "--format", Name(to)}, c.text);
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.err.contains("styles that only part of the text has were left out"),
                      c.noted)
                << result.err;
            const std::vector<lumorra::Styles> styles = StylesRead(to, result.out);
            EXPECT_EQ(styles.size(), 4U);
            for (const lumorra::Styles& read : styles)
                EXPECT_EQ(read, c.kept) << "bold " << read.bold << " italic " << read.italic;
        }
    }
}

} // namespace
