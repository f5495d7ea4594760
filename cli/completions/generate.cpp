// SPDX-License-Identifier: MIT
// Writes a shell's completion script from its template, with the lists
// filled in from the tool's own tables: its options, and the methods,
// formats, blends, colour names and presets of the engine. A new option or format
// reaches bash, zsh and fish with the next build.
//
//   lumorra_completions TEMPLATE OUTPUT
//
// Each @NAME@ in the template becomes a list of words in single quotes,
// which bash, zsh and fish all read as they stand; a line that starts with
// @EACH@ is written once for each list of words, so a new kind of value
// needs no edit here nor in the templates.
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

void replaceAll(std::string& text, const std::string& name, const std::string& value) {
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

// The name of the list an option's values come from; nothing for a switch.
std::string kindName(cli::Values values) {
    for (const cli::ValueKind& kind : cli::valueKinds()) {
        if (kind.values == values)
            return kind.name;
    }
    return "";
}

// A template line that starts with @EACH@ stands once for every kind of
// value that lists its words, with @KIND@ and @WORDS@ filled in.
std::string expandEach(const std::string& text) {
    const std::string marker = "@EACH@";
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(from, end - from);
        from = end;
        if (line.rfind(marker, 0) != 0) {
            out += line;
            continue;
        }
        for (const cli::ValueKind& kind : cli::valueKinds()) {
            const std::vector<std::string> words = cli::valueWords(kind.values);
            if (words.empty())
                continue;
            std::string row = line.substr(marker.size());
            replaceAll(row, "@KIND@", kind.name);
            replaceAll(row, "@WORDS@", quoted(words));
            out += row;
        }
    }
    return out;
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
        if ((option.values != cli::Values::kNone || !option.valueName.empty()) &&
            kinds.back().empty()) {
            // A value the shells would take for a switch.
            std::fprintf(stderr, "lumorra_completions: --%s takes a kind of value with no name\n",
                         option.name.c_str());
            return 1;
        }
        summaries.push_back(summary(option.description()));
    }
    std::vector<std::string> listed;
    for (const cli::ValueKind& kind : cli::valueKinds()) {
        if (!cli::valueWords(kind.values).empty())
            listed.emplace_back(kind.name);
    }
    const std::map<std::string, std::string> lists = {
        {"@LONG@", quoted(names)},    {"@SHORT@", quoted(letters)},
        {"@KINDS@", quoted(kinds)},   {"@SUMMARIES@", quoted(summaries)},
        {"@LISTED@", quoted(listed)},
    };
    std::ifstream in(argv[1]);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = expandEach(buffer.str());
    if (!in) {
        std::fprintf(stderr, "lumorra_completions: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, words] : lists)
        replaceAll(text, name, words);
    std::ofstream out(argv[2]);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "lumorra_completions: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
