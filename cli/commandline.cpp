// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "failure.h"

#include <getopt.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace cli {
namespace {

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

} // namespace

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

    CommandLine line{std::vector<bool>(specs.size()),
                     std::vector<std::string>(specs.size()),
                     {},
                     std::vector<std::vector<std::string>>(specs.size())};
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
            else if (optarg) {
                line.values[s] = optarg;
                line.every[s].emplace_back(optarg);
            }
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
        error = "Unknown options: " +
                std::accumulate(std::next(unknown.begin()), unknown.end(), unknown.front(),
                                [](std::string all, const std::string& one) {
                                    return std::move(all) + ", " + one;
                                }) +
                ".";
    if (!error.empty()) {
        error.pop_back();
        failUsage(error + "; try --help");
    }
    return line;
}

} // namespace cli
