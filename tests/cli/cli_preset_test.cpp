// SPDX-License-Identifier: MIT
// --preset and --list-presets: the colours each preset writes, what they
// refuse, and the list.
#include "cli_process.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The presets as the manual (assets/lumorra-cli.1, --preset) lists them,
// their documented source. The flags take the colours their designers
// published, e.g. the bisexual flag's PMS 226, 258 and 286 as Michael Page
// gave them in web colours; sunset, ocean and fire are the tool's own.
struct PresetCase {
    const char* name;
    const char* colours;
};
// Row order matters: the list test compares output line i with row i. A row needs at least three
// colours, because the colour test reads written[2] from a text of 2(n-1) characters, and two
// colours would give only two. The hex digits stay upper case to match what coloursOf returns.
const PresetCase kPresets[] = {
    {"rainbow", "#FF0000,#FF7F00,#FFFF00,#00FF00,#0000FF,#4B0082,#9400D3"},
    {"pride", "#E40303,#FF8C00,#FFED00,#008026,#24408E,#732982"},
    {"trans", "#5BCEFA,#F5A9B8,#FFFFFF,#F5A9B8,#5BCEFA"},
    {"bi", "#D60270,#9B4F96,#0038A8"},
    {"pan", "#FF218C,#FFD800,#21B1FF"},
    {"lesbian", "#D52D00,#FF9A56,#FFFFFF,#D362A4,#A30262"},
    {"nonbinary", "#FCF434,#FFFFFF,#9C59D1,#2C2C2C"},
    {"sunset", "#FFD319,#FF901F,#FF2975,#8C1EFF"},
    {"ocean", "#48CAE4,#0096C7,#0077B6,#023E8A"},
    {"fire", "#FFE808,#FF9A00,#FF4800,#C00000"},
};

// Returns the colours in the order they stand in the markup, repeats included, so an index into
// the list is a character's position when each character has its own span. The pattern takes
// lower-case digits only; upper-case ones in the output would go uncounted and fail the caller's
// size check.
QStringList coloursOf(const QByteArray& span) {
    QStringList colours;
    static const QRegularExpression color(QStringLiteral("color:(#[0-9a-f]{6})"));
    for (const auto& match : color.globalMatch(QString::fromUtf8(span)))
        colours << match.captured(1).toUpper();
    return colours;
}

// With n colours and 2(n-1) characters, character 0 stands at the start
// colour and character 2 at the first stop; the last sample is the end.
TEST(CliPresets, WriteTheirColours) {
    for (const PresetCase& preset : kPresets) {
        SCOPED_TRACE(preset.name);
        const QStringList colours = QString::fromLatin1(preset.colours).split(',');
        // For the seven rainbow colours this is 12 characters, so character 2 lies at 2/12, which
        // is the first of the six steps between stops. Three colours give 4 characters and 2/4,
        // the middle stop.
        const QByteArray text(2 * (colours.size() - 1), 'x');
        const CliResult span = RunCli({"--preset", preset.name, "--format", "span"}, text);
        ASSERT_EQ(span.exitCode, 0) << span.err;
        const QStringList written = coloursOf(span.out);
        // Fatal, since the indexing below would run past the end of a shorter list.
        ASSERT_EQ(written.size(), text.size());
        EXPECT_EQ(written[0], colours.front());
        EXPECT_EQ(written[2], colours[1]);
        // The end colour has to be read from the samples, as no character of the text stands
        // exactly on it.
        const CliResult samples = RunCli({"--sample", "--preset", preset.name});
        EXPECT_EQ(samples.exitCode, 0);
        EXPECT_TRUE(samples.out.endsWith(colours.back().toLatin1() + "\n")) << samples.out;

        // The same as its colours given as stops, in any blend and mode.
        for (const QStringList& more :
             {QStringList{}, QStringList{"--blend", "oklch", "--merge"}, QStringList{"--sample"}}) {
            // Both runs get the same extra options and text, so their output must agree byte for
            // byte; the empty list covers the plain defaults.
            const CliResult named = RunCli(QStringList{"--preset", preset.name} + more, text);
            const CliResult stops = RunCli(QStringList{"--stops", preset.colours} + more, text);
            EXPECT_EQ(named.exitCode, 0) << named.err;
            EXPECT_EQ(named.out, stops.out) << more.join(' ').toStdString();
        }
    }
}

TEST(CliPresets, ListedWithTheirColours) {
    const CliResult list = RunCli({"--list-presets"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.err, QByteArray());
    // The newline after the last preset leaves an empty final piece, hence ten presets and eleven
    // pieces.
    const QList<QByteArray> lines = list.out.split('\n');
    ASSERT_EQ(lines.size(), std::size(kPresets) + 1);
    EXPECT_EQ(lines.back(), QByteArray());
    // simplified() squeezes runs of spaces to one, so the padding between name and colours may
    // change without failing this.
    for (std::size_t i = 0; i < std::size(kPresets); ++i)
        EXPECT_EQ(lines[i].simplified(),
                  QByteArray(kPresets[i].name) + ' ' + QByteArray(kPresets[i].colours));
    // The manual lists the same colours, a space between each two.
    QFile manual(QStringLiteral(LUMORRA_MAN_PAGE));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QByteArray page = manual.readAll();
    // The newline after the name keeps a longer name from matching. For bi the page must hold
    // "#D60270 #9B4F96 #0038A8" with its quotes.
    for (const PresetCase& preset : kPresets)
        EXPECT_TRUE(page.contains(".B " + QByteArray(preset.name) + "\n") &&
                    page.contains('"' + QByteArray(preset.colours).replace(',', ' ') + '"'))
            << preset.name;
    const CliResult help = RunCli({"--help"});
    for (const char* option : {"--preset <name>", "--list-presets"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

TEST(CliPresets, Refused) {
    // Fragments are matched anywhere in the message, so most rows give just the telling part. The
    // first spells out the whole list of names and has to change when a preset is added or moved.
    // An empty name is a value that was given, so it gets a different message from a missing one.
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray fragment;
    } cases[] = {
        {"unknown preset",
         {"--preset", "vaporwave"},
         "unknown preset 'vaporwave' for --preset; choose one of: rainbow, pride, trans, bi, pan, "
         "lesbian, nonbinary, sunset, ocean, fire"},
        {"name in another case", {"--preset", "Rainbow"}, "unknown preset 'Rainbow'"},
        {"empty name", {"--preset", ""}, "unknown preset ''"},
        {"no name", {"--preset"}, "Missing value after '--preset'"},
        {"with --start", {"--preset", "pan", "--start", "red"}, "--preset and --start cannot"},
        {"with --end", {"--end", "red", "--preset", "pan"}, "--preset and --end cannot"},
        {"with --stops", {"--preset", "pan", "--stops", "#FF0000,#0000FF"}, "--stops"},
        {"with another method",
         {"--method", "Middle Fade", "--preset", "pan"},
         "--preset applies to the Original Fade only"},
        {"with --preview",
         {"--preview", "--preset", "pan"},
         "--preset does not apply to --preview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUsageError(c.arguments, c.fragment);
    }
}

} // namespace
