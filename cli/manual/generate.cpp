// SPDX-License-Identifier: MIT
// Writes the tool's manual page from its template: the options a section
// at a time in the option table's order, each under its own name and
// value, followed by its text from the template, and the presets with
// their colours. An option without text, or text for no option, stops the
// build, so the manual lists exactly the options the tool takes.
//
//   lumorra_manual TEMPLATE OUTPUT
//
// In the template, a line ".\" @option NAME..." starts the text of the
// options named (written together, one under the other), ".\" @presets"
// stands for the list of presets, ".\" @profiles" for the profiles, and ".\" @end" ends the
// options. "@FIT_DELTA_E@" in a line stands for the bound that
// --max-length keeps colours within.
#include "fit.h"
#include "formats/profiles.h"
#include "help.h"
#include "options.h"
#include "presets.h"
#include "webcolor.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kOption = ".\\\" @option ";
constexpr std::string_view kPresets = ".\\\" @presets";
constexpr std::string_view kProfiles = ".\\\" @profiles";
constexpr std::string_view kEnd = ".\\\" @end";

// roff's minus for every hyphen, so that the names can be copied and
// searched for.
std::string roffName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string synopsis(const cli::OptionSpec& option) {
    const std::string name = "\\-\\-" + roffName(option.name);
    if (option.letter)
        return std::string(".BR \\-") + option.letter + " \", \" " + name + '\n';
    if (!option.valueName.empty())
        return ".BI " + name + " \" " + option.valueName + "\"\n";
    return ".B " + name + '\n';
}

std::string presetList() {
    std::string out = ".RS\n";
    for (const lumorra::Preset& preset : lumorra::Presets()) {
        out +=
            ".TP\n.B " + std::string(preset.name) + '\n' + std::string(preset.caption) + ":\n.B \"";
        std::string colours;
        for (const lumorra::ColorStop& stop : lumorra::PresetStops(preset))
            colours += (colours.empty() ? "" : " ") + cli::formatColor(stop.color);
        out += colours + "\"\n";
    }
    return out + ".RE\n";
}

// The bundled profiles, each with what it is for.
std::string profileList() {
    std::string out = ".RS\n";
    for (const lumorra::Profile& profile : lumorra::Profiles())
        out += ".TP\n.B " + roffName(profile.name) + '\n' + profile.help + "\n";
    return out + ".RE\n";
}

// The line with the bound of --max-length written in.
std::string withFitBound(std::string line) {
    constexpr std::string_view kToken = "@FIT_DELTA_E@";
    char bound[16];
    std::snprintf(bound, sizeof bound, "%.2f", lumorra::kFitDeltaE);
    for (std::size_t at = line.find(kToken); at != std::string::npos; at = line.find(kToken))
        line.replace(at, kToken.size(), bound);
    return line;
}

struct Block {
    std::vector<std::string> names;
    std::string text;
};

int fail(const std::string& message) {
    std::cerr << "lumorra_manual: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return fail("usage: lumorra_manual TEMPLATE OUTPUT");
    std::ifstream in(argv[1]);
    if (!in)
        return fail(std::string("cannot read ") + argv[1]);
    std::string head;
    std::string tail;
    std::vector<Block> blocks;
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kOption)) {
            Block block;
            std::istringstream names(line.substr(kOption.size()));
            for (std::string name; names >> name;)
                block.names.push_back(name);
            blocks.push_back(block);
        } else if (line == kEnd) {
            ended = true;
        } else if (ended) {
            tail += line + '\n';
        } else if (blocks.empty()) {
            head += line + '\n';
        } else if (line == kPresets) {
            blocks.back().text += presetList();
        } else if (line == kProfiles) {
            blocks.back().text += profileList();
        } else {
            blocks.back().text += withFitBound(line) + '\n';
        }
    }
    if (!ended)
        return fail("no .\\\" @end in the template");

    std::map<std::string, const Block*> blockOf;
    for (const Block& block : blocks) {
        for (const std::string& name : block.names)
            blockOf[name] = &block;
    }
    for (const auto& [name, block] : blockOf) {
        if (std::none_of(cli::optionSpecs().begin(), cli::optionSpecs().end(),
                         [&](const cli::OptionSpec& spec) { return spec.name == name; }))
            return fail("text for --" + name + ", which the tool does not take");
    }
    std::set<const Block*> written;
    std::string body;
    for (const lumorra::Section section : cli::kSections) {
        body += ".SS \"" + std::string(cli::sectionHeading(section)) + "\"\n";
        for (const cli::OptionSpec& option : cli::optionSpecs()) {
            if (option.section != section)
                continue;
            const auto found = blockOf.find(option.name);
            if (found == blockOf.end())
                return fail("no text for --" + option.name + " in the template");
            const Block* block = found->second;
            if (written.contains(block))
                continue;
            written.insert(block);
            body += ".TP\n";
            for (std::size_t i = 0; i < block->names.size(); ++i) {
                if (i)
                    body += ".TQ\n";
                body += synopsis(*std::find_if(
                    cli::optionSpecs().begin(), cli::optionSpecs().end(),
                    [&](const cli::OptionSpec& spec) { return spec.name == block->names[i]; }));
            }
            body += block->text;
        }
    }
    std::ofstream out(argv[2]);
    out << head << body << tail;
    out.close();
    if (!out)
        return fail(std::string("cannot write ") + argv[2]);
    return 0;
}
