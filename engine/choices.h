// SPDX-License-Identifier: MIT
// The choices a fade offers besides its colours, one row each, shaped like
// the list of formats (formats/registry.h): the tool's options, its help,
// manual and completions, and the window's method list and Options menu
// are made from these rows. Blends are listed in blend.h, presets in
// presets.h, formats in formats/registry.h.
//
// Adding an on-off choice: a row in kSwitches (choices.cpp), a field in
// FadeSettings that it sets, and the engine code that gives it effect.
#pragma once

#include "fade.h"
#include "fadesettings.h"

#include <span>
#include <string_view>

namespace lumorra {

// What a choice changes, which decides where it applies: a sample mixes
// colours but counts and writes no text.
enum class Affects { kMixing, kCounting, kWriting };

// Where the tool's help and manual list an option.
enum class Section { kFade, kColours, kOutput, kStyles, kAnimation, kReading, kOther };

struct MethodEntry {
    Method method;
    // The method list's caption, which --method takes as it stands.
    std::u16string_view caption;
    // Shown under the method list while the method is picked.
    const char* description;
    // Mixes two colours, so a blend applies.
    bool mixes;
};

// The four methods in the list's order, which is Method's.
std::span<const MethodEntry> Methods();

// The row of a method other than kNone.
const MethodEntry& MethodOf(Method method);

// An on-off choice: a switch of how the text is counted or written, or a
// style over the whole fade.
struct SwitchEntry {
    // --NAME in the tool.
    std::string_view name;
    // The Options menu entry's object name, caption (& before the access
    // key) and tip; a style's entry stands in Options > Styles.
    const char* objectName;
    const char* caption;
    const char* tip;
    // The tool's help.
    std::string_view help;
    Section section;
    Affects affects;
    // The setting it turns on.
    bool& (*flag)(FadeSettings& settings);
};

// Every switch, styles last, in the order the help and the menus list them.
std::span<const SwitchEntry> Switches();

} // namespace lumorra
