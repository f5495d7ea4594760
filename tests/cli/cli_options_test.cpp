// SPDX-License-Identifier: MIT
// How the command line is read, word by word: a value after '=' or in the
// next word, names only in full, every unknown option named, the last
// error about a value told, "--" and "-" as files.
#include "cli_process.h"

#include <gtest/gtest.h>

namespace {

TEST(CliOptions, ReadsTheWordsAsAlways) {
    const QByteArray classic = RunCli({}, "ab").out;
    const QByteArray middle = RunCli({"--method", "Middle Fade", "--percent", "10"}, "ab").out;
    ASSERT_FALSE(classic.isEmpty());
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray output;
    } cases[] = {
        {"value after '='", {"--method=Middle Fade", "--percent=10"}, middle},
        {"the last value counts",
         {"--method", "New Fade", "--method", "Middle Fade", "--percent", "10"},
         middle},
        {"a switch twice", {"--merge", "--merge"}, RunCli({"--merge"}, "ab").out},
        {"options after FILE", {"-", "--method", "Middle Fade", "--percent", "10"}, middle},
        {"a value that starts with dashes", {"--stops", "--merge"}, ""},
        {"-- ends the options", {"--", "-"}, classic},
        {"short switches together", {"-vh"}, RunCli({"--help"}).out},
        {"--colors 24-bit is the ansi of old",
         {"--format", "ansi", "--colors", "24-bit"},
         RunCli({"--format", "ansi"}, "ab").out},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, "ab");
        if (c.output.isEmpty()) {
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_TRUE(result.err.contains("bad stops '--merge'")) << result.err;
        } else {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.out, c.output);
        }
    }
}

TEST(CliOptions, RefusesAsAlways) {
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray message;
    } cases[] = {
        {"no abbreviations", {"--meth", "New Fade"}, "Unknown option 'meth'; try --help"},
        {"no abbreviation with '='", {"--form=span"}, "Unknown option 'form'; try --help"},
        {"an ambiguous start", {"--m"}, "Unknown option 'm'; try --help"},
        {"every unknown option",
         {"--foo", "-x", "--bar=1"},
         "Unknown options: foo, x, bar; try --help"},
        {"one dash is not two", {"-help"}, "Unknown options: e, l, p; try --help"},
        {"a letter of several bytes", {"-\xC3\xA9"}, "Unknown option '\xC3\xA9'; try --help"},
        {"a value for a switch", {"--merge=1"}, "Unexpected value after '--merge'; try --help"},
        {"a value for a short switch", {"-h=1"}, "Unexpected value after '-h'; try --help"},
        {"a missing value", {"--format"}, "Missing value after '--format'; try --help"},
        {"a value error before unknown options",
         {"--foo", "--stats=2"},
         "Unexpected value after '--stats'; try --help"},
        {"the last value error",
         {"--merge=1", "--stats=2"},
         "Unexpected value after '--stats'; try --help"},
        {"an abbreviation takes no value",
         {"--meth", "--merge=1"},
         "Unexpected value after '--merge'; try --help"},
        {"after --, an option is a file", {"--", "--merge"}, "cannot read --merge: "},
        {"--color without --preview", {"--color=never"}, "--color applies to --preview only"},
        {"an unknown palette",
         {"--format", "ansi", "--colors", "24"},
         "unknown value '24' for --colors; choose one of: 24-bit, 256, 16, 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, "ab");
        EXPECT_EQ(result.exitCode, c.message.startsWith("cannot") ? 1 : 2);
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_TRUE(result.err.startsWith("lumorra-cli: " + c.message)) << result.err;
        EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    }
}

} // namespace

// An unknown option is named as it was written, however long and whatever
// its characters: never cut short, never split inside a UTF-8 sequence.
TEST(CliOptions, NamesAnUnknownOptionWhole) {
    const QByteArray longName = QByteArray(298, 'x') + "\xC3\xBC"; // 300 bytes
    const struct {
        const char* name;
        QByteArrayList arguments;
        QByteArray named;
    } cases[] = {
        {"two bytes", {"--\xC3\xBC"}, "'\xC3\xBC'"},
        {"three-byte characters",
         {"--\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
         "'\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E'"},
        {"four bytes", {"--\xF0\x9F\x98\x80"}, "'\xF0\x9F\x98\x80'"},
        {"300 bytes", {"--" + longName}, "'" + longName + "'"},
        {"with a value",
         {"--\xC3\xBC"
          "ber=1"},
         "'\xC3\xBC"
         "ber'"},
        {"a short one", {"-\xC3\xA9"}, "'\xC3\xA9'"},
        {"short ones together",
         {"-\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80x"},
         "s: \xC3\xA9, \xE6\x97\xA5, \xF0\x9F\x98\x80, x;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const QByteArray& argument : c.arguments)
            arguments << QString::fromUtf8(argument);
        const CliResult result = RunCli(arguments, "ab");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_TRUE(result.err.startsWith("lumorra-cli: Unknown option")) << result.err;
        EXPECT_TRUE(result.err.contains(c.named)) << result.err;
        EXPECT_TRUE(result.err.endsWith("; try --help\n")) << result.err;
    }

    // Names of every length up to 300 bytes, each ending in a character of
    // two, three or four bytes, so that a cut at any byte splits one: all
    // in one run, named in order.
    const QByteArray endings[] = {"\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"};
    QStringList arguments;
    QByteArray expected = "lumorra-cli: Unknown options: ";
    for (int length = 4; length <= 300; ++length) {
        const QByteArray& ending = endings[length % 3];
        const QByteArray name = QByteArray(length - ending.size(), 'o') + ending;
        arguments << QString::fromUtf8("--" + name);
        expected += name + (length < 300 ? ", " : "; try --help\n");
    }
    const CliResult result = RunCli(arguments, "ab");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, expected);
}
