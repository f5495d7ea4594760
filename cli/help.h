// SPDX-License-Identifier: MIT
// The texts the tool prints instead of a run: --help, written from the
// option table, and --list-presets.
#pragma once

#include <string>

namespace cli {

// The usage line, what the tool does, and every option with its default,
// within 80 columns.
std::string helpText();

// Each preset with its colours as --stops takes them, one a line.
std::string presetListing();

} // namespace cli
