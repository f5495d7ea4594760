// SPDX-License-Identifier: MIT
#include "options.h"

#include "choices.h"
#include "color/named.h"
#include "failure.h"
#include "formats/registry.h"
#include "modes.h"
#include "presets.h"
#include "stops.h"
#include "text/utf.h"
#include "webcolor.h"

#include <unicode/ubrk.h>

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace cli {
namespace {

constexpr std::string_view kProgram = "lumorra-cli";
constexpr const char* kColorWhens[] = {"auto", "always", "never"};
constexpr ColorChoice kColorChoices[] = {ColorChoice::kAuto, ColorChoice::kAlways,
                                         ColorChoice::kNever};

template <typename Range, typename Name> std::string joined(const Range& range, Name name) {
    std::string out;
    for (const auto& entry : range) {
        if (!out.empty())
            out += ", ";
        out += name(entry);
    }
    return out;
}

std::string methodList() {
    return joined(lumorra::Methods(),
                  [](const lumorra::MethodEntry& entry) { return lumorra::ToUtf8(entry.caption); });
}

std::string formatList() {
    return joined(lumorra::Formats(),
                  [](const lumorra::FormatEntry& entry) { return std::string(entry.name); });
}

// "font is ...; span is ...", one line of help for each format.
std::string formatHelp() {
    std::string out;
    for (const lumorra::FormatEntry& entry : lumorra::Formats()) {
        if (!out.empty())
            out += "; ";
        out.append(entry.name).append(" is ").append(entry.help);
    }
    return out;
}

std::string presetList() {
    return joined(lumorra::Presets(),
                  [](const lumorra::Preset& preset) { return std::string(preset.name); });
}

// "rainbow  #FF0000,#FF7F00,...": each preset with its colours as --stops
// takes them, names padded to one column.
std::string presetListing() {
    std::size_t width = 0;
    for (const lumorra::Preset& preset : lumorra::Presets())
        width = std::max(width, preset.name.size());
    std::string out;
    for (const lumorra::Preset& preset : lumorra::Presets()) {
        std::string line(preset.name);
        line.resize(width + 2, ' ');
        for (const lumorra::ColorStop& stop : lumorra::PresetStops(preset))
            line += formatColor(stop.color) + ',';
        line.back() = '\n';
        out += line;
    }
    return out;
}

std::string blendList() {
    return joined(lumorra::kBlendNames,
                  [](const lumorra::BlendName& entry) { return std::string(entry.name); });
}

// "channels mixes ...; linear mixes ...", one clause for each blend.
std::string blendHelp() {
    std::string out;
    for (const lumorra::BlendName& entry : lumorra::kBlendNames) {
        if (!out.empty())
            out += "; ";
        out.append(entry.name).append(" ").append(entry.help);
    }
    return out;
}

const char* const kDescription =
    "Turns text into markup whose colour fades along it: by default web markup with one FONT "
    "tag per character, or another --format. Reads UTF-8 from FILE, or from standard input "
    "without one or for -, and writes UTF-8 to standard output.";

std::vector<OptionSpec> makeOptionSpecs() {
    std::vector<OptionSpec> specs = {
        {"help", 'h', "", "Print this help and exit.", "", Values::kNone},
        {"version", 'v', "", "Print the version and exit.", "", Values::kNone},
        {"method", 0, "name", "Fade method: " + methodList() + ".",
         lumorra::ToUtf8(lumorra::kOriginalFade), Values::kMethod},
        {"start", 0, "colour", "Start colour as #RRGGBB, RRGGBB, #RGB or a CSS colour name.",
         "#0000FF", Values::kColour},
        {"end", 0, "colour", "End colour as #RRGGBB, RRGGBB, #RGB or a CSS colour name.", "#FFFF00",
         Values::kColour},
        {"percent", 0, "p", "Turning point of the Middle Fade, a whole number from 1 to 99.", "50",
         Values::kPercent},
        {"format", 0, "name", "Output format: " + formatList() + ". " + formatHelp() + ".", "font",
         Values::kFormat},
        {"stats", 0, "",
         "After the output, print to standard error the characters in, the characters out "
         "(code points) and the tags written.",
         "", Values::kNone},
        {"blend", 0, "space",
         "How Original Fade, Middle Fade and the samples mix two colours: " + blendList() + ". " +
             blendHelp() + ".",
         "channels", Values::kBlend},
        {"stops", 0, "list",
         "Colour stops of the Original Fade in place of --start and --end, e.g. "
         "'#FF0000,#00FF00@30,#0000FF'; positions in percent, missing ones placed as in CSS "
         "gradients.",
         "", Values::kStops},
        {"preset", 0, "name",
         "A ready-made Original Fade in place of --start, --end and --stops: " + presetList() +
             "; --list-presets shows their colours.",
         "", Values::kPreset},
        {"list-presets", 0, "", "Print the presets with their colours, one a line, and exit.", "",
         Values::kNone},
        {"from", 0, "format",
         "Read coloured text in this format instead, or auto to recognise it (the format whose "
         "reader finds the most colour tags; the first listed on a tie), and write it in "
         "--format with every character's colour and styles kept.",
         "", Values::kSource},
        {"refade", 0, "",
         "With --from, keep only the text and fade it anew with the method and colours.", "",
         Values::kNone},
    };
    for (const lumorra::SwitchEntry& entry : lumorra::Switches())
        specs.push_back(
            {std::string(entry.name), 0, "", std::string(entry.help), "", Values::kNone});
    for (const Mode& mode : modes()) {
        if (mode.option)
            specs.push_back({mode.option, 0, "", mode.description, "", Values::kNone});
    }
    specs.push_back({"color", 0, "when",
                     "When --preview writes colour: auto (only to a terminal, and not when "
                     "NO_COLOR is set), always or never; 256 colours unless COLORTERM says "
                     "truecolor or 24bit. Without it, 24-bit colour unless NO_COLOR is set.",
                     "", Values::kWhen});
    return specs;
}

// Text broken into lines of at most width columns, each after indent
// spaces. ICU's line-break rules decide where a line may end, rather than
// a hand-written split at spaces.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
    const std::u16string units = lumorra::ToUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_LINE, "", units.data(), static_cast<std::int32_t>(units.size()), &status),
        &ubrk_close);
    const auto trimmed = [](std::u16string_view part) {
        const auto blank = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\t'; };
        while (!part.empty() && blank(part.front()))
            part.remove_prefix(1);
        while (!part.empty() && blank(part.back()))
            part.remove_suffix(1);
        return part;
    };
    std::string out;
    std::u16string line;
    const auto flush = [&] {
        out += std::string(indent, ' ') + lumorra::ToUtf8(trimmed(line)) + '\n';
        line.clear();
    };
    std::int32_t from = 0;
    if (U_SUCCESS(status)) {
        for (std::int32_t at = ubrk_following(breaks.get(), 0); at != UBRK_DONE;
             at = ubrk_next(breaks.get())) {
            const std::u16string_view word = std::u16string_view(units).substr(
                static_cast<std::size_t>(from), static_cast<std::size_t>(at - from));
            from = at;
            if (!line.empty() && indent + line.size() + trimmed(word).size() > width)
                flush();
            line += word;
        }
    }
    if (!line.empty())
        flush();
    return out;
}

