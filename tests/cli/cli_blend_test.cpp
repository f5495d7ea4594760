// SPDX-License-Identifier: MIT
// --blend, --stops and --graphemes at the command line: what they refuse,
// and that they change nothing when left at their defaults.
#include "cli_process.h"

#include <gtest/gtest.h>

namespace {

// Each test starts the tool anew, through RunCli or through ExpectUsageError, and judges it by its
// exit status and its bytes. The refusals come from a table of argument lists, each with a
// fragment handed on to ExpectUsageError. The equality test writes down no expected markup: one
// run with --start and --end is the reference, and other spellings of the same fade must reproduce
// it.
TEST(CliBlends, RefusedWithTwo) {
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray fragment;
    };
    // The rows for positions lie close to valid input: 100.5 is just above the range, -1 below it,
    // 50% has a unit and "#FF0000@" has nothing after the sign. A colour of two digits is refused
    // although three and six digits are accepted. The row with Middle Fade expects the message to
    // name the method that takes stops.
    const Case cases[] = {
        {"unknown blend", {"--blend", "lab"}, "channels, linear, oklab, oklch"},
        {"blend in the wrong case", {"--blend", "OKLCH"}, "--blend"},
        {"one stop", {"--stops", "#FF0000"}, "--stops"},
        {"no stops", {"--stops", ""}, "--stops"},
        {"bad colour", {"--stops", "#FF0000,nocolour"}, "nocolour"},
        {"two-digit colour", {"--stops", "#F0,#00FF00"}, "--stops"},
        {"position above 100", {"--stops", "#FF0000,#0000FF@100.5"}, "0 to 100"},
        {"negative position", {"--stops", "#FF0000@-1,#0000FF"}, "--stops"},
        {"position with a unit", {"--stops", "#FF0000,#0000FF@50%"}, "--stops"},
        {"empty position", {"--stops", "#FF0000@,#0000FF"}, "--stops"},
        {"empty stop", {"--stops", "#FF0000,,#0000FF"}, "--stops"},
        {"stops with another method",
         {"--method", "Middle Fade", "--stops", "#FF0000,#0000FF"},
         "Original Fade"},
        {"graphemes with samples", {"--sample", "--graphemes"}, "--graphemes"},
        {"blend with preview", {"--preview", "--blend", "oklab"}, "--blend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUsageError(c.arguments, c.fragment);
    }
}

// The defaults spelt out, and two stops, are the classic output byte for
// byte; positions at the ends may be given or not.
TEST(CliBlends, DefaultsAndTwoStopsAreClassic) {
    // The thumb with its skin tone and the e with its combining accent are two code points each.
    // Grouping them without --graphemes would change the number of steps and so the colours. The
    // markup characters and the CR LF must come through alike too.
    const QByteArray text = "Fades \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD e\xCC\x81 <&>\r\n";
    // The reference run; the runs below append the same --format and --merge, so that only the way
    // the colours are given differs.
    const CliResult classic =
        RunCli({"--start", "#FF8000", "--end", "#0080FF", "--format", "span", "--merge"}, text);
    ASSERT_EQ(classic.exitCode, 0);
    const QStringList same[] = {
        {"--start", "#FF8000", "--end", "#0080FF", "--blend", "channels"},
        {"--stops", "#FF8000,#0080FF"},
        {"--stops", "#ff8000@0,#0080ff@100"},
        {"--stops", "#FF8000@0.0,#0080FF"},
    };
    for (const QStringList& arguments : same) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliResult result =
            RunCli(arguments + QStringList{"--format", "span", "--merge"}, text);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, classic.out);
    }
    // A sample lists colours without fading a text, so two stops must match --start and --end
    // there as well.
    const CliResult samples = RunCli({"--sample", "--start", "#FF8000", "--end", "#0080FF"});
    EXPECT_EQ(RunCli({"--sample", "--stops", "#FF8000,#0080FF"}).out, samples.out);
}

TEST(CliBlends, HelpNamesTheOptions) {
    const CliResult help = RunCli({QStringLiteral("--help")});
    // The last entry is a value of --blend, not an option: the help must name it too.
    for (const char* option : {"--blend", "--stops", "--graphemes", "oklch"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

} // namespace
