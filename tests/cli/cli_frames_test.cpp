// SPDX-License-Identifier: MIT
// --frames at the command line: each frame is the engine's fade at that
// frame, in order, with its separator; the YAML list and the refusals.
#include "cli_process.h"

#include "fadesettings.h"
#include "formats/registry.h"
#include "text/utf.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kText = "Fade \"me\" \\ now\nsecond line";

// The engine's fade of kText at frame k of n, as the tool writes it.
QByteArray EngineFrame(lumorra::Format format, lumorra::Motion motion, std::size_t k, std::size_t n,
                       lumorra::RandomSource& random) {
    lumorra::FadeSettings settings = lumorra::ClassicSettings(
        lumorra::Color::FromRgb(0x0000FF).Value(), lumorra::Color::FromRgb(0xFFFF00).Value(),
        lumorra::Method::kOriginalFade, 50);
    settings.format = format;
    settings.animation = {motion, k, n};
    std::u16string out;
    lumorra::Generate(lumorra::ToUtf16(kText.toStdString()), settings, random, out);
    return QByteArray::fromStdString(lumorra::ToUtf8(out));
}

TEST(CliFrames, EveryFrameInOrderWithItsSeparator) {
    for (const lumorra::FormatEntry& format : lumorra::Formats()) {
        for (const lumorra::MotionName& motion : lumorra::kMotionNames) {
            SCOPED_TRACE(std::string(format.name) + " " + std::string(motion.name));
            const QStringList arguments = {"--format", QString::fromUtf8(format.name),
                                           "--frames", "4",
                                           "--motion", QString::fromUtf8(motion.name)};
            const CliResult lines = RunCli(arguments, kText);
            const CliResult nul = RunCli(arguments + QStringList{"-z"}, kText);
            ASSERT_EQ(lines.exitCode, 0) << lines.err;
            ASSERT_EQ(nul.exitCode, 0) << nul.err;
            QByteArray wantLines, wantNul;
            lumorra::RandomSource random;
            for (std::size_t k = 0; k < 4; ++k) {
                const QByteArray frame = EngineFrame(format.format, motion.value, k, 4, random);
                wantLines += frame + '\n';
                wantNul += frame + '\0';
            }
            EXPECT_EQ(lines.out, wantLines);
            EXPECT_EQ(nul.out, wantNul);
        }
    }
}

TEST(CliFrames, RandomColorsDrawsAnewEveryFrame) {
    const CliResult result =
        RunCli({"--method", "Random Colors", "--frames", "2", "-z"}, "same text");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QList<QByteArray> frames = result.out.split('\0');
    ASSERT_EQ(frames.size(), 3);
    EXPECT_NE(frames[0], frames[1]);
    // And the same again in the next run.
    EXPECT_EQ(RunCli({"--method", "Random Colors", "--frames", "2", "-z"}, "same text").out,
              result.out);
}

TEST(CliFrames, YamlListsTheFramesWithTheirInterval) {
    const CliResult frames = RunCli({"--format", "ansi", "--frames", "3", "-z"}, kText);
    const CliResult yaml = RunCli(
        {"--format", "ansi", "--frames", "3", "--frames-as", "yaml", "--interval", "250"}, kText);
    ASSERT_EQ(yaml.exitCode, 0) << yaml.err;
    QByteArray want = "fade:\n  change-interval: 250\n  texts:\n";
    for (QByteArray frame : frames.out.split('\0').mid(0, 3)) {
        frame.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
        frame.replace("\x1b", "\\x1B");
        want += "    - \"" + frame + "\"\n";
    }
    EXPECT_EQ(yaml.out, want);
}

TEST(CliFrames, StatsCountEveryFrameAndAMiddleFadeDeclinesInAll) {
    const CliResult once = RunCli({"--stats", "--format", "span", "--lines", "each"}, "abc");
    const CliResult three = RunCli({"--stats", "--format", "span", "--frames", "3"}, "abc");
    ASSERT_EQ(three.exitCode, 0) << three.err;
    EXPECT_TRUE(once.err.startsWith("3 characters in")) << once.err;
    EXPECT_TRUE(three.err.startsWith("3 characters in")) << three.err;
    EXPECT_TRUE(three.err.endsWith(", 9 tags\n")) << three.err;
    const CliResult declined =
        RunCli({"--method", "Middle Fade", "--percent", "1", "--frames", "2"}, "short");
    EXPECT_EQ(declined.out, "short\nshort\n");
    EXPECT_TRUE(declined.err.contains("too short for a Middle Fade")) << declined.err;
}

TEST(CliFrames, FadedAnewFromColouredText) {
    const CliResult read =
        RunCli({"--from", "font", "--refade", "--frames", "2", "--format", "ampersand"},
               "<font color=#FF0000>ab</font>");
    const CliResult plain = RunCli({"--frames", "2", "--format", "ampersand"}, "ab");
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, plain.out);
}

TEST(CliFrames, RefusedWithTwo) {
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray fragment;
    };
    const Case cases[] = {
        {"no frames", {"--frames", "0"}, "1 to 1000"},
        {"too many", {"--frames", "1001"}, "1 to 1000"},
        {"not a number", {"--frames", "2x"}, "'2x'"},
        {"unknown motion", {"--frames", "2", "--motion", "spin"}, "scroll, reverse, bounce"},
        {"motion alone", {"--motion", "pulse"}, "--frames or --play"},
        {"separator alone", {"-z"}, "--frames"},
        {"unknown form", {"--frames", "2", "--frames-as", "json"}, "yaml"},
        {"interval without a list", {"--frames", "2", "--interval", "50"}, "--frames-as"},
        {"no interval", {"--play", "--interval", "0"}, "1 to 3600000"},
        {"play in another format", {"--play", "--format", "span"}, "--play"},
        {"the colours read back", {"--from", "ansi", "--frames", "2"}, "--refade"},
        {"samples", {"--sample", "--frames", "2"}, "--frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUsageError(c.arguments, c.fragment);
    }
}

} // namespace
