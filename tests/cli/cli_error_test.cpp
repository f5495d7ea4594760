// SPDX-License-Identifier: MIT
// How lumorra-cli refuses what it cannot use: one line on stderr that
// starts with its name, nothing on stdout, and an exit status that tells
// usage errors (2) from unreadable input (1).
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ErrorCase {
    const char* name;
    QStringList arguments;
    QByteArray input;
    int exitCode;
    // Every fragment must appear in the message.
    QByteArrayList fragments;
};

void ExpectRefusal(const ErrorCase& c) {
    SCOPED_TRACE(c.name);
    const CliResult result = RunCli(c.arguments, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
    EXPECT_TRUE(result.err.endsWith('\n')) << result.err;
    EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    for (const QByteArray& fragment : c.fragments)
        EXPECT_TRUE(result.err.contains(fragment)) << result.err << " lacks " << fragment;
}

TEST(CliErrors, UsageErrorsExitWithTwo) {
    const ErrorCase cases[] = {
        {"unknown option", {"--colour", "#000000"}, "abc", 2, {"colour"}},
        {"unknown short option", {"-x"}, "abc", 2, {"x"}},
        {"missing value", {"--method"}, "abc", 2, {"--method"}},
        {"unknown method",
         {"--method", "Sideways Fade"},
         "abc",
         2,
         {"Sideways Fade", "Original Fade", "New Fade", "Random Colors", "Middle Fade"}},
        {"method in the wrong case", {"--method", "original fade"}, "abc", 2, {"original fade"}},
        {"empty method", {"--method", ""}, "abc", 2, {"Original Fade"}},
        {"unknown method with --sample", {"--sample", "--method", "x"}, "", 2, {"Middle Fade"}},
        {"colour without #", {"--start", "0000FF"}, "abc", 2, {"0000FF", "--start"}},
        {"colour too short", {"--end", "#FFF"}, "abc", 2, {"#FFF", "--end"}},
        {"colour too long", {"--end", "#FFFF000"}, "abc", 2, {"#FFFF000"}},
        {"colour not hex", {"--start", "#GG0000"}, "abc", 2, {"#GG0000"}},
        {"colour by name", {"--start", "red"}, "abc", 2, {"red"}},
        {"percent 0", {"--percent", "0"}, "abc", 2, {"'0'", "1 to 99"}},
        {"percent 100", {"--percent", "100"}, "abc", 2, {"'100'"}},
        {"percent fraction", {"--percent", "5.5"}, "abc", 2, {"'5.5'"}},
        {"percent text", {"--percent", "abc"}, "abc", 2, {"'abc'"}},
        {"percent negative", {"--percent", "-5"}, "abc", 2, {"-5"}},
        {"percent with a sign", {"--percent", "+5"}, "abc", 2, {"+5"}},
        {"percent with a space", {"--percent", " 5"}, "abc", 2, {" 5"}},
        {"percent huge", {"--percent", "99999999999999999999"}, "abc", 2, {"999"}},
        {"percent checked for every method",
         {"--method", "New Fade", "--percent", "0"},
         "abc",
         2,
         {"'0'"}},
        {"two files", {"a.txt", "b.txt"}, "", 2, {"FILE"}},
        {"sample with a file", {"--sample", "a.txt"}, "", 2, {"--sample", "FILE"}},
    };
    for (const ErrorCase& c : cases)
        ExpectRefusal(c);
}

TEST(CliErrors, UnreadableFilesExitWithOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));

    std::vector<ErrorCase> cases = {
        {"missing file", {missing}, "", 1, {missing.toUtf8()}},
        {"directory", {dir.path()}, "", 1, {dir.path().toUtf8()}},
    };
    // Root reads the file whatever its permissions say.
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly))
        cases.push_back({"file without read permission", {locked}, "", 1, {locked.toUtf8()}});
    for (const ErrorCase& c : cases)
        ExpectRefusal(c);
}

TEST(CliErrors, InvalidUtf8GivesTheOffsetOfTheFirstBadByte) {
    const ErrorCase cases[] = {
        {"stray continuation byte", {}, "abc\x80", 1, {"offset 3"}},
        {"lead byte without its continuation", {}, "ab\xC3(", 1, {"offset 2"}},
        {"byte never used", {}, "\xFF", 1, {"offset 0"}},
        {"overlong form", {}, "x\xC0\x80", 1, {"offset 1"}},
        {"encoded surrogate", {}, "\xF0\x9F\x98\x80\xED\xA0\x80", 1, {"offset 4"}},
        {"beyond U+10FFFF", {}, "\xF4\x90\x80\x80", 1, {"offset 0"}},
        {"cut short at the end", {}, "ab\xE2\x82", 1, {"offset 2"}},
        {"real replacement character before", {}, "\xEF\xBF\xBD\xEF\xBF", 1, {"offset 3"}},
        {"after many good characters",
         {},
         QByteArray(5000, 'a') + "\xC3\xA9\xFE",
         1,
         {"offset 5002"}},
    };
    for (const ErrorCase& c : cases)
        ExpectRefusal(c);
}

TEST(CliErrors, InvalidUtf8InAFileNamesTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("latin1.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("caf\xE9");
    file.close();
    ExpectRefusal({"latin-1 file", {path}, "", 1, {path.toUtf8(), "offset 3"}});
}

} // namespace
