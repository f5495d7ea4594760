// SPDX-License-Identifier: MIT
// The default mode written in pieces against the same output made whole:
// byte for byte for every method, format and option, with pieces small
// enough that characters, clusters, CR LF and merged tags straddle their
// edges; and bad input found in the last piece still stops everything.
#include "cli_process.h"
#include "failure.h"
#include "modes.h"
#include "options.h"
#include "streaming.h"

#include "fade.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// With --stats, so that every count is made.
cli::Settings SettingsFor(const QStringList& arguments) {
    std::vector<std::string> words;
    for (const QString& word :
         QStringList{QStringLiteral("lumorra-cli"), QStringLiteral("--stats")} + arguments)
        words.push_back(word.toStdString());
    return cli::parseArguments(words);
}

struct Whole {
    QByteArray out;
    std::size_t tags = 0;
};

// The reference: the whole text converted at once.
Whole WholeOutput(const cli::Settings& settings, const QByteArray& text) {
    lumorra::RandomSource random;
    Whole whole;
    // Decoded as the tool reads text: a byte order mark is a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(text);
    whole.out = QByteArray::fromStdString(cli::defaultMode().run(
        settings,
        std::u16string_view(reinterpret_cast<const char16_t*>(decoded.utf16()),
                            static_cast<std::size_t>(decoded.size())),
        random, whole.tags));
    return whole;
}

struct Pieces {
    QByteArray out;
    cli::Generated generated;
    int writes = 0;
};

Pieces PieceOutput(const cli::Settings& settings, const QByteArray& text, std::size_t chunk) {
    cli::MemorySource source(text.toStdString());
    lumorra::RandomSource random;
    Pieces pieces;
    pieces.generated = cli::generateInPieces(
        settings, source, random,
        [&pieces](std::string_view bytes) {
            pieces.out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
            ++pieces.writes;
        },
        chunk);
    return pieces;
}

// Texts whose characters, clusters and runs cross the edges of small
// pieces.
const QByteArray kTexts[] = {
    // Markup characters of every format, CR LF, tabs, a surrogate pair.
    "a<b>&c [x]\\y \"q\"\r\n\t\t/z \xF0\x9D\x84\x9E end",
    // An emoji with a skin tone, a ZWJ family, flags side by side, a
    // keycap, combining marks, Hangul jamo, Devanagari, Thai, Hebrew.
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
    "\xF0\x9F\x91\xA7 \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA "
    "1\xEF\xB8\x8F\xE2\x83\xA3 e\xCC\x81\xCC\xA3 \xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB "
    "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7 \xE0\xB8\x81\xE0\xB8\xB3 "
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
    // Long runs of white space inside what merges into one tag.
    "xy" + QByteArray(40, ' ') + "z\n\n\n" + QByteArray(9, '\t') + "w  \xE2\x80\x83 v   ",
    // A byte order mark, a NUL and a text that ends in white space.
    QByteArray("\xEF\xBB\xBF"
               "a\0b \xC2\xA0 ",
               10),
};

