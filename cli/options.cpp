// SPDX-License-Identifier: MIT
// The checks of the values and of which options go together, and the
// settings they yield; the words come from the tokenizer (tokenizer.h), the
// names from the option table (optiontable.h).
#include "options.h"

#include "failure.h"
#include "formats/registry.h"
#include "help.h"
#include "modes.h"
#include "optiontable.h"
#include "presets.h"
#include "stops.h"
#include "text/utf.h"
#include "tokenizer.h"
#include "webcolor.h"

#include <charconv>

namespace cli {
namespace {

lumorra::ColorValue colorOption(const CommandLine& line, std::string_view name) {
    const std::string text = line.value(name);
    const auto color = parseColor(text);
    if (!color)
        failUsage("malformed colour '" + text + "' for --" + std::string(name) +
                  "; expected #RRGGBB, RRGGBB, #RGB or a CSS colour name");
    return *color;
}

// The mode picked by its switch, or the default mode when none is given.
const Mode* chosenMode(const CommandLine& line) {
    const Mode* chosen = nullptr;
    for (const Mode& mode : modes()) {
        if (!mode.option || !line.isSet(mode.option))
            continue;
        if (chosen)
            failUsage("--" + std::string(chosen->option) + " and --" + mode.option +
                      " cannot be combined");
        chosen = &mode;
    }
    return chosen ? chosen : &defaultMode();
}

ColorChoice colorChoice(const CommandLine& line) {
    if (!line.isSet("color"))
        return ColorChoice::kClassic;
    const std::string text = line.value("color");
    for (std::size_t i = 0; i < std::size(kColorWhens); ++i) {
        if (text == kColorWhens[i])
            return kColorChoices[i];
    }
    failUsage("unknown value '" + text + "' for --color; choose one of: " +
              joined(kColorWhens, [](const char* when) { return std::string(when); }));
}

// A switch that only some modes take: refused with any other. The default
// mode has no switch of its own to name, so the modes that take it are
// named instead.
template <typename Applies>
void refuseUnless(const CommandLine& line, std::string_view name, Applies applies,
                  const Mode& mode) {
    if (applies(mode) || !line.isSet(name))
        return;
    if (mode.option)
        failUsage("--" + std::string(name) + " does not apply to --" + mode.option);
    std::string takers;
    for (const Mode& other : modes()) {
        if (other.option && applies(other))
            takers += (takers.empty() ? "--" : " and --") + std::string(other.option);
    }
    failUsage("--" + std::string(name) + " applies to " + takers + " only");
}

bool takesFormat(const Mode& mode) {
    return mode.takesFormat;
}
bool generates(const Mode& mode) {
    return mode.generates;
}
// The samples mix colours too; the preview only reads.
bool mixes(const Mode& mode) {
    return mode.generates || !mode.readsText;
}
bool writesColour(const Mode& mode) {
    return mode.writesColour;
}

// --preset: the start, end and stops of a ready-made fade, which any of
// those given as well would contradict.
void readPreset(const CommandLine& line, Settings& settings) {
    if (!line.isSet("preset"))
        return;
    refuseUnless(line, "preset", mixes, *settings.mode);
    for (const char* own : {"start", "end", "stops"}) {
        if (line.isSet(own))
            failUsage("--preset and --" + std::string(own) +
                      " cannot be combined; a preset sets its own colours");
    }
    if (settings.fade.method != lumorra::Method::kOriginalFade)
        failUsage("--preset applies to the Original Fade only");
    const std::string name = line.value("preset");
    const lumorra::Preset* preset = lumorra::PresetByName(name);
    if (!preset)
        failUsage("unknown preset '" + name + "' for --preset; choose one of: " + presetList());
    const std::vector<lumorra::ColorStop> stops = lumorra::PresetStops(*preset);
    settings.fade.start = stops.front().color;
    settings.fade.end = stops.back().color;
    settings.fade.stops = lumorra::PlaceStops(stops);
}

// --blend, --stops and --graphemes: how the fade mixes and counts.
void readFadeOptions(const CommandLine& line, Settings& settings) {
    const std::string blendText = line.value("blend");
    const auto blend = lumorra::BlendByName(blendText);
    if (!blend)
        failUsage("unknown blend '" + blendText + "' for --blend; choose one of: " + blendList());
    settings.fade.blend = *blend;
    readPreset(line, settings);
    if (line.isSet("stops")) {
        if (settings.fade.method != lumorra::Method::kOriginalFade)
            failUsage("--stops applies to the Original Fade only");
        const std::string stopsText = line.value("stops");
        const auto stops = parseStops(stopsText);
        if (!stops)
            failUsage("bad stops '" + stopsText +
                      "' for --stops; expected two or more colours (as --start takes them) "
                      "separated by commas, each with an optional @position in percent from 0 "
                      "to 100");
        settings.fade.stops = lumorra::PlaceStops(*stops);
    }
    settings.fade.graphemes = line.isSet("graphemes");
    const Mode& mode = *settings.mode;
    refuseUnless(line, "blend", mixes, mode);
    refuseUnless(line, "stops", mixes, mode);
    refuseUnless(line, "graphemes", generates, mode);
}

// --from and --refade: coloured text read back. Without --refade the
// colours come from the text, so the options that make them are refused.
void readConversion(const CommandLine& line, Settings& settings) {
    refuseUnless(line, "from", generates, *settings.mode);
    if (line.isSet("refade") && !line.isSet("from"))
        failUsage("--refade applies to --from only");
    if (!line.isSet("from"))
        return;
    const std::string from = line.value("from");
    if (from != "auto") {
        settings.from = parseFormat(from);
        if (!settings.from)
            failUsage("unknown format '" + from + "' for --from; choose one of: auto, " +
                      formatList());
    }
    settings.readsColored = true;
    settings.refade = line.isSet("refade");
    for (const char* fading : {"method", "start", "end", "percent", "blend", "stops", "preset"}) {
        if (!settings.refade && line.isSet(fading))
            failUsage("--" + std::string(fading) +
                      " does not apply to --from without --refade; the colours come from the text");
    }
}

} // namespace

std::optional<lumorra::Format> parseFormat(std::string_view text) {
    return lumorra::FormatByName(text);
}

std::optional<int> parsePercent(std::string_view text) {
    const std::string_view digits = withoutFinalNewline(text);
    if (!isDigits(digits, 9))
        return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < 1 || value > 99)
        return std::nullopt;
    return value;
}

