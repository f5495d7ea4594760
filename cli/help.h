// SPDX-License-Identifier: MIT
// What the tool prints instead of a run: its help and the presets' list.
#pragma once

#include "formats/profiles.h"
#include "options.h"

#include <array>
#include <string>
#include <string_view>

namespace cli {

// The help's sections in their order.
inline constexpr std::array kSections = {lumorra::Section::kFade,      lumorra::Section::kColours,
                                         lumorra::Section::kOutput,    lumorra::Section::kStyles,
                                         lumorra::Section::kAnimation, lumorra::Section::kReading,
                                         lumorra::Section::kOther};

// A section's heading, as the help and the manual name it.
std::string_view sectionHeading(lumorra::Section section);

// "-h, --help" or "--method <name>".
std::string optionSynopsis(const OptionSpec& option);

std::string helpText();

// "rainbow  #FF0000,#FF7F00,...": each preset with its colours as --stops
// takes them, names padded to one column.
std::string presetListing();

// What a profile writes for a short text, its control characters as
// \\xHH: --list-profiles and the page show it.
std::string profileExample(const lumorra::Profile& profile);

// --list-profiles: each profile's name, its example and its help.
std::string profileListing();

} // namespace cli
