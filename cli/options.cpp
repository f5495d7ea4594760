// SPDX-License-Identifier: MIT
// The checks of the options and the settings they yield.
#include "options.h"

#include "commandline.h"
#include "failure.h"
#include "formats/kept.h"
#include "formats/profiles.h"
#include "formats/registry.h"
#include "help.h"
#include "modes.h"
#include "presets.h"
#include "stops.h"
#include "text/utf.h"
#include "textio.h"
#include "webcolor.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>

namespace cli {
namespace {

constexpr ColorChoice kColorChoices[] = {ColorChoice::kAuto, ColorChoice::kAlways,
                                         ColorChoice::kNever};

lumorra::ColorValue colorOption(const CommandLine& line, Option id) {
    const std::string text = line.value(id);
    const auto color = parseColor(text);
    if (!color)
        failUsage("malformed colour '" + text + "' for --" + specOf(id).name +
                  "; expected #RRGGBB, RRGGBB, #RGB or a CSS colour name");
    return *color;
}

// The mode picked by its switch, or the default mode when none is given.
const Mode* chosenMode(const CommandLine& line) {
    const Mode* chosen = nullptr;
    for (const OptionSpec& spec : optionSpecs()) {
        if (!spec.mode || !line.isSet(spec))
            continue;
        const Mode& mode = *spec.mode;
        if (chosen)
            failUsage("--" + std::string(chosen->option) + " and --" + mode.option +
                      " cannot be combined");
        chosen = &mode;
    }
    return chosen ? chosen : &defaultMode();
}

ColorChoice colorChoice(const CommandLine& line) {
    if (!line.isSet(Option::kColor))
        return ColorChoice::kClassic;
    const std::string text = line.value(Option::kColor);
    const std::vector<std::string> whens = valueWords(Values::kWhen);
    for (std::size_t i = 0; i < whens.size(); ++i) {
        if (text == whens[i])
            return kColorChoices[i];
    }
    failUsage("unknown value '" + text +
              "' for --color; choose one of: " + choiceList(Values::kWhen));
}

// Every option given where it may not stand is refused: in a mode that
// does not take it, or beside an option it excludes. The default mode has
// no switch of its own to name, so the modes that take it are named
// instead.
void checkPlaces(const CommandLine& line, const Mode& mode) {
    for (const OptionSpec& spec : optionSpecs()) {
        if (!line.isSet(spec))
            continue;
        const std::string& name = spec.name;
        if (spec.takenBy && !(mode.*spec.takenBy)) {
            if (mode.option)
                failUsage("--" + name + " does not apply to --" + mode.option);
            std::string takers;
            for (const Mode& other : modes()) {
                if (other.option && other.*spec.takenBy)
                    takers += (takers.empty() ? "--" : " and --") + std::string(other.option);
            }
            failUsage("--" + name + " applies to " + takers + " only");
        }
        if (!spec.needs.empty() && std::none_of(spec.needs.begin(), spec.needs.end(),
                                                [&](Option need) { return line.isSet(need); })) {
            std::string needed;
            for (const Option need : spec.needs)
                needed += (needed.empty() ? "--" : " or --") + specOf(need).name;
            failUsage("--" + name + " applies with " + needed + " only");
        }
        for (const Option other : spec.excludes) {
            if (line.isSet(other))
                failUsage("--" + name + " and --" + specOf(other).name + " cannot be combined; " +
                          spec.excludesWhy);
        }
    }
}

// --preset: the start, end and stops of a ready-made fade, which any of
// those given as well would contradict.
void readPreset(const CommandLine& line, Settings& settings) {
    if (!line.isSet(Option::kPreset))
        return;
    if (settings.fade.method != lumorra::Method::kOriginalFade)
        failUsage("--preset applies to the Original Fade only");
    const std::string name = line.value(Option::kPreset);
    const lumorra::Preset* preset = lumorra::PresetByName(name);
    if (!preset)
        failUsage("unknown preset '" + name +
                  "' for --preset; choose one of: " + choiceList(Values::kPreset));
    const std::vector<lumorra::ColorStop> stops = lumorra::PresetStops(*preset);
    settings.fade.start = stops.front().color;
    settings.fade.end = stops.back().color;
    settings.fade.stops = lumorra::PlaceStops(stops);
}

// --blend, --stops and --graphemes: how the fade mixes and counts.
void readFadeOptions(const CommandLine& line, Settings& settings) {
    const std::string blendText = line.value(Option::kBlend);
    const auto blend = lumorra::BlendByName(blendText);
    if (!blend)
        failUsage("unknown blend '" + blendText +
                  "' for --blend; choose one of: " + choiceList(Values::kBlend));
    settings.fade.blend = *blend;
    readPreset(line, settings);
    if (line.isSet(Option::kStops)) {
        if (settings.fade.method != lumorra::Method::kOriginalFade)
            failUsage("--stops applies to the Original Fade only");
        const std::string stopsText = line.value(Option::kStops);
        const auto stops = parseStops(stopsText);
        if (!stops)
            failUsage("bad stops '" + stopsText +
                      "' for --stops; expected two or more colours (as --start takes them) "
                      "separated by commas, each with an optional @position in percent from 0 "
                      "to 100");
        settings.fade.stops = lumorra::PlaceStops(*stops);
    }
    const std::string linesText = line.value(Option::kLines);
    const auto lines = lumorra::LinesByName(linesText);
    if (!lines)
        failUsage("unknown line mode '" + linesText +
                  "' for --lines (diagonal:ANGLE takes an angle in degrees); choose one of: " +
                  choiceList(Values::kLines));
    settings.fade.lines = *lines;
}

// A template as an option gives it, or a usage failure naming the fault;
// one that may not read back is noted, since writing with it still works.
std::shared_ptr<const lumorra::FormatTemplate>
templateOption(std::string_view text, const std::string& option, Settings& settings) {
    lumorra::TemplateParse parsed = lumorra::ParseTemplate(text);
    if (const auto* why = std::get_if<std::string>(&parsed))
        failUsage("bad template '" + std::string(text) + "' for --" + option + ": " + *why);
    auto format = std::make_shared<const lumorra::FormatTemplate>(
        std::get<lumorra::FormatTemplate>(std::move(parsed)));
    if (const std::string doubt = lumorra::ReadBackDoubt(*format); !doubt.empty())
        settings.notes.push_back("the template '" + std::string(text) + "' for --" + option +
                                 " may not read back: " + doubt);
    return format;
}

// A bundled profile by its name, or a profile file; nothing for a name that
// is neither.
std::shared_ptr<const lumorra::FormatTemplate> profileOption(const std::string& value,
                                                             const std::string& option) {
    if (const lumorra::Profile* profile = lumorra::ProfileByName(value))
        return std::shared_ptr<const lumorra::FormatTemplate>(std::shared_ptr<void>(),
                                                              &profile->format);
    if (value.empty() || ::access(value.c_str(), F_OK) != 0)
        return nullptr;
    lumorra::ProfileParse parsed = lumorra::ParseProfile(readBytes(value));
    if (const auto* why = std::get_if<std::string>(&parsed))
        failUsage("profile file '" + value + "' for --" + option + ": " + *why);
    return std::make_shared<const lumorra::FormatTemplate>(
        std::get<lumorra::Profile>(std::move(parsed)).format);
}

// --template and --profile: a format of the user's in place of --format.
void readTemplateOptions(const CommandLine& line, Settings& settings) {
    if (line.isSet(Option::kTemplate)) {
        settings.writeTemplate =
            templateOption(line.value(Option::kTemplate), "template", settings);
    } else if (line.isSet(Option::kProfile)) {
        const std::string value = line.value(Option::kProfile);
        settings.writeTemplate = profileOption(value, "profile");
        if (!settings.writeTemplate)
            failUsage("unknown profile '" + value +
                      "' for --profile, and no such profile file; choose one of: " +
                      choiceList(Values::kProfile));
    }
    if (settings.writeTemplate) {
        settings.fade.format = lumorra::Format::kTemplate;
        settings.fade.write.custom = settings.writeTemplate.get();
    }
}

// --keep and --keep-placeholders: the patterns of kept text, each checked.
void readKeep(const CommandLine& line, Settings& settings) {
    for (const std::string& pattern : line.every[CommandLine::indexOf(specOf(Option::kKeep))]) {
        std::u16string wide = lumorra::ToUtf16(pattern);
        const std::string why = lumorra::KeepPatternError(wide);
        if (!why.empty())
            failUsage("bad regular expression '" + pattern + "' for --keep: " + why);
        settings.fade.keep.push_back(std::move(wide));
    }
    if (line.isSet(Option::kKeepPlaceholders))
        settings.fade.keep.emplace_back(lumorra::kPlaceholderPattern);
}

// A whole number from low to high written with digits only.
int numberOption(const CommandLine& line, Option id, int low, int high) {
    const std::string text = line.value(id);
    const std::string_view digits = withoutFinalNewline(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!isDigits(digits, 9) || error != std::errc() || value < low || value > high)
        failUsage("bad number '" + text + "' for --" + specOf(id).name +
                  "; expected a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high));
    return value;
}

// --frames, --motion, -z, --frames-as, --interval and --play: the frames of
// an animation and where they go.
void readAnimation(const CommandLine& line, Settings& settings) {
    settings.play = line.isSet(Option::kPlay);
    if (!line.isSet(Option::kFrames) && !settings.play)
        return;
    lumorra::Animation& animation = settings.fade.animation;
    animation.frames = line.isSet(Option::kFrames)
                           ? static_cast<std::size_t>(numberOption(line, Option::kFrames, 1, 1000))
                           : kPlayFrames;
    const std::string motionText = line.value(Option::kMotion);
    const auto motion = lumorra::MotionByName(motionText);
    if (!motion)
        failUsage("unknown motion '" + motionText +
                  "' for --motion; choose one of: " + choiceList(Values::kMotion));
    animation.motion = *motion;
    settings.nulAfterFrames = line.isSet(Option::kNull);
    if (line.isSet(Option::kFramesAs)) {
        const std::string form = line.value(Option::kFramesAs);
        if (form != "yaml")
            failUsage("unknown form '" + form +
                      "' for --frames-as; choose one of: " + choiceList(Values::kFramesAs));
        settings.framesAsYaml = true;
    }
    settings.interval = numberOption(line, Option::kInterval, 1, 3'600'000);
    if (settings.play)
        settings.fade.format = lumorra::Format::kAnsi;
}

// --colors: the palette of the ANSI that the run writes, which only ANSI has.
void readPalette(const CommandLine& line, Settings& settings) {
    if (!line.isSet(Option::kColors))
        return;
    const std::string text = line.value(Option::kColors);
    const auto palette = lumorra::ValueByName(lumorra::kPaletteNames, text);
    if (!palette)
        failUsage("unknown value '" + text +
                  "' for --colors; choose one of: " + choiceList(Values::kPalette));
    if (settings.mode->generates && !lumorra::FormatOf(settings.fade.format).palette)
        failUsage("--colors applies with --format ansi, --play or --preview only");
    settings.fade.write.palette = *palette;
}

// --from and --refade: coloured text read back. Without --refade the
// colours come from the text, so the options that make them are refused.
void readConversion(const CommandLine& line, Settings& settings) {
    if (line.isSet(Option::kRefade) && !line.isSet(Option::kFrom))
        failUsage("--refade applies to --from only");
    if (!line.isSet(Option::kFrom))
        return;
    const std::string from = line.value(Option::kFrom);
    static constexpr std::string_view kTemplatePrefix = "template:";
    if (from.starts_with(kTemplatePrefix)) {
        settings.readTemplate =
            templateOption(from.substr(kTemplatePrefix.size()), "from", settings);
    } else if (from != "auto") {
        settings.from = parseFormat(from);
        if (!settings.from)
            settings.readTemplate = profileOption(from, "from");
        if (!settings.from && !settings.readTemplate)
            failUsage("unknown format '" + from +
                      "' for --from, and no such profile file (template:TEXT reads a template); "
                      "choose one of: " +
                      choiceList(Values::kSource));
    }
    if (settings.readTemplate)
        settings.from = lumorra::Format::kTemplate;
    settings.readsColored = true;
    settings.refade = line.isSet(Option::kRefade);
    for (const OptionSpec& spec : optionSpecs()) {
        if (!settings.refade && spec.makesColours && line.isSet(spec))
            failUsage("--" + spec.name +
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
    for (const lumorra::MethodEntry& entry : lumorra::Methods()) {
        if (lumorra::ToUtf8(entry.caption) == text)
            return std::u16string(entry.caption);
    }
    return std::nullopt;
}

Settings parseArguments(const std::vector<std::string>& arguments) {
    const CommandLine line = readCommandLine(arguments);
    Settings settings;
    if (line.isSet(Option::kHelp)) {
        settings.reply = helpText();
        return settings;
    }
    if (line.isSet(Option::kVersion)) {
        settings.reply = "lumorra-cli " LUMORRA_VERSION "\n";
        return settings;
    }
    if (line.isSet(Option::kListPresets)) {
        settings.reply = presetListing();
        return settings;
    }
    if (line.isSet(Option::kListProfiles)) {
        settings.reply = profileListing();
        return settings;
    }

    settings.mode = chosenMode(line);
    checkPlaces(line, *settings.mode);

    const std::string method = line.value(Option::kMethod);
    const auto known = parseMethod(method);
    if (!known)
        failUsage("unknown method '" + method + "'; choose one of: " + choiceList(Values::kMethod));
    settings.fade.method = lumorra::MethodByName(*known);

    settings.fade.start = colorOption(line, Option::kStart);
    settings.fade.end = colorOption(line, Option::kEnd);

    const std::string percentText = line.value(Option::kPercent);
    const auto percent = parsePercent(percentText);
    if (!percent)
        failUsage("bad percentage '" + percentText + "'; expected a whole number from 1 to 99");
    settings.fade.percent = *percent;

    const std::string formatText = line.value(Option::kFormat);
    const auto format = parseFormat(formatText);
    if (!format)
        failUsage("unknown format '" + formatText +
                  "' for --format; choose one of: " + choiceList(Values::kFormat));
    settings.fade.format = *format;
    for (const OptionSpec& spec : optionSpecs()) {
        if (spec.switchRow)
            spec.switchRow->flag(settings.fade) = line.isSet(spec);
    }
    settings.stats = line.isSet(Option::kStats);
    readTemplateOptions(line, settings);
    readKeep(line, settings);
    readFadeOptions(line, settings);
    readConversion(line, settings);
    readAnimation(line, settings);
    readPalette(line, settings);
    if (line.isSet(Option::kMaxLength)) {
        if (settings.readsColored && !settings.refade)
            failUsage("--max-length fits a fade; with --from it needs --refade");
        settings.maxLength =
            static_cast<std::size_t>(numberOption(line, Option::kMaxLength, 1, 999'999'999));
    }
    settings.color = colorChoice(line);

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