// The help: the usage line with the program's own name, whatever path
// started it, and every option with its default, within 80 columns.
std::string helpText() {
    constexpr std::size_t kWidth = 80;
    constexpr std::size_t kColumn = 24;
    std::string out = "Usage: " + std::string(kProgram) + " [options] [FILE]\n";
    out += wrapped(kDescription, 0, kWidth) + '\n';
    out += "Options:\n";
    const auto entry = [&](std::string names, const std::string& text) {
        names = "  " + names;
        const std::string body = wrapped(text, kColumn, kWidth);
        if (names.size() + 2 <= kColumn) {
            names.resize(kColumn, ' ');
            out += names + body.substr(kColumn);
        } else {
            out += names + '\n' + body;
        }
    };
    for (const OptionSpec& option : optionSpecs()) {
        std::string shown = "--" + option.name;
        if (option.letter)
            shown = std::string("-") + option.letter + ", " + shown;
        if (!option.valueName.empty())
            shown += " <" + option.valueName + ">";
        std::string text = option.description;
        if (!option.defaultValue.empty())
            text += " Default: " + option.defaultValue + ".";
        entry(shown, text);
    }
    out += "\nArguments:\n";
    entry("FILE", "Text to read; standard input when absent or -.");
    return out;
}

// What the command line holds, before any of it is checked: each option's
// last value, the options given, and the other arguments.
struct CommandLine {
    std::vector<bool> given;
    std::vector<std::string> values;
    std::vector<std::string> positional;

