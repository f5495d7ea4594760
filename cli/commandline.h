// SPDX-License-Identifier: MIT
// The words of the command line read against the option table, before any
// value is checked.
#pragma once

#include "options.h"

#include <string>
#include <vector>

namespace cli {

// What the command line holds: each option's last value, the options
// given, and the other arguments; indexed as optionSpecs().
struct CommandLine {
    std::vector<bool> given;
    std::vector<std::string> values;
    std::vector<std::string> positional;
    // Every value given, in order, for the options that may repeat.
    std::vector<std::vector<std::string>> every;

    bool isSet(Option id) const { return given[static_cast<std::size_t>(id)]; }
    bool isSet(const OptionSpec& spec) const { return given[indexOf(spec)]; }
    // The value given last, or the default.
    std::string value(Option id) const {
        const auto i = static_cast<std::size_t>(id);
        return given[i] ? values[i] : optionSpecs()[i].defaultValue;
    }
    static std::size_t indexOf(const OptionSpec& spec) {
        return static_cast<std::size_t>(&spec - optionSpecs().data());
    }
};

// Throws a usage Failure naming every unknown option, or the last error
// about a value.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
