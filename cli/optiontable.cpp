// SPDX-License-Identifier: MIT
#include "optiontable.h"

#include "color/named.h"
#include "formats/registry.h"
#include "modes.h"
#include "presets.h"
#include "text/utf.h"

namespace cli {
namespace {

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
        {"plain-spaces", 0, "",
         "Write white-space characters bare, without a tag or colour of their own; the other "
         "characters keep their colours.",
         "", Values::kNone},
        {"merge", 0, "", "Let neighbouring characters of the same colour share one tag.", "",
         Values::kNone},
        {"bold", 0, "",
         "Make the whole fade bold, written once around it as the format's "
         "reader needs it.",
         "", Values::kNone},
        {"italic", 0, "", "Make the whole fade italic, as --bold does.", "", Values::kNone},
        {"underline", 0, "", "Underline the whole fade, as --bold does.", "", Values::kNone},
        {"strikethrough", 0, "", "Strike the whole fade through, as --bold does.", "",
         Values::kNone},
        {"stats", 0, "",
         "After the output, print to standard error the characters in, the characters out "
         "(code points) and the tags written.",
         "", Values::kNone},
        {"blend", 0, "space",
         "How Original Fade, Middle Fade and the samples mix two colours: " + blendList() +
             ". channels mixes the sRGB channels (the classic fade); linear mixes in linear "
             "light, oklab in OKLab, oklch in OKLCh along the shorter hue arc.",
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
        {"graphemes", 0, "",
         "Count user-perceived characters (grapheme clusters): an emoji sequence, a flag or a "
         "letter with its marks takes one tag.",
         "", Values::kNone},
        {"from", 0, "format",
         "Read coloured text in this format instead, or auto to recognise it (the format whose "
         "reader finds the most colour tags; the first listed on a tie), and write it in "
         "--format with every character's colour and styles kept.",
         "", Values::kSource},
        {"refade", 0, "",
         "With --from, keep only the text and fade it anew with the method and colours.", "",
         Values::kNone},
    };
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

} // namespace

std::string methodList() {
    return joined(lumorra::kMethodNames,
                  [](std::u16string_view name) { return lumorra::ToUtf8(name); });
}

std::string formatList() {
    return joined(lumorra::Formats(),
                  [](const lumorra::FormatEntry& entry) { return std::string(entry.name); });
}

std::string presetList() {
    return joined(lumorra::Presets(),
                  [](const lumorra::Preset& preset) { return std::string(preset.name); });
}

std::string blendList() {
    return joined(lumorra::kBlendNames,
                  [](const lumorra::BlendName& entry) { return std::string(entry.name); });
}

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

} // namespace cli