    bool isSet(std::string_view name) const { return given[index(name)]; }
    // The value given last, or the default.
    std::string value(std::string_view name) const {
        const std::size_t i = index(name);
        return given[i] ? values[i] : optionSpecs()[i].defaultValue;
    }
    static std::size_t index(std::string_view name) {
        const auto& specs = optionSpecs();
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&](const OptionSpec& spec) { return spec.name == name; });
        // A name missing from the table is this file's own mistake.
        if (spec == specs.end())
            throw std::logic_error("no option --" + std::string(name));
        return static_cast<std::size_t>(spec - specs.begin());
    }
};

// The name an argument "--name[=value]" gives.
std::string_view writtenName(std::string_view argument) {
    argument.remove_prefix(2);
    return argument.substr(0, argument.find('='));
}

// A cluster of short options such as "-hv" that holds a '=': a value for a
// switch, refused by naming what stands before the first '='. The last
// letter read decides, reading stops at a known letter followed by '='.
std::optional<std::string> clusterValueError(std::string_view argument) {
    const std::size_t assign = argument.find('=');
    if (assign == std::string_view::npos)
        return std::nullopt;
    const auto known = [](char c) {
        const auto& specs = optionSpecs();
        return c != 0 && std::any_of(specs.begin(), specs.end(),
                                     [c](const OptionSpec& spec) { return spec.letter == c; });
    };
    char last = 0;
    for (std::size_t i = 1; i < argument.size(); ++i) {
        last = argument[i];
        if (known(last) && i + 1 < argument.size() && argument[i + 1] == '=')
            break;
    }
    if (!known(last))
        return std::nullopt;
    return "Unexpected value after '" + std::string(argument.substr(0, assign)) + "'.";
}

