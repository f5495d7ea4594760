// SPDX-License-Identifier: MIT
// How lumorra-cli refuses what it cannot use: one line on stderr that
// starts with its name, nothing on stdout, and an exit status that tells
// usage errors (2) from unreadable input (1).
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Most refusals are rows of a table that ExpectRefusal runs through the tool, checking exit
// status, streams and message in one place. The arguments are tried first, then files that cannot
// be opened, output that cannot be written, and input that is not UTF-8 or has no colour to read
// back. Two tests start the tool in other ways: the one for unreadable files may have to give up
// root's rights, and the one for failed writes needs a full device or a closed pipe as standard
// output.
struct ErrorCase {
    const char* name;
    QStringList arguments;
    // Given to the tool on standard input. The test for unreadable files does not pass it on.
    QByteArray input;
    int exitCode;
    // Every fragment must appear in the message.
    QByteArrayList fragments;
};

// The checks are EXPECT and not ASSERT, so that a wrong status does not hide a wrong message.
// SCOPED_TRACE names the row in a failure.
void ExpectRefusal(const ErrorCase& c) {
    SCOPED_TRACE(c.name);
    const CliResult result = RunCli(c.arguments, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // For bad input this also means that no part of the text was written before the error was
    // found, even where it comes after thousands of good characters.
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
    EXPECT_TRUE(result.err.endsWith('\n')) << result.err;
    // Together with the ending checked above, one line break in all means one line: a second line,
    // or a warning from a library, would make the count 2.
    EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    for (const QByteArray& fragment : c.fragments)
        EXPECT_TRUE(result.err.contains(fragment)) << result.err << " lacks " << fragment;
}

TEST(CliErrors, UsageErrorsExitWithTwo) {
    // A percentage must be bare digits from 1 to 99, so a sign, a space or a fraction is refused
    // as well as 0 and 100, and the twenty nines do not fit 64 bits. It is checked even for New
    // Fade. Options that exclude each other are refused although each is valid alone, and --sample
    // with --preview in either order. Where a name is unknown, several rows also want the valid
    // names in the message, so a new format placed among those listed changes the fragments here.
    const ErrorCase cases[] = {
        {"unknown option", {"--colour", "#000000"}, "abc", 2, {"colour", "try --help"}},
        {"unknown short option", {"-x"}, "abc", 2, {"x", "try --help"}},
        {"help-all is not offered", {"--help-all"}, "", 2, {"help-all", "try --help"}},
        {"empty FILE", {""}, "abc", 2, {"empty FILE", "-"}},
        {"unknown --color", {"--preview", "--color", "sometimes"}, "", 2, {"'sometimes'"}},
        {"--color without --preview", {"--color", "never"}, "abc", 2, {"--color"}},
        {"missing value", {"--method"}, "abc", 2, {"--method"}},
        {"unknown method",
         {"--method", "Sideways Fade"},
         "abc",
         2,
         {"Sideways Fade", "Original Fade", "New Fade", "Random Colors", "Middle Fade"}},
        {"method in the wrong case", {"--method", "original fade"}, "abc", 2, {"original fade"}},
        {"empty method", {"--method", ""}, "abc", 2, {"Original Fade"}},
        {"unknown method with --sample", {"--sample", "--method", "x"}, "", 2, {"Middle Fade"}},
        {"short colour without #", {"--start", "00F"}, "abc", 2, {"00F", "--start"}},
        {"colour too short", {"--end", "#FFFF"}, "abc", 2, {"#FFFF", "--end"}},
        {"colour too long", {"--end", "#FFFF000"}, "abc", 2, {"#FFFF000"}},
        {"colour not hex", {"--start", "#GG0000"}, "abc", 2, {"#GG0000"}},
        {"unknown colour name", {"--start", "reddish"}, "abc", 2, {"reddish"}},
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
        {"sample and preview", {"--sample", "--preview"}, "", 2, {"--sample", "--preview"}},
        {"preview and sample", {"--preview", "--sample"}, "abc", 2, {"--sample", "--preview"}},
        {"unknown format",
         {"--format", "html"},
         "abc",
         2,
         {"'html'", "--format", "font, span, bbcode, ansi, minimessage"}},
        {"format in the wrong case", {"--format", "Span"}, "abc", 2, {"'Span'"}},
        {"unknown format to preview", {"--preview", "--format", "x"}, "abc", 2, {"'x'"}},
        {"format with sample", {"--sample", "--format", "span"}, "", 2, {"--format", "--sample"}},
        {"merge with sample", {"--sample", "--merge"}, "", 2, {"--merge", "--sample"}},
        {"merge with preview", {"--preview", "--merge"}, "", 2, {"--merge", "--preview"}},
        {"a style with sample", {"--sample", "--italic"}, "", 2, {"--italic", "--sample"}},
        {"a style with preview",
         {"--preview", "--strikethrough"},
         "",
         2,
         {"--strikethrough", "--preview"}},
        {"plain spaces with preview",
         {"--preview", "--plain-spaces"},
         "",
         2,
         {"--plain-spaces", "--preview"}},
        {"stats with sample", {"--sample", "--stats"}, "", 2, {"--stats", "--sample"}},
        {"stats with preview", {"--preview", "--stats"}, "", 2, {"--stats", "--preview"}},
        {"unknown format to read", {"--from", "html"}, "abc", 2, {"'html'", "auto, font, span"}},
        {"refade without from", {"--refade"}, "abc", 2, {"--refade", "--from"}},
        {"from with preview", {"--preview", "--from", "auto"}, "", 2, {"--from", "--preview"}},
        {"from with sample", {"--sample", "--from", "auto"}, "", 2, {"--from", "--sample"}},
        // Without --refade the colours come from the text.
        {"method with from", {"--from", "ansi", "--method", "New Fade"}, "", 2, {"--method"}},
        {"start with from", {"--from", "auto", "--start", "red"}, "", 2, {"--start", "--refade"}},
        {"stops with from", {"--from", "auto", "--stops", "red,blue"}, "", 2, {"--stops"}},
        {"blend with from", {"--from", "auto", "--blend", "oklab"}, "", 2, {"--blend"}},
        {"percent with from",
         {"--from", "auto", "--method", "Middle Fade", "--percent", "20"},
         "",
         2,
         {"--method"}},
    };
    for (const ErrorCase& c : cases)
        ExpectRefusal(c);
}

TEST(CliErrors, UnreadableFilesExitWithOne) {
    // Removes the directory and its files when the test ends, also when an ASSERT leaves it early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the name is made; no such file is created.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // Closed before the tool runs, so that the failure can come from the permissions alone.
    file.close();
    // Replaces the whole set of permissions: the owner may write but not read.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));

    // The word "denied" in the last row tells a file that may not be read from one that is not
    // there. The first two rows need only the path in the message.
    const ErrorCase cases[] = {
        {"missing file", {missing}, "", 1, {missing.toUtf8()}},
        {"directory", {dir.path()}, "", 1, {dir.path().toUtf8()}},
        {"file without read permission", {locked}, "", 1, {locked.toUtf8(), "denied"}},
    };
    // Root reads a file whatever its permissions say, so as root (as CI
    // runs) the tool runs as the unprivileged "nobody". It must be able to
    // reach the tool and the files: a world-readable copy of the tool sits
    // beside them.
    const bool root = geteuid() == 0;
    QString tool = QStringLiteral(LUMORRA_CLI_PATH);
    if (root) {
        // A temporary directory is open to its owner alone. Without the right to enter it, the
        // unprivileged user could not start the tool in it, and the missing file would be reported
        // as denied.
        ASSERT_TRUE(QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadOther | QFileDevice::ExeOther));
        tool = dir.filePath(QStringLiteral("lumorra-cli"));
        // Copied under the tool's own name after the directory has been opened. If the copy fails,
        // the rows below would test nothing but a missing program.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMORRA_CLI_PATH), tool));
    }
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // setpriv replaces itself with the tool, so the exit status and the streams are the tool's
        // own. The user, the group and the supplementary groups are all changed, as a group left
        // over from root could still give access.
        const CliResult result =
            root ? RunProgram(QStringLiteral("setpriv"),
                              QStringList{QStringLiteral("--reuid=65534"),
                                          QStringLiteral("--regid=65534"),
                                          QStringLiteral("--clear-groups"), tool} +
                                  c.arguments)
                 : RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, QByteArray());
        // One line again; a complaint from setpriv itself would not contain the path that the
        // fragments ask for.
        EXPECT_EQ(result.err.count('\n'), 1) << result.err;
        for (const QByteArray& fragment : c.fragments)
            EXPECT_TRUE(result.err.contains(fragment)) << result.err << " lacks " << fragment;
    }
}

