// SPDX-License-Identifier: MIT
// lumorra-cli as a shell uses it: closed descriptors, memory limits, full
// disks, the help, standard input by "-" and colour for terminals.
#include "cli_process.h"
#include "modes.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// A constant rather than a conditional block, so the skipped case is still compiled.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

namespace {

// Runs a shell line with the tool's path as "$0".
CliResult RunShell(const QString& line, const QByteArray& input = {}) {
    // With sh -c, the first argument after the line becomes $0, so the path never has to be quoted
    // into the line itself.
    return RunProgram(QStringLiteral("sh"),
                      {QStringLiteral("-c"), line, QStringLiteral(LUMORRA_CLI_PATH)}, input);
}

// Names in unset are removed before the entries of set go in, so a name in both ends up set. An
// entry splits at its first '=', and later ones stay in the value. "NO_COLOR=" therefore sets an
// empty variable, which is not the same as having none.
CliResult RunWithEnvironment(const QStringList& arguments, const QByteArray& input,
                             const QStringList& set, const QStringList& unset) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& entry : set)
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMORRA_CLI_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(CliShell, NeverAFalseSuccess) {
    // Each line must end in status 1, unlike the 2 of a usage error. The memory case allows 300000
    // KiB, about 307 million bytes, and feeds 400 million, so the input alone can't fit.
    // 1</dev/null leaves descriptor 1 open but only for reading, which must be reported like a
    // closed one.
    const struct {
        const char* name;
        const char* line;
        const char* message;
    } cases[] = {
        {"standard output closed", "echo abc | \"$0\" >&-", "standard output is not open"},
        {"standard input closed", "\"$0\" <&-", "standard input is not open"},
        {"standard output read-only", "echo abc | \"$0\" 1</dev/null",
         "standard output is not open"},
        {"out of memory", "ulimit -v 300000; head -c 400000000 /dev/zero | \"$0\"",
         "lumorra-cli: out of memory\n"},
        {"help to a full disk", "\"$0\" --help >/dev/full", "No space left on device"},
        {"version to a full disk", "\"$0\" --version >/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AddressSanitizer's own shadow memory cannot fit under a ulimit.
        if (kAddressSanitizer && std::string_view(c.name) == "out of memory")
            continue;
        const CliResult result = RunShell(QString::fromLatin1(c.line));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
        EXPECT_TRUE(result.err.contains(c.message)) << result.err;
        // Exactly one line: neither a second message nor a complaint from the shell may join it.
        EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    }
    // Standard error closed: nowhere to say it, but the status tells.
    EXPECT_EQ(RunShell(QStringLiteral("echo abc | \"$0\" 2>&-")).exitCode, 1);
}

TEST(CliShell, DashIsStandardInput) {
    const CliResult dash = RunCli({QStringLiteral("-")}, "ab");
    const CliResult none = RunCli({}, "ab");
    EXPECT_EQ(dash.exitCode, 0);
    // Two characters stand at 0 and 1/2 of the way from #0000FF to #FFFF00. Halfway, each channel
    // is 127.5, rounded up to 80 in hex, so b is #808080 and not the end colour.
    EXPECT_EQ(dash.out, "<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#808080>b</FONT>");
    EXPECT_EQ(dash.out, none.out);
}

TEST(CliShell, ColoursByOtherNames) {
    // The same colours spelt every way a shell user may write them.
    const QByteArray expected = RunCli({"--start", "#FF0000", "--end", "#00FFFF"}, "abc").out;
    // Stops here if the reference run printed nothing, since failed runs with empty output would
    // otherwise all compare equal.
    ASSERT_FALSE(expected.isEmpty());
    for (const auto& [start, end] : {std::pair{"FF0000", "00ffff"}, std::pair{"#f00", "#0FF"},
                                     std::pair{"red", "Aqua"}, std::pair{"RED", "cyan"}}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(RunCli({"--start", start, "--end", end}, "abc").out, expected);
    }
}

TEST(CliShell, HelpNamesTheProgramWithinEightyColumns) {
    // Started by a path with folders, the usage line names just the program.
    const CliResult help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: lumorra-cli [options] [FILE]\n")) << help.out;
    for (const QByteArray& line : help.out.split('\n')) {
        EXPECT_LE(line.size(), 80) << line;
        // Nor is an option's name cut after its dashes.
        EXPECT_FALSE(line.endsWith('-')) << line;
    }
    for (const char* shown : {"Default: Original Fade.", "Default: #0000FF.", "Default: #FFFF00.",
                              "Default: 50.", "Default: font."})
        EXPECT_TRUE(help.out.contains(shown)) << shown;
    EXPECT_FALSE(help.out.contains("help-all"));
}

TEST(CliShell, PreviewColourFollowsTheTerminal) {
    const QByteArray markup = "<FONT COLOR=#FF8000>a</FONT>";
    const QByteArray trueColour = "\x1b[38;2;255;128;0ma\x1b[0m\n";
    // #FF8000 is nearest to cube entry 5,2,0: 16 + 180 + 12 = 208 (#FF8700).
    const QByteArray colour256 = "\x1b[38;5;208ma\x1b[0m\n";
    // Both variables are removed before a row's own are set, so an empty set means neither exists,
    // whatever the test runner has. Without --color the preview is coloured even into a pipe,
    // while auto leaves it plain there. In the 256-colour bbcode row, 39 is the terminal's default
    // foreground for the uncoloured a, and 196 is 16 + 36 * 5, pure red.
    const struct {
        const char* name;
        QStringList arguments;
        QStringList set;
        QByteArray output;
    } cases[] = {
        {"as before", {}, {}, trueColour},
        {"NO_COLOR", {}, {"NO_COLOR=1"}, "a\n"},
        {"empty NO_COLOR", {}, {"NO_COLOR="}, trueColour},
        {"never", {"--color=never"}, {"COLORTERM=truecolor"}, "a\n"},
        {"auto into a pipe", {"--color=auto"}, {"COLORTERM=truecolor"}, "a\n"},
        {"always, truecolor", {"--color=always"}, {"COLORTERM=truecolor"}, trueColour},
        {"always, 24bit", {"--color=always"}, {"COLORTERM=24bit"}, trueColour},
        {"always, no COLORTERM", {"--color=always"}, {}, colour256},
        {"uncoloured text, 256 colours",
         {"--color=always", "--format", "bbcode"},
         {},
         "\x1b[39ma\x1b[38;5;196mb\x1b[0m\n"},
        {"uncoloured text, no colour", {"--color=never", "--format", "bbcode"}, {}, "ab\n"},
        {"always beats NO_COLOR",
         {"--color=always"},
         {"NO_COLOR=1", "COLORTERM=24bit"},
         trueColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The input has to suit the format: the bbcode rows get an uncoloured letter before a red
        // one, the others the single FONT tag.
        const CliResult result = RunWithEnvironment(
            QStringList{QStringLiteral("--preview")} + c.arguments,
            c.arguments.contains(QStringLiteral("bbcode")) ? "a[color=#FF0000]b[/color]" : markup,
            c.set, {QStringLiteral("NO_COLOR"), QStringLiteral("COLORTERM")});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.output);
    }
}

TEST(CliShell, Nearest256Colour) {
    // Worked by hand from xterm's levels 0, 95, 135, 175, 215, 255 and its
    // greys 8 + 10n at 232 + n.
    const struct {
        int red, green, blue, index;
    } cases[] = {
        {0, 0, 0, 16},        {255, 255, 255, 231}, {255, 0, 0, 196},     {0, 0, 255, 21},
        {128, 128, 128, 244}, {8, 8, 8, 232},       {238, 238, 238, 255}, {95, 135, 175, 67},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::nearest256(c.red, c.green, c.blue), c.index)
            << c.red << ',' << c.green << ',' << c.blue;
}

// xterm's 256 colours past the sixteen that each terminal's theme sets: the
// 6x6x6 cube at 16 + 36r + 6g + b and 24 greys at 232 + n, with the levels
// of xterm's vttests/256colors2.pl (also tmux's util/256colors.pl): each
// cube level "r ? r * 40 + 55 : 0", each grey "n * 10 + 8". Every entry,
// given to --preview in 24-bit colour, comes out at 256 colours as itself.
TEST(CliShell, PreviewAt256ColoursKeepsEveryPaletteEntry) {
    constexpr int kCubeLevels[] = {0, 95, 135, 175, 215, 255};
    constexpr int kGreyLevels[] = {8,   18,  28,  38,  48,  58,  68,  78,  88,  98,  108, 118,
                                   128, 138, 148, 158, 168, 178, 188, 198, 208, 218, 228, 238};
    QByteArray input;
    const auto add = [&input](int red, int green, int blue) {
        input += "\x1b[38;2;" + QByteArray::number(red) + ';' + QByteArray::number(green) + ';' +
                 QByteArray::number(blue) + "mx";
    };
    for (const int red : kCubeLevels)
        for (const int green : kCubeLevels)
            for (const int blue : kCubeLevels)
                add(red, green, blue);
    for (const int grey : kGreyLevels)
        add(grey, grey, grey);
    const CliResult result =
        RunWithEnvironment({"--preview", "--format", "ansi", "--color=always"}, input, {},
                           {QStringLiteral("NO_COLOR"), QStringLiteral("COLORTERM")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    static const QRegularExpression sequence(QStringLiteral("\x1b\\[38;5;(\\d+)mx"));
    int index = 16;
    for (const auto& match : sequence.globalMatch(QString::fromLatin1(result.out))) {
        EXPECT_EQ(match.captured(1).toInt(), index);
        ++index;
    }
    EXPECT_EQ(index, 256);
}

} // namespace

namespace {

// A FONT tag with the attributes, in order, around one letter.
QByteArray FontWith(const QByteArrayList& attributes) {
    return "<FONT " + attributes.join(' ') + ">a</FONT>";
}

// Gives x0, x1 and so on, distinct names without values, so a row can push a colour to a chosen
// place: after Filler(299) the next attribute is the 300th.
QByteArrayList Filler(int count) {
    QByteArrayList attributes;
    for (int i = 0; i < count; ++i)
        attributes << "x" + QByteArray::number(i);
    return attributes;
}

TEST(CliShell, PreviewKeepsTheColourABrowserUsesPastManyAttributes) {
    // A browser takes the first COLOR attribute wherever it stands; the
    // preview still drops the other attributes past its bound of 256.
    const QByteArray red = "\x1b[38;2;255;0;0ma\x1b[0m\n";
    const QByteArray uncoloured = "\x1b[39ma\x1b[0m\n";
    // The rows place the colour on both sides of the bound. With color first, then 300 fillers,
    // the second color is the 302nd attribute and must not replace the first. The style row puts
    // its attribute 261st, just past the bound. In the last row colour is not the attribute's
    // name, so the letter keeps the default foreground, code 39.
    const struct {
        const char* name;
        QByteArray markup;
        QByteArray output;
    } cases[] = {
        {"COLOR as the 300th", FontWith(Filler(299) << "color=#FF0000"), red},
        {"quoted, other case",
         FontWith(Filler(400) << "CoLoR=\"#FF0000\""
                              << "y"),
         red},
        {"the first of two wins",
         FontWith(Filler(300) << "color=#FF0000"
                              << "color=#00FF00"),
         red},
        {"first within the bound wins",
         FontWith(QByteArrayList{"color=#FF0000"} + Filler(300) << "color=#00FF00"), red},
        {"style past the bound", "<SPAN " + Filler(260).join(' ') + " style=\"color:red\">a</SPAN>",
         red},
        {"nothing else comes back", FontWith(Filler(300) << "colour=#FF0000"), uncoloured},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli({QStringLiteral("--preview")}, c.markup);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.output);
    }
}

} // namespace
