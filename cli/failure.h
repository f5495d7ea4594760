// SPDX-License-Identifier: MIT
// Why a run of the tool stopped, with the exit status that tells scripts.
#pragma once

#include <string>

namespace cli {

enum ExitStatus {
    kSuccess = 0,
    kUnreadableInput = 1,
    kUsageError = 2,
    // --max-length: no encoding of the fade fits.
    kNothingFits = 1,
};

// Thrown for any failure; main prints the message as one line on stderr.
struct Failure {
    ExitStatus status;
    std::string message; // UTF-8
};

[[noreturn]] inline void failUsage(std::string message) {
    throw Failure{kUsageError, std::move(message)};
}

[[noreturn]] inline void failInput(std::string message) {
    throw Failure{kUnreadableInput, std::move(message)};
}

} // namespace cli
