// SPDX-License-Identifier: MIT
// The tool's options: its own, then one for each of the engine's switches
// and each mode. The help, the manual, the completions and the parsing all
// read this table.
#include "options.h"

#include "color/named.h"
#include "fit.h"
#include "formats/profiles.h"
#include "formats/registry.h"
#include "modes.h"
#include "presets.h"
#include "text/utf.h"

#include <cstdio>
#include <stdexcept>

namespace cli {
namespace {

constexpr const char* kColorWhens[] = {"auto", "always", "never"};
constexpr const char* kFrameForms[] = {"yaml"};

// "NAME JOIN HELP; ...", one clause for each row of a list: "font is one
// FONT tag per character; span is ...", "channels mixes ...; linear ...".
template <typename Rows> std::string rowHelp(const Rows& rows, std::string_view join) {
    std::string out;
    for (const auto& row : rows) {
        if (!out.empty())
            out += "; ";
        out.append(row.name).append(join).append(row.help);
    }
    return out;
}

std::vector<OptionSpec> makeOptionSpecs() {
    using lumorra::Section;
    std::vector<OptionSpec> specs = {
        {Option::kHelp, "help", 'h', "", "Print this help and exit.", "", Values::kNone},
        {Option::kVersion, "version", 'v', "", "Print the version and exit.", "", Values::kNone},
        {Option::kMethod, "method", 0, "name",
         [] { return "Fade method: " + choiceList(Values::kMethod) + "."; },
         lumorra::ToUtf8(lumorra::kOriginalFade), Values::kMethod, Section::kFade, nullptr, true},
        {Option::kStart, "start", 0, "colour",
         "Start colour as #RRGGBB, RRGGBB, #RGB or a CSS colour name.", "#0000FF", Values::kColour,
         Section::kColours, nullptr, true},
        {Option::kEnd, "end", 0, "colour",
         "End colour as #RRGGBB, RRGGBB, #RGB or a CSS colour name.", "#FFFF00", Values::kColour,
         Section::kColours, nullptr, true},
        {Option::kPercent, "percent", 0, "p",
         "Turning point of the Middle Fade, a whole number from 1 to 99.", "50", Values::kPercent,
         Section::kFade, nullptr, true},
        {Option::kFormat, "format", 0, "name",
         [] {
             return "Output format: " + choiceList(Values::kFormat) + ". " +
                    rowHelp(lumorra::Formats(), " is ") + ".";
         },
         "font", Values::kFormat, Section::kOutput, &Mode::takesFormat},
        {Option::kStats, "stats", 0, "",
         "After the output, print to standard error the characters in, the characters out "
         "(code points) and the tags written.",
         "", Values::kNone, Section::kOutput, &Mode::generates},
        {Option::kBlend, "blend", 0, "space",
         [] {
             return "How Original Fade, Middle Fade and the samples mix two colours: " +
                    choiceList(Values::kBlend) + ". " + rowHelp(lumorra::kBlendNames, " ") + ".";
         },
         "channels", Values::kBlend, Section::kFade, &Mode::mixes, true},
        {Option::kStops, "stops", 0, "list",
         "Colour stops of the Original Fade in place of --start and --end, e.g. "
         "'#FF0000,#00FF00@30,#0000FF'; positions in percent, missing ones placed as in CSS "
         "gradients.",
         "", Values::kStops, Section::kColours, &Mode::mixes, true},
        {Option::kPreset,
         "preset",
         0,
         "name",
         [] {
             return "A ready-made Original Fade in place of --start, --end and --stops: " +
                    choiceList(Values::kPreset) + "; --list-presets shows their colours.";
         },
         "",
         Values::kPreset,
         Section::kColours,
         &Mode::mixes,
         true,
         {Option::kStart, Option::kEnd, Option::kStops},
         "a preset sets its own colours"},
        {Option::kListPresets, "list-presets", 0, "",
         "Print the presets with their colours, one a line, and exit.", "", Values::kNone,
         Section::kColours},
        {Option::kFrom, "from", 0, "format",
         "Read coloured text in this format or profile instead, template:TEXT for a template, "
         "a profile FILE, or auto to recognise it (the format or profile whose reader explains "
         "the most of the text; the first listed on a tie, said on standard error when the "
         "readings differ), and write it in --format with every character's colour and styles "
         "kept.",
         "", Values::kSource, Section::kReading, &Mode::generates},
        {Option::kRefade, "refade", 0, "",
         "With --from, keep only the text and fade it anew with the method and colours.", "",
         Values::kNone, Section::kReading},
        {Option::kColor, "color", 0, "when",
         "When --preview writes colour: auto (only to a terminal, and not when NO_COLOR is set), "
         "always or never; 256 colours unless COLORTERM says truecolor or 24bit. Without it, "
         "24-bit colour unless NO_COLOR is set.",
         "", Values::kWhen, Section::kReading, &Mode::writesColour},
        {Option::kLines, "lines", 0, "mode",
         [] {
             return "How a text of several lines takes the fade: " + choiceList(Values::kLines) +
                    ". " + rowHelp(lumorra::kLineModeNames, " ") +
                    ". Every method works in every mode.";
         },
         "along", Values::kLines, Section::kFade, &Mode::generates, true},
        {Option::kTemplate,
         "template",
         0,
         "text",
         "Write the codes this template spells in place of --format, at every change of colour "
         "(every run with --merge): {char} the character, {HEX} or {hex} its colour's six hex "
         "digits, {r} {g} {b} the channels in decimal, {digits:P} each of the six digits after "
         "the text P, {mirc} the nearest mIRC colour's two digits, {{ and }} braces; what "
         "follows {char} closes it. E.g. '<#{HEX}>{char}' or '&x{digits:&}{char}'.",
         "",
         Values::kText,
         Section::kOutput,
         &Mode::takesFormat,
         false,
         {Option::kFormat},
         "a template is a format of its own"},
        {Option::kProfile,
         "profile",
         0,
         "name|file",
         [] {
             return "Write a named template in place of --format: " + choiceList(Values::kProfile) +
                    " (--list-profiles shows them), or a FILE of KEY = VALUE lines as "
                    "lumorra-cli(1) describes.";
         },
         "",
         Values::kProfile,
         Section::kOutput,
         &Mode::takesFormat,
         false,
         {Option::kFormat, Option::kTemplate},
         "a profile is a format of its own"},
        {Option::kKeep, "keep", 0, "regex",
         "Keep the text that this ICU regular expression matches (repeatable; the first match "
         "wins): written as it is, uncoloured and never split, taking no place in the fade, "
         "which runs over the rest. Where the format would read it as markup it is escaped "
         "(font, span, minimessage, json, profiles with escapes); bbcode and the game's codes "
         "have no escape and write it as it is.",
         "", Values::kText, Section::kOutput, &Mode::generates, true},
        {Option::kKeepPlaceholders, "keep-placeholders", 0, "",
         "Keep placeholders as --keep does: %name%, %%name%% and {name}.", "", Values::kNone,
         Section::kOutput, &Mode::generates, true},
        {Option::kListProfiles, "list-profiles", 0, "",
         "Print the profiles, each with what it writes for a short text, one a line, and exit.", "",
         Values::kNone, Section::kOutput},
        {.id = Option::kFrames,
         .name = "frames",
         .valueName = "n",
         .description =
             "Write N frames of an animation, N from 1 to 1000: each a complete output in the "
             "--format, followed by a newline (a NUL with -z). Frame N+1 would be frame 1 again: "
             "the colours run from the start (or first stop) to the end and back, a Middle Fade "
             "being a loop already. Random Colors draws anew for every frame.",
         .values = Values::kNumber,
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .makesColours = true},
        {.id = Option::kMotion,
         .name = "motion",
         .valueName = "name",
         .description =
             [] {
                 return "How the colours move from frame to frame: " + choiceList(Values::kMotion) +
                        ". " + rowHelp(lumorra::kMotionNames, " ") + ".";
             },
         .defaultValue = "scroll",
         .values = Values::kMotion,
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .makesColours = true,
         .needs = {Option::kFrames, Option::kPlay}},
        {.id = Option::kNull,
         .name = "null",
         .letter = 'z',
         .description = "End every frame with a NUL byte instead of a newline, for texts of "
                        "several lines.",
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .needs = {Option::kFrames}},
        {.id = Option::kFramesAs,
         .name = "frames-as",
         .valueName = "form",
         .description = "Write the frames as one animation list instead: yaml gives the "
                        "animation's name, its change-interval in milliseconds (--interval) and "
                        "its texts, as tab-list and scoreboard plugins read animations.",
         .values = Values::kFramesAs,
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .excludes = {Option::kNull},
         .excludesWhy = "a YAML list holds its frames apart itself",
         .needs = {Option::kFrames}},
        {.id = Option::kInterval,
         .name = "interval",
         .valueName = "ms",
         .description = "Milliseconds from one frame to the next, 1 to 3600000, for --frames-as "
                        "and --play.",
         .defaultValue = "100",
         .values = Values::kNumber,
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .needs = {Option::kFramesAs, Option::kPlay}},
        {.id = Option::kPlay,
         .name = "play",
         .description =
             "Play the frames in the terminal in ANSI colour until Ctrl+C, which "
             "restores the cursor and the colours, one every --interval; 30 frames "
             "unless --frames says. Not on a terminal it writes the frames instead, and with "
             "NO_COLOR set the text once without colour.",
         .section = Section::kAnimation,
         .takenBy = &Mode::generates,
         .makesColours = true,
         .excludes = {Option::kFormat, Option::kStats, Option::kFrom, Option::kNull,
                      Option::kFramesAs, Option::kTemplate, Option::kProfile},
         .excludesWhy = "--play writes ANSI frames to the terminal itself"},
        {.id = Option::kColors,
         .name = "colors",
         .valueName = "n",
         .description =
             [] {
                 return "The colours of the ANSI that --format ansi, --play or --preview writes, "
                        "each character's own or the colour of xterm's default palette nearest "
                        "in OKLab to it: " +
                        rowHelp(lumorra::kPaletteNames, " is ") +
                        ". Neighbours of one palette colour share one code, as ansi writes a "
                        "code only where the colour changes. Refused with any other --format.";
             },
         .defaultValue = std::string(lumorra::kPaletteNames[0].name),
         .values = Values::kPalette,
         .section = Section::kOutput,
         .takenBy = &Mode::takesFormat},
        {.id = Option::kMaxLength,
         .name = "max-length",
         .valueName = "n",
         .description =
             [] {
                 char bound[16];
                 std::snprintf(bound, sizeof bound, "%.2f", lumorra::kFitDeltaE);
                 std::string gradients;
                 for (const lumorra::FormatEntry& entry : lumorra::Formats()) {
                     if (entry.gradient != nullptr)
                         gradients.append(gradients.empty() ? "" : ", ").append(entry.name);
                 }
                 for (const lumorra::Profile& profile : lumorra::Profiles()) {
                     if (profile.format.HasGradient())
                         gradients.append(gradients.empty() ? "" : ", ")
                             .append("--profile ")
                             .append(profile.name);
                 }
                 return std::string(
                            "Fit the output into N characters (code points, as chats and "
                            "forums count them), 1 to 999999999: the first of these that fits, "
                            "each as the format's reader shows it: as written; with "
                            "--merge and --plain-spaces; merging neighbouring "
                            "colours that differ by less than a bound, raised only as far as "
                            "needed; one colour every k characters; a gradient tag over each "
                            "run where the format has one (") +
                        gradients +
                        "). No visible character's colour (white space and kept text aside) moves "
                        "more than OKLab \u0394E " +
                        bound +
                        " from the output as written. Says on standard error what it chose; "
                        "when nothing fits, writes nothing, says the shortest length "
                        "reachable and exits 1.";
             },
         .values = Values::kNumber,
         .section = Section::kOutput,
         .takenBy = &Mode::generates,
         .excludes = {Option::kFrames, Option::kPlay},
         .excludesWhy = "an animation's frames are not fitted"},
    };
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // The parsing finds these by their place.
        if (specs[i].id != static_cast<Option>(i))
            throw std::logic_error("option --" + specs[i].name + " out of place");
    }
    for (const lumorra::SwitchEntry& entry : lumorra::Switches())
        // Switches count or write text, which a sample does not.
        specs.push_back({.id = Option::kSwitch,
                         .name = std::string(entry.name),
                         .description = entry.help,
                         .section = entry.section,
                         .takenBy = &Mode::generates,
                         .switchRow = &entry});
    for (const Mode& mode : modes()) {
        if (mode.option)
            specs.push_back({.id = Option::kMode,
                             .name = mode.option,
                             .description = mode.description,
                             .section = mode.section,
                             .mode = &mode});
    }
    return specs;
}

} // namespace

