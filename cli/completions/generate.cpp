// SPDX-License-Identifier: MIT
// Writes a shell's completion script from its template, with the lists
// filled in from the tool's own tables: its options, and the methods,
// formats, blends, colour names and presets of the engine. A new option or format
// reaches bash, zsh and fish with the next build.
//
//   lumorra_completions TEMPLATE OUTPUT
//
// Each @NAME@ in the template becomes a list of words in single quotes,
// which bash, zsh and fish all read as they stand.
#include "options.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string quoted(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        std::string clean;
        // No quote may end the word early, nor a bracket end zsh's
        // description.
        for (const char c : word) {
            if (c != '\'' && c != '[' && c != ']' && c != '\\')
                clean += c;
        }
        out += (out.empty() ? "'" : " '") + clean + "'";
    }
    return out;
}

// The description's first clause, for a shell's one-line note.
std::string summary(const std::string& description) {
    std::size_t end = description.size();
    for (const char* stop : {". ", ": ", "; ", ", e.g."})
        end = std::min(end, description.find(stop));
    std::string text = description.substr(0, end);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

const char* kindName(cli::Values values) {
    switch (values) {
    case cli::Values::kNone:
        return "";
    case cli::Values::kMethod:
        return "methods";
    case cli::Values::kColour:
        return "colours";
    case cli::Values::kPercent:
        return "percent";
    case cli::Values::kFormat:
        return "formats";
    case cli::Values::kBlend:
        return "blends";
    case cli::Values::kStops:
        return "stops";
    case cli::Values::kWhen:
        return "whens";
    case cli::Values::kPreset:
        return "presets";
    case cli::Values::kSource:
        return "sources";
    case cli::Values::kLines:
        return "lines";
    }
    return "";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumorra_completions TEMPLATE OUTPUT\n");
        return 2;
    }
    std::vector<std::string> names, letters, kinds, summaries;
    for (const cli::OptionSpec& option : cli::optionSpecs()) {
        names.push_back(option.name);
        letters.push_back(option.letter ? std::string(1, option.letter) : std::string());
        kinds.push_back(kindName(option.values));
        summaries.push_back(summary(option.description()));
    }
    const std::map<std::string, std::string> lists = {
        {"@LONG@", quoted(names)},
        {"@SHORT@", quoted(letters)},
        {"@KINDS@", quoted(kinds)},
        {"@SUMMARIES@", quoted(summaries)},
        {"@METHODS@", quoted(cli::valueWords(cli::Values::kMethod))},
        {"@FORMATS@", quoted(cli::valueWords(cli::Values::kFormat))},
        {"@BLENDS@", quoted(cli::valueWords(cli::Values::kBlend))},
        {"@COLOURS@", quoted(cli::valueWords(cli::Values::kColour))},
        {"@WHENS@", quoted(cli::valueWords(cli::Values::kWhen))},
        {"@PRESETS@", quoted(cli::valueWords(cli::Values::kPreset))},
        {"@SOURCES@", quoted(cli::valueWords(cli::Values::kSource))},
        {"@LINES@", quoted(cli::valueWords(cli::Values::kLines))},
    };
    std::ifstream in(argv[1]);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (!in) {
        std::fprintf(stderr, "lumorra_completions: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, words] : lists) {
        for (std::size_t at = text.find(name); at != std::string::npos;
             at = text.find(name, at + words.size()))
            text.replace(at, name.size(), words);
    }
    std::ofstream out(argv[2]);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "lumorra_completions: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
