// SPDX-License-Identifier: MIT
// The command line: options, their checks and the settings they yield.
// The options are one table (optiontable.cpp), made in part from the
// engine's rows of choices and the tool's modes; the words are read by
// commandline.cpp and the help is written by help.cpp.
#pragma once

#include "choices.h"
#include "fadesettings.h"
#include "formats/template.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cli {

struct Mode;

// Whether --preview writes terminal colour. kClassic, without --color, is
// 24-bit colour as before unless NO_COLOR is set.
enum class ColorChoice { kClassic, kAuto, kAlways, kNever };

struct Settings {
    // For --help and --version: the text to print instead of a run.
    std::string reply;
    // Said on standard error before the run: what the options allow but
    // the user may not expect.
    std::vector<std::string> notes;
    const Mode* mode = nullptr;
    // The fade as the options describe it, format and write options with it.
    lumorra::FadeSettings fade;
    std::string inputPath; // empty: standard input
    bool stats = false;
    // --from: coloured text read back, in a format or (nothing) in the one
    // recognised; --refade fades its text anew.
    bool readsColored = false;
    std::optional<lumorra::Format> from;
    bool refade = false;
    // --template or --profile: the template written (fade.write.custom
    // points into it), and the one --from names.
    std::shared_ptr<const lumorra::FormatTemplate> writeTemplate;
    std::shared_ptr<const lumorra::FormatTemplate> readTemplate;
    ColorChoice color = ColorChoice::kClassic;
    // Animation frames (the count is fade.animation.frames): each ends in a
    // NUL with -z, else a newline, or all go out as one YAML animation
    // list; --play shows them in the terminal, interval apart.
    bool nulAfterFrames = false;
    bool framesAsYaml = false;
    bool play = false;
    int interval = 100;
    // --max-length: the output fitted into this many code points.
    std::optional<std::size_t> maxLength;
};

// The frames --play shows when --frames is not given.
inline constexpr std::size_t kPlayFrames = 30;

// What an option's value may be.
enum class Values {
    kNone,
    kMethod,
    kColour,
    kPercent,
    kFormat,
    kBlend,
    kStops,
    kWhen,
    kPreset,
    kSource,
    kLines,
    kNumber,
    kMotion,
    kFramesAs,
    kProfile,
    kText,
    kPalette
};

// The options the tool's own code refers to, in the table's order. The
// switches and the modes follow them, each told by its row.
enum class Option {
    kHelp,
    kVersion,
    kMethod,
    kStart,
    kEnd,
    kPercent,
    kFormat,
    kStats,
    kBlend,
    kStops,
    kPreset,
    kListPresets,
    kFrom,
    kRefade,
    kColor,
    kLines,
    kTemplate,
    kProfile,
    kKeep,
    kKeepPlaceholders,
    kListProfiles,
    kFrames,
    kMotion,
    kNull,
    kFramesAs,
    kInterval,
    kPlay,
    kColors,
    kMaxLength,
    kSwitch,
    kMode
};

// An option's help: fixed text, or text made from the lists it names, made
// only when the help, the manual or the completions ask for it, not in every
// run that parses options.
class HelpText {
public:
    HelpText(std::string_view text) : fixed_(text) {}
    HelpText(const char* text) : fixed_(text) {}
    template <typename Make>
    requires std::is_convertible_v<Make, std::string (*)()> HelpText(Make make) : make_(make) {}
    std::string operator()() const { return make_ ? make_() : std::string(fixed_); }

private:
    std::string_view fixed_;
    std::string (*make_)() = nullptr;
};

struct OptionSpec {
    Option id;
    std::string name;      // the long name, without the dashes
    char letter = 0;       // the short name, or 0
    std::string valueName; // empty for a switch
    HelpText description;
    std::string defaultValue; // empty for none
    Values values = Values::kNone;
    // Where the help and the manual list it.
    lumorra::Section section = lumorra::Section::kOther;
    // Where it may stand: the modes that take it (null for every mode);
    // whether it makes colours, which --from without --refade takes from
    // the text instead; the options it cannot stand beside, and why.
    bool Mode::*takenBy = nullptr;
    bool makesColours = false;
    std::vector<Option> excludes = {};
    const char* excludesWhy = "";
    // Options of which one must be given with it; none for no such need.
    std::vector<Option> needs = {};
    // The row it is made from: a switch's or a mode's.
    const lumorra::SwitchEntry* switchRow = nullptr;
    const Mode* mode = nullptr;
};

// Every option: first those Option names, in its order, then a switch for
// each of the engine's switches and one for each mode that has one.
const std::vector<OptionSpec>& optionSpecs();

const OptionSpec& specOf(Option id);

// The words a value may be, for shell completion; empty for free text.
std::vector<std::string> valueWords(Values values);

// Each kind of value an option takes, with the name the completion scripts
// give its list ("methods") and the words it may be; a kind without words
// takes free text.
struct ValueKind {
    Values values;
    const char* name;
    std::vector<std::string> (*words)() = nullptr;
};
std::span<const ValueKind> valueKinds();

// Those words as the help and the errors list them: "a, b, c".
std::string choiceList(Values values);

// A whole number from 1 to 99 written with digits only; nothing otherwise.
std::optional<int> parsePercent(std::string_view text);

// One of the four method names, spelt exactly; nothing otherwise.
std::optional<std::u16string> parseMethod(std::string_view text);

// One of the format names, spelt exactly; nothing otherwise.
std::optional<lumorra::Format> parseFormat(std::string_view text);

// Reads the arguments, the program's name first; for --help and --version
// only the reply is set. Throws a usage Failure for anything it cannot
// accept.
Settings parseArguments(const std::vector<std::string>& arguments);

} // namespace cli