std::optional<std::u16string> parseMethod(std::string_view text) {
    for (std::u16string_view known : lumorra::kMethodNames) {
        if (lumorra::ToUtf8(known) == text)
            return std::u16string(known);
    }
    return std::nullopt;
}

Settings parseArguments(const std::vector<std::string>& arguments) {
    const CommandLine line = readCommandLine(arguments);
    Settings settings;
    if (line.isSet("help")) {
        settings.reply = helpText();
        return settings;
    }
    if (line.isSet("version")) {
        settings.reply = std::string(kProgram) + " " + LUMORRA_VERSION + "\n";
        return settings;
    }
    if (line.isSet("list-presets")) {
        settings.reply = presetListing();
        return settings;
    }

    settings.mode = chosenMode(line);

    const std::string method = line.value("method");
    const auto known = parseMethod(method);
    if (!known)
        failUsage("unknown method '" + method + "'; choose one of: " + methodList());
    settings.fade.method = lumorra::MethodByName(*known);

    settings.fade.start = colorOption(line, "start");
    settings.fade.end = colorOption(line, "end");

    const std::string percentText = line.value("percent");
    const auto percent = parsePercent(percentText);
    if (!percent)
        failUsage("bad percentage '" + percentText + "'; expected a whole number from 1 to 99");
    settings.fade.percent = *percent;

    const std::string formatText = line.value("format");
    const auto format = parseFormat(formatText);
    if (!format)
        failUsage("unknown format '" + formatText +
                  "' for --format; choose one of: " + formatList());
    settings.fade.format = *format;
    const Mode& mode = *settings.mode;
    refuseUnless(line, "format", takesFormat, mode);
    refuseUnless(line, "plain-spaces", generates, mode);
    refuseUnless(line, "merge", generates, mode);
    refuseUnless(line, "stats", generates, mode);
    settings.fade.write.plainSpaces = line.isSet("plain-spaces");
    settings.fade.write.merge = line.isSet("merge");
    for (const auto& [name, style] : kStyleOptions) {
        refuseUnless(line, name, generates, mode);
        settings.fade.write.styles.*style = line.isSet(name);
    }
    settings.stats = line.isSet("stats");
    readFadeOptions(line, settings);
    readConversion(line, settings);
    settings.color = colorChoice(line);
    refuseUnless(line, "color", writesColour, mode);

    const std::vector<std::string>& files = line.positional;
    if (files.size() > 1)
        failUsage("expected at most one FILE, got " + std::to_string(files.size()));
    if (!files.empty()) {
        if (!settings.mode->readsText)
            failUsage("--" + std::string(settings.mode->option) + " reads no text; leave out FILE");
        // An unset shell variable gives an empty name: refused, not taken
        // for standard input, which has its own name.
        if (files.front().empty())
            failUsage("empty FILE name; give - for standard input");
        if (files.front() != "-")
            settings.inputPath = files.front();
    }
    return settings;
}

} // namespace cli
