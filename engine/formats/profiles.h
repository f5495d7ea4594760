// Profiles: named templates (formats/template.h) for the colour syntaxes of
// chat plugins and clients, and the small file syntax that a user writes
// one in. The bundled ones are rows of that same syntax.
//
// A profile file: one "key = value" a line; blank lines and lines starting
// with "#" are skipped. Keys: name, template (required), prefix, suffix,
// bold, italic, underline, strikethrough, styles (start or each), reset
// (what returns to no colour before kept text, with the styles again), escape
// ("C TEXT": the ASCII character C is written as TEXT), alone (ASCII
// characters that need a tag of their own), gradient ("START STOP END" or
// "START END": the codes of a run-level gradient, each in the template
// language with one colour and no {char}, split at white space), short-hex
// (yes: colours are read as three hex digits too), example. In a value, \\ \n \t
// \s (a space) and \xHH stand for themselves' characters; spaces around a
// value are dropped.
#pragma once

#include "formats/template.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lumorra {

struct Profile {
    std::string name;
    // One line on what reads it.
    std::string help;
    FormatTemplate format;
};

// A profile, or why the text is not one (with the line).
using ProfileParse = std::variant<Profile, std::string>;
ProfileParse ParseProfile(std::string_view text);

// What the list of profiles is for, as the window's menu and the page tell it.
inline constexpr const char* kProfilesTip =
    "Named templates for the colour codes of chat plugins and clients.";

// The bundled profiles, in the order listed.
std::span<const Profile> Profiles();
const Profile* ProfileByName(std::string_view name);

} // namespace lumorra
