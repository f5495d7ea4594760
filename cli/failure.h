// SPDX-License-Identifier: MIT
// Why a run of the tool stopped, with the exit status that tells scripts.
#pragma once

#include <QString>

namespace cli {

enum ExitStatus {
    kSuccess = 0,
    kUnreadableInput = 1,
    kUsageError = 2,
};

// Thrown for any failure; main prints the message as one line on stderr.
struct Failure {
    ExitStatus status;
    QString message;
};

[[noreturn]] inline void failUsage(const QString& message) {
    throw Failure{kUsageError, message};
}

[[noreturn]] inline void failInput(const QString& message) {
    throw Failure{kUnreadableInput, message};
}

} // namespace cli
