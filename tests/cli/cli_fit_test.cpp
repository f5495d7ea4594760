// SPDX-License-Identifier: MIT
// --max-length through the real tool: what it says on standard error for
// each step, the exit code and empty output when nothing fits, and output
// byte for byte as without it when it fits as written.
#include "cli_process.h"

#include <gtest/gtest.h>

namespace {

QByteArray Name(int length) {
    const QByteArray words = "Lumorra the bright <3 & co. ";
    QByteArray text;
    while (text.size() < length)
        text += words;
    return text.left(length);
}

// Code points, as the limit counts them.
qsizetype CodePoints(const QByteArray& utf8) {
    return QString::fromUtf8(utf8).toUcs4().size();
}

TEST(CliFit, SaysWhatItChose) {
    const struct {
        QStringList arguments;
        int length;
        const char* said;
    } cases[] = {
        {{"--format", "ampersand", "--max-length", "256"}, 20, "fits as written: 180 of 256"},
        {{"--format", "span", "--end", "#0000FF", "--max-length", "256"},
         40,
         "with Merge Equal Colours and Plain Spaces"},
        {{"--format", "ampersand", "--max-length", "256"},
         40,
         "by merging colours within \u0394E 0.0"},
        {{"--format", "minimessage", "--max-length", "240"}, 200, "with gradient tags within"},
        {{"--profile", "hex-tag", "--preset", "rainbow", "--max-length", "256"},
         40,
         "by merging colours within"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliResult result = RunCli(c.arguments, Name(c.length));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
        EXPECT_TRUE(result.err.contains(c.said)) << result.err;
        EXPECT_EQ(result.err.count('\n'), 1) << result.err;
        const int limit = c.arguments.last().toInt();
        EXPECT_LE(CodePoints(result.out), limit);
        EXPECT_TRUE(result.err.contains(" of " + QByteArray::number(limit) + " characters"));
    }
}

TEST(CliFit, AsWrittenIsByteForByteTheOutputWithout) {
    for (const QStringList& arguments : {QStringList{},
                                         {"--format", "json", "--merge"},
                                         {"--method", "Random Colors"},
                                         {"--keep-placeholders", "--format", "minimessage"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QByteArray text = "Hi %player%, \xF0\x9F\x91\x8D & <b>";
        const CliResult plain = RunCli(arguments, text);
        const CliResult fitted = RunCli(QStringList(arguments) << "--max-length"
                                                               << "100000",
                                        text);
        EXPECT_EQ(fitted.exitCode, 0) << fitted.err;
        EXPECT_EQ(fitted.out, plain.out);
        EXPECT_TRUE(fitted.err.contains("fits as written")) << fitted.err;
    }
}

TEST(CliFit, NothingFitsExitsOneWritingNothing) {
    const CliResult result = RunCli({"--format", "json", "--max-length", "100"}, Name(40));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith("lumorra-cli: nothing fits in 100 characters")) << result.err;
    EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    // The shortest it names is reached with that limit.
    const qsizetype at = result.err.lastIndexOf(" is ");
    ASSERT_GT(at, 0) << result.err;
    const QByteArray shortest = result.err.mid(at + 4).trimmed();
    const CliResult reached =
        RunCli({"--format", "json", "--max-length", QString::fromUtf8(shortest)}, Name(40));
    EXPECT_EQ(reached.exitCode, 0) << reached.err;
    EXPECT_LE(CodePoints(reached.out), shortest.toInt());
}

// A text longer than the limit fits in no encoding: said at once.
TEST(CliFit, TextLongerThanTheLimitIsSaidSo) {
    const CliResult result = RunCli({"--max-length", "30"}, Name(40));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, "lumorra-cli: nothing fits in 30 characters: the text alone is 40\n");
}

TEST(CliFit, RefusedWhereItCannotApply) {
    ExpectUsageError({"--max-length", "0"}, "--max-length");
    ExpectUsageError({"--max-length", "ten"}, "--max-length");
    ExpectUsageError({"--max-length", "10", "--frames", "3"}, "--max-length");
    ExpectUsageError({"--max-length", "10", "--from", "auto"}, "--refade");
    ExpectUsageError({"--max-length", "10", "--sample"}, "--max-length");
}

} // namespace
