// SPDX-License-Identifier: MIT
// --template, --profile and --list-profiles through the real tool: what it
// refuses, what it writes, and that every profile and template reads back.
#include "cli_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CliTemplates, BadTemplatesAreUsageErrorsNamingTheFault) {
    ExpectUsageError({"--template", "<#{HEXX}>{char}"}, "unknown token '{HEXX}'");
    ExpectUsageError({"--template", "<#{HEX}>"}, "no {char}");
    ExpectUsageError({"--from", "template:{nope}{char}"}, "unknown token '{nope}'");
    ExpectUsageError({"--profile", "no-such-profile"}, "unknown profile 'no-such-profile'");
    ExpectUsageError({"--from", "no-such-profile"}, "unknown format 'no-such-profile'");
    ExpectUsageError({"--template", "<#{HEX}>{char}", "--format", "span"}, "--template");
}

TEST(CliTemplates, WritesTheTemplate) {
    const CliResult result = RunCli(
        {"--template", "&x{digits:&}{char}", "--start", "#FF0000", "--end", "#FF0000"}, "ab");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Nothing after {char}: a code at each change, as the game's codes.
    EXPECT_EQ(result.out, "&x&F&F&0&0&0&0ab");
}

// A template that may not read back still writes, and says why.
TEST(CliTemplates, SaysWhenATemplateMayNotReadBack) {
    const CliResult doubtful =
        RunCli({"--template", "<{r}{g}{b}>{char}", "--start", "#FF0000", "--end", "#FF0000"}, "ab");
    EXPECT_EQ(doubtful.exitCode, 0) << doubtful.err;
    EXPECT_EQ(doubtful.out, "<25500>ab");
    EXPECT_TRUE(doubtful.err.contains("may not read back: {r} runs into a number")) << doubtful.err;
    const CliResult sound = RunCli({"--template", "<{r},{g},{b}>{char}"}, "ab");
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_TRUE(sound.err.isEmpty()) << sound.err.toStdString();
}

TEST(CliTemplates, ListsEveryProfileWithAnExample) {
    const CliResult result = RunCli({"--list-profiles"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* line :
         {"hex-tag   <#FF5555>H<#5555FF>i", "cmi       {#ff5555}H{#5555ff}i",
          "skript    <##ff5555>H<##5555ff>i", "terraria  [c/FF5555:H][c/5555FF:i]",
          "mirc      \\x0304H\\x0312i\\x0f"})
        EXPECT_TRUE(result.out.contains(line)) << line << "\n" << result.out.constData();
}

// Each profile, a profile file and a template, written and read back with
// --from NAME and --from auto into JSON, give what the same fade gives in
// JSON directly; --refade fades the text read anew.
TEST(CliTemplates, EveryProfileAndTemplateReadsBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath("mine.profile");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("# a profile of my own\nname = mine\ntemplate = ({hex}){char}\nescape = ( ((\n");
    }
    const QByteArray text = "Hello (there), world";
    const QByteArray json = RunCli({"--format", "json"}, text).out;
    const QStringList writers[] = {{"--profile", "hex-tag"}, {"--profile", "cmi"},
                                   {"--profile", "skript"},  {"--profile", "terraria"},
                                   {"--profile", file},      {"--template", "[{r},{g},{b}]{char}"}};
    const QStringList readers[] = {
        {"--from", "hex-tag"},  {"--from", "cmi"}, {"--from", "skript"},
        {"--from", "terraria"}, {"--from", file},  {"--from", "template:[{r},{g},{b}]{char}"}};
    for (std::size_t k = 0; k < std::size(writers); ++k) {
        SCOPED_TRACE(writers[k].join(' ').toStdString());
        const CliResult written = RunCli(writers[k], text);
        ASSERT_EQ(written.exitCode, 0) << written.err.constData();
        const CliResult back = RunCli(readers[k] + QStringList{"--format", "json"}, written.out);
        EXPECT_EQ(back.exitCode, 0) << back.err.constData();
        EXPECT_EQ(back.out, json);
        const CliResult refaded =
            RunCli(readers[k] + QStringList{"--refade", "--format", "json"}, written.out);
        EXPECT_EQ(refaded.out, json);
        if (k < 4) {
            const CliResult guessed = RunCli({"--from", "auto", "--format", "json"}, written.out);
            EXPECT_EQ(guessed.out, json) << guessed.err.constData();
        }
    }
    // mIRC: the nearest of its colours, two digits each, and a reset.
    const CliResult mirc = RunCli({"--profile", "mirc"}, "ab");
    EXPECT_EQ(mirc.out, "\x03"
                        "12a\x03"
                        "14b\x0f");
}