TEST(CliStream, PiecesGiveTheWholeOutput) {
    const QStringList methods = {QStringLiteral("Original Fade"), QStringLiteral("New Fade"),
                                 QStringLiteral("Random Colors"), QStringLiteral("Middle Fade")};
    const QStringList formats = {
        QStringLiteral("font"),   QStringLiteral("span"),        QStringLiteral("bbcode"),
        QStringLiteral("ansi"),   QStringLiteral("minimessage"), QStringLiteral("ampersand"),
        QStringLiteral("legacy"), QStringLiteral("section"),     QStringLiteral("json")};
    // Neighbours of one colour merge only when the colours stay put, so
    // grey to grey makes every merged tag run through the whole text.
    const QStringList grey = {QStringLiteral("--start"), QStringLiteral("#808080"),
                              QStringLiteral("--end"), QStringLiteral("#808080")};
    const QList<QStringList> optionSets = {
        {},
        {QStringLiteral("--merge")},
        {QStringLiteral("--plain-spaces")},
        {QStringLiteral("--merge"), QStringLiteral("--plain-spaces")},
        grey + QStringList{QStringLiteral("--merge"), QStringLiteral("--plain-spaces")},
        {QStringLiteral("--graphemes")},
        {QStringLiteral("--graphemes"), QStringLiteral("--merge"),
         QStringLiteral("--plain-spaces")},
        {QStringLiteral("--blend"), QStringLiteral("oklch"), QStringLiteral("--merge")},
        {QStringLiteral("--blend"), QStringLiteral("linear"), QStringLiteral("--percent"),
         QStringLiteral("20"), QStringLiteral("--graphemes")},
        {QStringLiteral("--bold"), QStringLiteral("--italic"), QStringLiteral("--underline"),
         QStringLiteral("--strikethrough"), QStringLiteral("--merge"),
         QStringLiteral("--plain-spaces")},
        {QStringLiteral("--underline")},
    };
    const QStringList stops = {QStringLiteral("--stops"),
                               QStringLiteral("#FF0000,#00FF00@30,#00FF00@30,#0000FF")};
    // Pieces of the default size are the tool's own, in the tests that run it.
    const std::size_t chunks[] = {1, 2, 3, 5, 7, 64};
    for (const QString& method : methods) {
        for (const QString& format : formats) {
            QList<QStringList> sets = optionSets;
            if (method == methods.front())
                sets.append(stops + QStringList{QStringLiteral("--merge")});
            for (const QStringList& options : sets) {
                const cli::Settings settings =
                    SettingsFor(QStringList{QStringLiteral("--method"), method,
                                            QStringLiteral("--format"), format} +
                                options);
                for (const QByteArray& text : kTexts) {
                    const Whole whole = WholeOutput(settings, text);
                    for (const std::size_t chunk : chunks) {
                        SCOPED_TRACE(QStringLiteral("%1 %2 %3, %4 bytes in pieces of %5")
                                         .arg(method, format, options.join(u' '))
                                         .arg(text.size())
                                         .arg(chunk)
                                         .toStdString());
                        const Pieces pieces = PieceOutput(settings, text, chunk);
                        ASSERT_EQ(pieces.out, whole.out);
                        EXPECT_EQ(pieces.generated.tags, whole.tags);
                        EXPECT_EQ(
                            pieces.generated.charactersOut,
                            static_cast<std::size_t>(QString::fromUtf8(whole.out).toUcs4().size()));
                    }
                }
            }
        }
    }
}

TEST(CliStream, CountsAndDeclinesAsTheFadeCounts) {
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray text;
        std::size_t charactersIn;
        bool declined;
    } cases[] = {
        {"empty text", {}, "", 0, false},
        {"code points", {}, "e\xCC\x81\xF0\x9F\x91\x8D", 3, false},
        {"clusters", {QStringLiteral("--graphemes")}, "e\xCC\x81\xF0\x9F\x91\x8D", 2, false},
        {"CR LF is one cluster", {QStringLiteral("--graphemes")}, "a\r\nb", 3, false},
        {"one character is too short for a Middle Fade",
         {QStringLiteral("--method"), QStringLiteral("Middle Fade")},
         "x",
         1,
         true},
        {"two are enough",
         {QStringLiteral("--method"), QStringLiteral("Middle Fade")},
         "xy",
         2,
         false},
        // Two code points but one cluster: the fade declines for the one.
        {"one cluster is too short",
         {QStringLiteral("--method"), QStringLiteral("Middle Fade"), QStringLiteral("--graphemes")},
         "e\xCC\x81",
         1,
         true},
        {"the turning point leaves the tail empty",
         {QStringLiteral("--method"), QStringLiteral("Middle Fade"), QStringLiteral("--percent"),
          QStringLiteral("99")},
         "abc",
         3,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t chunk : {std::size_t{1}, cli::kChunkBytes}) {
            const Pieces pieces = PieceOutput(SettingsFor(c.arguments), c.text, chunk);
            EXPECT_EQ(pieces.generated.charactersIn, c.charactersIn);
            EXPECT_EQ(pieces.generated.declined, c.declined);
            if (c.declined) {
                EXPECT_EQ(pieces.out, c.text);
            }
        }
    }
}

