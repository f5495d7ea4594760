// SPDX-License-Identifier: MIT
// Every pair of options through the real tool: the combinations that the
// manual and --help declare wrong are refused as usage errors, every other
// one runs. The table below is the documented behaviour, written out here
// on its own, not read from the tool.
#include "cli_process.h"

#include "options.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The kind of run the options ask for, which decides what else may stand
// beside them.
enum Run : unsigned {
    kGenerate = 1U << 0, // a fade of plain text
    kSample = 1U << 1,   // --sample
    kPreview = 1U << 2,  // --preview
    kConvert = 1U << 3,  // --from, colours read from the text
    kRefade = 1U << 4,   // --from --refade, the text faded anew
};
constexpr unsigned kFades = kGenerate | kSample | kRefade;
constexpr unsigned kWrites = kGenerate | kConvert | kRefade;

struct Row {
    const char* name;
    const char* value; // nullptr for a switch
    // The runs the option may stand in; the manual's "does not apply" for
    // the rest. --preview ignores the method and colour options.
    unsigned takes = 0;
    // For the options that choose the run: the run they turn into
    // makes; --refade turns only --from's run into its own.
    Run makes = kGenerate;
    Run turns = kGenerate;
    // --help, --version and --list-presets print and exit, whatever else
    // is given.
    bool reply = false;
    // Options of which one must stand beside it.
    std::vector<std::string_view> needs = {};
};

// As lumorra-cli(1) gives them: its SYNOPSIS, one line per kind of run, and
// its OPTIONS.
const Row kRows[] = {
    {"help", nullptr, 0, kGenerate, kGenerate, true},
    {"version", nullptr, 0, kGenerate, kGenerate, true},
    {"list-presets", nullptr, 0, kGenerate, kGenerate, true},
    {"list-profiles", nullptr, 0, kGenerate, kGenerate, true},
    {"sample", nullptr, 0, kSample},
    {"preview", nullptr, 0, kPreview},
    {"from", "auto", 0, kConvert},
    {"refade", nullptr, 0, kRefade, kConvert},
    // Middle Fade, so that the Original Fade's own options conflict with it.
    {"method", "Middle Fade", kFades | kPreview},
    {"start", "red", kFades | kPreview},
    {"end", "#00F", kFades | kPreview},
    {"percent", "30", kFades | kPreview},
    {"format", "span", kWrites | kPreview},
    {"plain-spaces", nullptr, kWrites},
    {"merge", nullptr, kWrites},
    {"bold", nullptr, kWrites},
    {"italic", nullptr, kWrites},
    {"underline", nullptr, kWrites},
    {"strikethrough", nullptr, kWrites},
    {"obfuscated", nullptr, kWrites},
    {"stats", nullptr, kWrites},
    {"graphemes", nullptr, kWrites},
    {"blend", "oklab", kFades},
    {"stops", "red,lime,blue", kFades},
    {"preset", "rainbow", kFades},
    {"lines", "columns", kGenerate | kRefade},
    {"color", "never", kPreview},
    {"template", "<#{HEX}>{char}", kWrites | kPreview},
    {"profile", "cmi", kWrites | kPreview},
    {"keep", "b+", kGenerate | kRefade},
    {"keep-placeholders", nullptr, kGenerate | kRefade},
    {"frames", "3", kGenerate | kRefade},
    {"motion", "pulse", kGenerate | kRefade, kGenerate, kGenerate, false, {"frames", "play"}},
    {"null", nullptr, kGenerate | kRefade, kGenerate, kGenerate, false, {"frames"}},
    {"frames-as", "yaml", kGenerate | kRefade, kGenerate, kGenerate, false, {"frames"}},
    {"interval", "50", kGenerate | kRefade, kGenerate, kGenerate, false, {"frames-as", "play"}},
    // It plays plain text in ANSI; on a pipe, as here, it writes the frames.
    {"play", nullptr, kGenerate},
    // ANSI alone has a palette: --format ansi (span here), --play or --preview.
    {"colors", "8", kWrites | kPreview, kGenerate, kGenerate, false, {"preview", "play"}},
    // It fits a fade: not colours read from the text.
    {"max-length", "100000", kGenerate | kRefade},
};

