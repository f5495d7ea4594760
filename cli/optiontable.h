// SPDX-License-Identifier: MIT
// The option table: every option the tool takes, with its value's kind,
// its help text and its default, and the lists of names its values come
// from, for the tokenizer, the checks, the help and the completions alike.
#pragma once

#include "options.h"

#include <string>
#include <string_view>
#include <utility>

namespace cli {

inline constexpr std::string_view kProgram = "lumorra-cli";
inline constexpr const char* kColorWhens[] = {"auto", "always", "never"};
inline constexpr ColorChoice kColorChoices[] = {ColorChoice::kAuto, ColorChoice::kAlways,
                                                ColorChoice::kNever};

// The style options and the style each sets.
inline constexpr std::pair<const char*, bool lumorra::Styles::*> kStyleOptions[] = {
    {"bold", &lumorra::Styles::bold},
    {"italic", &lumorra::Styles::italic},
    {"underline", &lumorra::Styles::underline},
    {"strikethrough", &lumorra::Styles::strikethrough},
};

// The entries of a range by name, joined by commas.
template <typename Range, typename Name> std::string joined(const Range& range, Name name) {
    std::string out;
    for (const auto& entry : range) {
        if (!out.empty())
            out += ", ";
        out += name(entry);
    }
    return out;
}

// The names a value may take, joined by commas, for the help and the errors.
std::string methodList();
std::string formatList();
std::string presetList();
std::string blendList();

} // namespace cli