const std::vector<OptionSpec>& optionSpecs() {
    static const std::vector<OptionSpec> specs = makeOptionSpecs();
    return specs;
}

const OptionSpec& specOf(Option id) {
    return optionSpecs()[static_cast<std::size_t>(id)];
}

namespace {

// The names of a list's rows, in its order.
template <typename Rows> std::vector<std::string> rowNames(const Rows& rows) {
    std::vector<std::string> words;
    for (const auto& row : rows)
        words.emplace_back(row.name);
    return words;
}

std::vector<std::string> methodWords() {
    std::vector<std::string> words;
    for (const lumorra::MethodEntry& entry : lumorra::Methods())
        words.push_back(lumorra::ToUtf8(entry.caption));
    return words;
}

std::vector<std::string> sourceWords() {
    std::vector<std::string> words = rowNames(lumorra::Formats());
    words.insert(words.begin(), "auto");
    for (std::string& name : rowNames(lumorra::Profiles()))
        words.push_back(std::move(name));
    return words;
}

} // namespace

std::span<const ValueKind> valueKinds() {
    static const ValueKind kinds[] = {
        {Values::kMethod, "methods", methodWords},
        {Values::kColour, "colours",
         [] {
             const auto names = lumorra::NamedColorNames();
             return std::vector<std::string>(names.begin(), names.end());
         }},
        {Values::kPercent, "percent"},
        {Values::kFormat, "formats", [] { return rowNames(lumorra::Formats()); }},
        {Values::kBlend, "blends", [] { return rowNames(lumorra::kBlendNames); }},
        {Values::kStops, "stops"},
        {Values::kWhen, "whens",
         [] { return std::vector<std::string>(std::begin(kColorWhens), std::end(kColorWhens)); }},
        {Values::kPreset, "presets", [] { return rowNames(lumorra::Presets()); }},
        {Values::kSource, "sources", sourceWords},
        {Values::kLines, "lines", [] { return rowNames(lumorra::kLineModeNames); }},
        {Values::kNumber, "number"},
        {Values::kMotion, "motions", [] { return rowNames(lumorra::kMotionNames); }},
        {Values::kFramesAs, "forms",
         [] { return std::vector<std::string>(std::begin(kFrameForms), std::end(kFrameForms)); }},
        {Values::kProfile, "profiles", [] { return rowNames(lumorra::Profiles()); }},
        {Values::kText, "text"},
        {Values::kPalette, "palettes", [] { return rowNames(lumorra::kPaletteNames); }},
    };
    return kinds;
}

std::vector<std::string> valueWords(Values values) {
    for (const ValueKind& kind : valueKinds()) {
        if (kind.values == values && kind.words)
            return kind.words();
    }
    return {};
}

std::string choiceList(Values values) {
    std::string out;
    for (const std::string& word : valueWords(values)) {
        if (!out.empty())
            out += ", ";
        out += word;
    }
    return out;
}

} // namespace cli
