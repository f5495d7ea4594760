// SPDX-License-Identifier: MIT
#include "help.h"

#include "formats/profiles.h"

#include "options.h"
#include "platform.h"
#include "presets.h"
#include "text/utf.h"
#include "webcolor.h"

#include <algorithm>
#include <memory>

namespace cli {
namespace {

constexpr std::string_view kProgram = "lumorra-cli";

const char* const kDescription =
    "Turns text into markup whose colour fades along it: by default web markup with one FONT "
    "tag per character, or another --format. Reads UTF-8 from FILE, or from standard input "
    "without one or for -, and writes UTF-8 to standard output.";

// Text broken into lines of at most width columns, each after indent
// spaces. Unicode's line-break rules (ICU's) decide where a line may end, rather than
// a hand-written split at spaces.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
    const std::u16string units = lumorra::ToUtf16(text);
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
    std::size_t from = 0;
    for (const std::size_t at : lumorra::CurrentPlatform().lines->Breaks(units)) {
        // The rules allow a break after a hyphen, which would cut an
        // option's name after its dashes ("--" / "interval").
        if (at < units.size() && units[at - 1] == u'-')
            continue;
        const std::u16string_view word = std::u16string_view(units).substr(from, at - from);
        from = at;
        if (!line.empty() && indent + line.size() + trimmed(word).size() > width)
            flush();
        line += word;
    }
    if (!line.empty())
        flush();
    return out;
}

} // namespace

std::string_view sectionHeading(lumorra::Section section) {
    switch (section) {
    case lumorra::Section::kFade:
        return "Fade options";
    case lumorra::Section::kColours:
        return "Colour options";
    case lumorra::Section::kOutput:
        return "Output options";
    case lumorra::Section::kStyles:
        return "Style options";
    case lumorra::Section::kAnimation:
        return "Animation frames";
    case lumorra::Section::kReading:
        return "Reading coloured text back";
    case lumorra::Section::kOther:
        break;
    }
    return "Other options";
}

std::string optionSynopsis(const OptionSpec& option) {
    std::string shown = "--" + option.name;
    if (option.letter)
        shown = std::string("-") + option.letter + ", " + shown;
    if (!option.valueName.empty())
        shown += " <" + option.valueName + ">";
    return shown;
}

// The usage line with the program's own name, whatever path started it,
// then the options a section at a time, each with its default, within 80
// columns.
std::string helpText() {
    constexpr std::size_t kWidth = 80;
    constexpr std::size_t kColumn = 24;
    std::string out = "Usage: " + std::string(kProgram) + " [options] [FILE]\n";
    out += wrapped(kDescription, 0, kWidth);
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
    for (const lumorra::Section section : kSections) {
        out += '\n' + std::string(sectionHeading(section)) + ":\n";
        for (const OptionSpec& option : optionSpecs()) {
            if (option.section != section)
                continue;
            std::string text = option.description();
            if (!option.defaultValue.empty())
                text += " Default: " + option.defaultValue + ".";
            entry(optionSynopsis(option), text);
        }
    }
    out += "\nArguments:\n";
    entry("FILE", "Text to read; standard input when absent or -.");
    return out;
}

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

std::string profileExample(const lumorra::Profile& profile) {
    lumorra::CharacterColors colors;
    colors.codes = {0xFF5555, 0x5555FF};
    lumorra::WriteOptions options;
    options.custom = &profile.format;
    std::u16string example;
    lumorra::WriteFormat(u"Hi", colors, lumorra::Format::kTemplate, options, example);
    std::string shown;
    for (const char byte : lumorra::ToUtf8(example)) {
        if (static_cast<unsigned char>(byte) < 0x20) {
            static constexpr char kDigits[] = "0123456789abcdef";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xF];
        } else {
            shown += byte;
        }
    }
    return shown;
}

std::string profileListing() {
    std::size_t width = 0;
    for (const lumorra::Profile& profile : lumorra::Profiles())
        width = std::max(width, profile.name.size());
    std::string out;
    for (const lumorra::Profile& profile : lumorra::Profiles()) {
        std::string line(profile.name);
        line.resize(width + 2, ' ');
        out += line + profileExample(profile) + "  " + profile.help + "\n";
    }
    return out;
}

} // namespace cli
