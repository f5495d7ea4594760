// SPDX-License-Identifier: MIT
// --lines at the command line: along is today's output byte for byte, the
// other modes are the engine's fade of the whole text, and bad values are
// usage errors.
#include "cli_process.h"

#include "fadesettings.h"
#include "formats/registry.h"
#include "text/utf.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kBanner = "Lumorra \xE4\xB8\xAD!\r\n"
                           "e\xCC\x81 two  spaces\n"
                           "third line of the banner\n";

TEST(CliLines, RefusedWithTwo) {
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray fragment;
    };
    const Case cases[] = {
        {"unknown mode", {"--lines", "sideways"}, "'sideways'"},
        {"angle not a number", {"--lines", "diagonal:abc"}, "'diagonal:abc'"},
        {"empty angle", {"--lines", "diagonal:"}, "along, each, columns, vertical, diagonal"},
        {"angle on another mode", {"--lines", "columns:30"}, "'columns:30'"},
        {"samples have no lines", {"--sample", "--lines", "each"}, "--lines"},
        {"colours read back", {"--from", "ansi", "--lines", "each"}, "--refade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUsageError(c.arguments, c.fragment);
    }
}

// Spelt out, along changes nothing, for every method and format.
TEST(CliLines, AlongIsTodaysOutput) {
    for (const char* method : {"Original Fade", "New Fade", "Random Colors", "Middle Fade"}) {
        for (const lumorra::FormatEntry& format : lumorra::Formats()) {
            const QStringList arguments = {
                "--method", method, "--format",
                QString::fromLatin1(format.name.data(), format.name.size())};
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const CliResult today = RunCli(arguments, kBanner);
            const CliResult along = RunCli(arguments + QStringList{"--lines", "along"}, kBanner);
            ASSERT_EQ(today.exitCode, 0) << today.err;
            EXPECT_EQ(along.exitCode, 0);
            EXPECT_EQ(along.out, today.out);
        }
    }
}

// The other modes read the whole text, file or pipe, and write what the
// engine's one fade writes for it.
TEST(CliLines, ModesWriteTheEnginesFade) {
    struct Case {
        QStringList arguments;
        lumorra::Lines lines;
        lumorra::Method method;
    };
    const Case cases[] = {
        {{"--lines", "each"}, {lumorra::LineMode::kEach}, lumorra::Method::kOriginalFade},
        {{"--lines", "columns", "--method", "Random Colors"},
         {lumorra::LineMode::kColumns},
         lumorra::Method::kRandomColors},
        {{"--lines", "vertical", "--method", "Middle Fade"},
         {lumorra::LineMode::kVertical},
         lumorra::Method::kMiddleFade},
        {{"--lines", "diagonal"}, {lumorra::LineMode::kDiagonal, 45}, lumorra::Method::kNewFade},
        {{"--lines", "diagonal:-30"},
         {lumorra::LineMode::kDiagonal, -30},
         lumorra::Method::kOriginalFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QStringList arguments = c.arguments + QStringList{"--format", "ansi", "--plain-spaces"};
        if (c.method == lumorra::Method::kNewFade)
            arguments += {"--method", "New Fade"};
        const CliResult result = RunCli(arguments, kBanner);
        ASSERT_EQ(result.exitCode, 0) << result.err;

        lumorra::FadeSettings settings;
        settings.method = c.method;
        settings.start = lumorra::Color::FromRgb(0x0000FF);
        settings.end = lumorra::Color::FromRgb(0xFFFF00);
        settings.percent = 50;
        settings.format = lumorra::Format::kAnsi;
        settings.write.plainSpaces = true;
        settings.lines = c.lines;
        lumorra::RandomSource random;
        std::u16string expected;
        lumorra::Generate(lumorra::ToUtf16(kBanner.toStdString()), settings, random, expected);
        EXPECT_EQ(result.out, QByteArray::fromStdString(lumorra::ToUtf8(expected)));
    }
}

// Too few lines for the Middle Fade's turn: bare text and a message that
// names the mode, as along names the percentage.
TEST(CliLines, MiddleFadeTooShortAlongTheMode) {
    const CliResult result =
        RunCli({"--method", "Middle Fade", "--lines", "vertical", "--stats"}, "one\ntwo\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray("one\ntwo\n"));
    EXPECT_TRUE(result.err.contains("along --lines vertical")) << result.err;
    EXPECT_TRUE(result.err.contains("8 characters in, 8 characters out, 0 tags")) << result.err;
}

} // namespace
