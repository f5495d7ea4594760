// SPDX-License-Identifier: MIT
// The tokenizer: the words of a command line read against the option
// table, before any value is checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// What the command line holds, before any of it is checked: each option's
// last value, the options given, and the other arguments.
struct CommandLine {
    std::vector<bool> given;
    std::vector<std::string> values;
    std::vector<std::string> positional;

    bool isSet(std::string_view name) const { return given[index(name)]; }
    // The value given last, or the default.
    std::string value(std::string_view name) const;
    static std::size_t index(std::string_view name);
};

// Reads the arguments, the program's name first. Throws a usage Failure
// for unknown options and for values where none belong or missing ones.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
