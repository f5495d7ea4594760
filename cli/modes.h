// SPDX-License-Identifier: MIT
// What the tool can do with its settings. Each mode is one entry in a
// table: its switch, its help line and the function that makes its output.
#pragma once

#include <QByteArray>
#include <QString>

#include <span>

namespace lumorra {
class RandomSource;
}

namespace cli {

struct Settings;

struct Mode {
    // The switch that selects the mode; nullptr for the default mode.
    const char* option;
    const char* description;
    // Whether the mode reads text from FILE or standard input.
    bool readsText;
    // Whether the mode reads --format (to write it, or to read it).
    bool takesFormat;
    // Whether the mode writes generated text, to which --merge,
    // --plain-spaces and --stats apply.
    bool generates;
    // The bytes to write to standard output. text is empty unless readsText.
    // Sets tags to the number of tags written, for --stats.
    QByteArray (*run)(const Settings& settings, const QString& text, lumorra::RandomSource& random,
                      std::size_t& tags);
};

std::span<const Mode> modes();
const Mode& defaultMode();

} // namespace cli