TEST(CliErrors, AFailedWriteIsAnError) {
    // A full disk: the output cannot be written, and the tool says so.
    QProcess full;
    // /dev/full is a Linux device on which a write fails for lack of space. The redirection must
    // be set before the start, and standard error stays readable through the process object.
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(LUMORRA_CLI_PATH), {});
    ASSERT_TRUE(full.waitForStarted());
    full.write("abc");
    // The tool reads standard input to its end. Without closing the channel it would go on waiting
    // for more, and the wait below, which has no time limit, would not return.
    full.closeWriteChannel();
    ASSERT_TRUE(full.waitForFinished(-1));
    // The exit code means something only after a normal end, so a crash is ruled out first.
    EXPECT_EQ(full.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(full.exitCode(), 1);
    const QByteArray message = full.readAllStandardError();
    EXPECT_TRUE(message.startsWith("lumorra-cli: cannot write standard output: ")) << message;
    EXPECT_TRUE(message.contains("No space left on device")) << message;

    // A reader that went away: killed by SIGPIPE as any tool in a pipe, or,
    // where the signal is ignored, an error. Never a success.
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE default");
        // At 28 characters of markup for each x the output is 2,800,000 characters, far more than
        // a pipe usually holds. The tool therefore cannot finish without meeting the closed end.
        const ClosedPipeResult closed = RunCliIntoClosedPipe(QByteArray(100'000, 'x'), ignored);
        if (ignored) {
            // With the signal ignored the write returns an error, so the tool is still there to
            // report it and to exit with 1.
            EXPECT_FALSE(closed.signalled);
            EXPECT_EQ(closed.exitCode, 1);
            EXPECT_TRUE(closed.err.contains("cannot write standard output: Broken pipe"))
                << closed.err;
        } else {
            // Here the process ends inside the write: there is no exit status to check, only the
            // signal that ended it.
            EXPECT_TRUE(closed.signalled);
            EXPECT_EQ(closed.signal, SIGPIPE);
        }
    }
}

TEST(CliErrors, InvalidUtf8GivesTheOffsetOfTheFirstBadByte) {
    // The offset counts bytes and points to where the bad sequence begins, not to the byte that
    // shows it is bad: in "ab\xC3(" that is 2, not 3. The emoji before the encoded surrogate takes
    // four bytes, hence 4. The last row has 5000 letters and a two-byte character before the bad
    // byte, hence 5002. A real U+FFFD is valid input, so searching decoded text for replacement
    // characters would give 0 instead of 3 in the row that starts with one.
    const ErrorCase cases[] = {
        {"stray continuation byte", {}, "abc\x80", 1, {"standard input", "offset 3"}},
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

// Coloured text read back is read whole before anything goes out.
TEST(CliErrors, TextToReadBackWithoutColourExitsWithOne) {
    // With "auto" the message lists the formats that were tried; with a named format it names that
    // one, even if the text has colour in another, as the bbcode given to minimessage has. In the
    // last row the tag is 9 bytes and the letter 1, so the bad byte is at offset 10: the UTF-8
    // check applies to text that is read back too.
    const ErrorCase cases[] = {
        {"no colour in any format",
         {"--from", "auto"},
         "just words\n",
         1,
         {"standard input", "no colour", "font, span, bbcode, ansi, minimessage"}},
        {"no colour of the format",
         {"--from", "minimessage", "--format", "ansi"},
         "[color=#FF0000]a[/color]",
         1,
         {"standard input", "no colour", "minimessage"}},
        {"the same when fading anew", {"--from", "bbcode", "--refade"}, "a", 1, {"bbcode"}},
        {"not UTF-8", {"--from", "auto"}, "<#ff0000>a\xFF", 1, {"offset 10"}},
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
    // \xE9 is a whole letter in Latin-1 but starts a sequence of three bytes in UTF-8, and here
    // the file ends after it.
    file.write("caf\xE9");
    file.close();
    // The path stands in the message where input from a pipe is called standard input.
    ExpectRefusal({"latin-1 file", {path}, "", 1, {path.toUtf8(), "offset 3"}});
}

} // namespace
