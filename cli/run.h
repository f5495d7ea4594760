// SPDX-License-Identifier: MIT
// One run of the tool over its arguments, with its output and its notes
// handed to callers: the program writes them to its descriptors, the page
// keeps them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct RunOutput {
    // Bytes of standard output, in order.
    std::function<void(std::string_view)> write;
    // One line for standard error, without its newline.
    std::function<void(const std::string&)> note;
};

// Runs the tool: arguments hold the program's name first. Returns the exit
// status; a failure's message goes to note.
int runTool(const std::vector<std::string>& arguments, const RunOutput& output);

} // namespace cli