// A tie between readings that differ is said; one between readings that
// agree (a profile's <#RRGGBB> read as minimessage) is not.
TEST(CliTemplates, AutoSaysATieBetweenDifferentReadings) {
    // Each leaves half of it uncoloured: the section codes "&ayzw", the
    // ampersand codes "§ax§r".
    const CliResult tied =
        RunCli({"--from", "auto", "--format", "minimessage"}, "\u00A7ax\u00A7r&ayzw");
    EXPECT_EQ(tied.exitCode, 0);
    EXPECT_TRUE(tied.err.contains("reads as ampersand and")) << tied.err.constData();
    EXPECT_TRUE(tied.err.contains("as section; took ampersand")) << tied.err.constData();
    // The section codes' Q&A explains the whole text as section.
    const QByteArray section =
        RunCli({"--format", "section", "--start", "gold", "--end", "gold"}, "Q&A").out;
    const CliResult read = RunCli({"--from", "auto", "--format", "minimessage"}, section);
    EXPECT_EQ(read.out, "<#ffd700>Q&A");
    EXPECT_EQ(read.err, QByteArray());
    const QByteArray tag = RunCli({"--profile", "hex-tag"}, "Hello").out;
    const CliResult agreed = RunCli({"--from", "auto", "--format", "minimessage"}, tag);
    EXPECT_EQ(agreed.exitCode, 0);
    EXPECT_EQ(agreed.err, QByteArray());
}

TEST(CliKept, PlaceholdersAndPatternsStayWhole) {
    ExpectUsageError({"--keep", "("}, "bad regular expression '(' for --keep");
    ExpectUsageError({"--from", "auto", "--keep-placeholders"}, "--keep-placeholders");
    // Taking no place in the fade, the kept text leaves the colours of the
    // rest as they are without it.
    const CliResult kept =
        RunCli({"--keep-placeholders", "--keep", "b+", "--format", "json"}, "ab%p%bbc{x}d");
    EXPECT_EQ(kept.exitCode, 0) << kept.err.constData();
    EXPECT_EQ(kept.out, R"(["",{"color":"#0000ff","text":"a"},"b","%p%","bb",)"
                        R"({"color":"#5555aa","text":"c"},"{x}",{"color":"#aaaa55","text":"d"}])");
    // A text that is all kept has no colour, and stays one string still.
    EXPECT_EQ(RunCli({"--keep-placeholders", "--format", "json"}, "%x%").out, R"(["","%x%"])");
    const CliResult plain = RunCli({"--format", "json"}, "acd");
    EXPECT_TRUE(plain.out.contains(R"("color":"#5555aa","text":"c")"));
}

// Every frame of an animation keeps the kept text whole and outside the
// fade, as the still fade does; --play, writing ANSI itself, takes no
// format of the user's.
TEST(CliKept, EveryFrameKeepsItsText) {
    const CliResult frames =
        RunCli({"--frames", "2", "--keep-placeholders", "--format", "ampersand"}, "ab %x% cd");
    EXPECT_EQ(frames.exitCode, 0) << frames.err.constData();
    EXPECT_EQ(frames.out, "&#0000FFa&#2A2AD4b&#5555AA &r%x%&#808080 &#AAAA55c&#D4D42Ad\n"
                          "&#FFFF00a&#D4D42Ab&#AAAA55 &r%x%&#808080 &#5555AAc&#2A2AD4d\n");
    ExpectUsageError({"--play", "--profile", "cmi"}, "--play and --profile cannot be combined");
    ExpectUsageError({"--play", "--template", "<#{HEX}>{char}"},
                     "--play and --template cannot be combined");
}

} // namespace