// Pairs refused whatever the run: a preset sets its own colours, the
// stops and presets are the Original Fade's alone, and a template or a
// profile is a format of its own.
const std::set<std::set<std::string>> kExclusive = {
    {"preset", "start"},
    {"preset", "end"},
    {"preset", "stops"},
    {"method", "stops"},
    {"method", "preset"},
    {"template", "format"},
    {"profile", "format"},
    {"profile", "template"},
    // --play writes ANSI frames itself, and a YAML list holds its frames
    // apart.
    {"play", "format"},
    {"play", "stats"},
    {"play", "null"},
    {"play", "frames-as"},
    {"play", "template"},
    {"play", "profile"},
    {"null", "frames-as"},
    // An animation's frames are not fitted.
    {"max-length", "frames"},
    {"max-length", "play"},
};

bool choosesRun(const Row& row) {
    return row.makes != kGenerate;
}

const Row* rowNamed(std::string_view name) {
    return std::find_if(std::begin(kRows), std::end(kRows),
                        [&](const Row& row) { return row.name == name; });
}

// Whether the tool must run the options, from the table alone.
bool accepted(const std::vector<const Row*>& given) {
    if (std::any_of(given.begin(), given.end(), [](const Row* row) { return row->reply; }))
        return true;
    // The run: each mode switch turns the run it needs into its own; one
    // left over needs a run that the others do not make.
    Run run = kGenerate;
    std::vector<const Row*> modes;
    for (const Row* row : given) {
        if (choosesRun(*row))
            modes.push_back(row);
    }
    for (bool turned = true; turned;) {
        turned = false;
        for (auto mode = modes.begin(); mode != modes.end(); ++mode) {
            if ((*mode)->turns == run) {
                run = (*mode)->makes;
                modes.erase(mode);
                turned = true;
                break;
            }
        }
    }
    if (!modes.empty())
        return false;
    for (const Row* row : given) {
        if (!choosesRun(*row) && !(row->takes & run))
            return false;
        for (const Row* other : given) {
            if (kExclusive.contains({row->name, other->name}))
                return false;
        }
        if (!row->needs.empty() && std::none_of(given.begin(), given.end(), [&](const Row* other) {
                return std::find(row->needs.begin(), row->needs.end(), other->name) !=
                       row->needs.end();
            }))
            return false;
    }
    return true;
}

QStringList words(const std::vector<const Row*>& given) {
    QStringList arguments;
    for (const Row* row : given) {
        arguments << QStringLiteral("--") + QString::fromUtf8(row->name);
        if (row->value)
            arguments << QString::fromUtf8(row->value);
    }
    return arguments;
}

// A refusal names one of the options that do not go together.
void ExpectRefused(const std::vector<const Row*>& given) {
    const CliResult result = RunCli(words(given), "abc");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
    EXPECT_EQ(result.err.count('\n'), 1) << result.err;
    EXPECT_TRUE(std::any_of(given.begin(), given.end(), [&](const Row* row) {
        return result.err.contains(QByteArray("--") + row->name);
    })) << result.err;
}

// Text that is coloured markup for --from and --preview, and plain text to
// fade for the rest.
void ExpectRuns(const std::vector<const Row*>& given) {
    const CliResult result = RunCli(words(given), "<font color=red>abc</font>");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(result.out.isEmpty());
}

TEST(CliConflicts, EveryPairOfOptionsIsRefusedOrRunAsDeclared) {
    // Every option the tool reads has its row.
    for (const cli::OptionSpec& spec : cli::optionSpecs()) {
        EXPECT_NE(rowNamed(spec.name), std::end(kRows)) << "--" << spec.name << " has no row";
    }
    std::vector<std::vector<const Row*>> combinations;
    for (const Row& row : kRows) {
        combinations.push_back({&row});
        for (const Row* other = &row + 1; other != std::end(kRows); ++other)
            combinations.push_back({&row, other});
    }
    // --refade's run, which a pair cannot reach, with each option in it.
    const Row* from = rowNamed("from");
    const Row* refade = rowNamed("refade");
    for (const Row& row : kRows) {
        if (&row != from && &row != refade)
            combinations.push_back({from, refade, &row});
    }
    for (const auto& given : combinations) {
        SCOPED_TRACE(words(given).join(QLatin1Char(' ')).toStdString());
        if (accepted(given))
            ExpectRuns(given);
        else
            ExpectRefused(given);
    }
}

} // namespace