TEST(CliStream, BadInputAnywhereStopsBeforeTheFirstPiece) {
    const QByteArray good = QByteArray(100, 'a') + "\xE2\x82\xAC";
    const struct {
        const char* name;
        QByteArray text;
        qsizetype offset;
    } cases[] = {
        {"stray byte in the last piece", good + "ok\xFF", good.size() + 2},
        {"cut short at the end", good + "\xF0\x9F\x98", good.size()},
        {"bad continuation across an edge", good + "\xE2\x82(", good.size()},
        {"encoded surrogate", good + "\xED\xA0\x80z", good.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
            SCOPED_TRACE(chunk);
            int writes = 0;
            cli::MemorySource source(c.text.toStdString());
            lumorra::RandomSource random;
            try {
                cli::generateInPieces(
                    SettingsFor({}), source, random, [&writes](std::string_view) { ++writes; },
                    chunk);
                ADD_FAILURE() << "no failure";
            } catch (const cli::Failure& failure) {
                EXPECT_EQ(failure.status, cli::kUnreadableInput);
                EXPECT_TRUE(QString::fromStdString(failure.message)
                                .endsWith(QStringLiteral("offset %1").arg(c.offset)))
                    << failure.message;
            }
            EXPECT_EQ(writes, 0);
        }
    }
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(CliStream, TheToolWritesInPiecesAsAWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Many pieces of the default size, every character a different colour.
    QByteArray text;
    for (int i = 0; i < 20'000; ++i)
        text += i % 7 == 0 ? QByteArray("\xF0\x9F\x98\x80 ") : QByteArray("ab\xC3\xA9 ");
    const QString path = WriteFile(dir, "long.txt", text);
    for (const QString& method : {QStringLiteral("Original Fade"), QStringLiteral("Random Colors"),
                                  QStringLiteral("Middle Fade")}) {
        SCOPED_TRACE(method.toStdString());
        const QStringList arguments = {QStringLiteral("--method"), method,
                                       QStringLiteral("--merge"), QStringLiteral("--stats")};
        const Whole whole = WholeOutput(SettingsFor(arguments), text);
        const CliResult fromFile = RunCli(arguments + QStringList{path});
        const CliResult fromPipe = RunCli(arguments, text);
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_EQ(fromFile.out, whole.out);
        EXPECT_EQ(fromPipe.out, whole.out);
        EXPECT_EQ(fromFile.err, fromPipe.err);
    }
}

TEST(CliStream, BadBytesAtTheEndOfALongInputLeaveNoOutput) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray text = QByteArray(200'000, 'x') + "\xC3";
    const QString path = WriteFile(dir, "cut.txt", text);
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "standard input");
        const CliResult result = fromFile ? RunCli({path}) : RunCli({}, text);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_TRUE(result.err.contains("offset 200000")) << result.err;
    }
}

TEST(CliStream, StandardInputFileStartsWhereItStands) {
    // A shell that has read the first line leaves the rest to the tool; the
    // second pass must start there too, not at the start of the file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray rest = QByteArray(50'000, 'r') + "\xE2\x86\x92 end";
    const QString path = WriteFile(dir, "two.txt", "first line\n" + rest);
    const CliResult result =
        RunProgram(QStringLiteral("sh"),
                   {QStringLiteral("-c"), QStringLiteral("{ read -r first; \"$0\"; } < \"$1\""),
                    QStringLiteral(LUMORRA_CLI_PATH), path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, WholeOutput(SettingsFor({}), rest).out);
}

} // namespace