// getopt_long reads the words; on top of it, names must be written in
// full (it would take "--meth" for "--method"), every unknown option is
// named, and of the errors about values the last one is told, as the tool
// has always done. Its arguments stay in order ("-" first in the option
// string), so each one it returns is known by where it stands.
CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    const auto& specs = optionSpecs();
    constexpr int kLongBase = 256;
    std::vector<option> longOptions;
    std::string shortOptions = "-:";
    for (std::size_t i = 0; i < specs.size(); ++i) {
        longOptions.push_back({specs[i].name.c_str(),
                               specs[i].valueName.empty() ? no_argument : required_argument,
                               nullptr, kLongBase + static_cast<int>(i)});
        if (specs[i].letter)
            shortOptions += specs[i].letter;
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CommandLine line{std::vector<bool>(specs.size()), std::vector<std::string>(specs.size()), {}};
    std::vector<std::string> unknown;
    std::optional<std::string> valueError;
    int cluster = -1;       // the short-option cluster last looked at
    bool continues = false; // whether the last unknown byte may go on
    optind = 0;             // from the start, in every call
    opterr = 0;
    for (;;) {
        const int at = std::max(optind, 1);
        int index = -1;
        const int code =
            getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), &index);
        if (code == -1)
            break;
        const std::string_view word = at < argc ? std::string_view(words[at]) : "";
        const bool isLong = word.starts_with("--");
        if (code == 1) {
            line.positional.emplace_back(optarg);
            continue;
        }
        if (!isLong && at != cluster) {
            cluster = at;
            continues = false;
            if (auto error = clusterValueError(word))
                valueError = std::move(error);
        }
        if (code >= kLongBase || (isLong && (code == '?' || code == ':'))) {
            const int spec = code >= kLongBase     ? code - kLongBase
                             : optopt >= kLongBase ? optopt - kLongBase
                                                   : -1;
            const std::string_view name = writtenName(word);
            if (spec < 0 || name != specs[static_cast<std::size_t>(spec)].name) {
                unknown.emplace_back(name);
                // A value it took from the next word is a word of its own.
                if (optind == at + 2)
                    optind = at + 1;
                continue;
            }
            const auto s = static_cast<std::size_t>(spec);
            line.given[s] = true;
            if (code == '?')
                valueError =
                    "Unexpected value after '" + std::string(word.substr(0, word.find('='))) + "'.";
            else if (code == ':')
                valueError = "Missing value after '" + std::string(word) + "'.";
            else if (optarg)
                line.values[s] = optarg;
            continue;
        }
        if (code == '?') {
            // An unknown letter; the bytes of one UTF-8 character name one.
            const auto byte = static_cast<unsigned char>(optopt);
            if (continues && (byte & 0xC0) == 0x80)
                unknown.back() += static_cast<char>(byte);
            else
                unknown.emplace_back(1, static_cast<char>(byte));
            continues = byte >= 0xC0 || (continues && (byte & 0xC0) == 0x80);
            continue;
        }
        continues = false;
        for (std::size_t s = 0; s < specs.size(); ++s) {
            if (specs[s].letter == code)
                line.given[s] = true;
        }
    }
    for (int i = optind; i < argc; ++i)
        line.positional.push_back(words[static_cast<std::size_t>(i)]);

    std::string error;
    if (valueError)
        error = *valueError;
    else if (unknown.size() == 1)
        error = "Unknown option '" + unknown.front() + "'.";
    else if (unknown.size() > 1)
        error = "Unknown options: " + joined(unknown, [](const std::string& s) { return s; }) + ".";
    if (!error.empty()) {
        error.pop_back();
        failUsage(error + "; try --help");
    }
    return line;
}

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
    const Mode& mode = *settings.mode;
    refuseUnless(line, "blend", mixes, mode);
    refuseUnless(line, "stops", mixes, mode);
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

const std::vector<OptionSpec>& optionSpecs() {
    static const std::vector<OptionSpec> specs = makeOptionSpecs();
    return specs;
}

std::vector<std::string> valueWords(Values values) {
    std::vector<std::string> words;
    switch (values) {
    case Values::kMethod:
        for (std::u16string_view name : lumorra::kMethodNames)
            words.push_back(lumorra::ToUtf8(name));
        break;
    case Values::kFormat:
        for (const lumorra::FormatEntry& entry : lumorra::Formats())
            words.emplace_back(entry.name);
        break;
    case Values::kBlend:
        for (const lumorra::BlendName& entry : lumorra::kBlendNames)
            words.emplace_back(entry.name);
        break;
    case Values::kPreset:
        for (const lumorra::Preset& preset : lumorra::Presets())
            words.emplace_back(preset.name);
        break;
    case Values::kSource:
        words = valueWords(Values::kFormat);
        words.insert(words.begin(), "auto");
        break;
    case Values::kWhen:
        words.assign(std::begin(kColorWhens), std::end(kColorWhens));
        break;
    case Values::kColour:
        for (std::string_view name : lumorra::NamedColorNames())
            words.emplace_back(name);
        break;
    case Values::kNone:
    case Values::kPercent:
    case Values::kStops:
        break;
    }
    return words;
}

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
    // The switches count or write text, which a sample does not.
    for (const lumorra::SwitchEntry& entry : lumorra::Switches()) {
        refuseUnless(line, entry.name, generates, mode);
        entry.flag(settings.fade) = line.isSet(entry.name);
    }
    refuseUnless(line, "stats", generates, mode);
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
