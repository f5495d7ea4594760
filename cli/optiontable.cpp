// SPDX-License-Identifier: MIT
// The tool's options: its own, then one for each of the engine's switches
// and each mode. The help, the manual, the completions and the parsing all
// read this table.
#include "options.h"

#include "color/named.h"
#include "formats/registry.h"
#include "modes.h"
#include "presets.h"
#include "text/utf.h"

#include <stdexcept>

namespace cli {
namespace {

constexpr const char* kColorWhens[] = {"auto", "always", "never"};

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
         "Read coloured text in this format instead, or auto to recognise it (the format whose "
         "reader finds the most colour tags; the first listed on a tie), and write it in "
         "--format with every character's colour and styles kept.",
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

std::vector<std::string> valueWords(Values values) {
    std::vector<std::string> words;
    switch (values) {
    case Values::kMethod:
        for (const lumorra::MethodEntry& entry : lumorra::Methods())
            words.push_back(lumorra::ToUtf8(entry.caption));
        break;
    case Values::kFormat:
        for (const lumorra::FormatEntry& entry : lumorra::Formats())
            words.emplace_back(entry.name);
        break;
    case Values::kBlend:
        for (const lumorra::BlendName& entry : lumorra::kBlendNames)
            words.emplace_back(entry.name);
        break;
    case Values::kLines:
        for (const lumorra::LineModeName& entry : lumorra::kLineModeNames)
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
