// The output formats: a fade gives every character a colour (fade.h), and
// a writer turns the characters and their colours into one format.
#pragma once

#include "choicerow.h"
#include "fade.h"
#include "formats/styles.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumorra {

// A format: its place in the list of formats (formats/registry.h). The
// enumerators name the formats that code refers to directly; a format added
// later needs none.
enum class Format : std::uint8_t {
    kFont,
    kSpan,
    kBbcode,
    kAnsi,
    kMiniMessage,
    // A format the user spells (formats/template.h): after the fixed ones,
    // and not among them.
    kTemplate = 9
};

// The format of a name as the list of formats spells it; nothing otherwise.
std::optional<Format> FormatByName(std::string_view name);

struct FormatTemplate;

// The colours a terminal writer may use: 24-bit, or the nearest in OKLab of
// xterm's default palette, all 256, its first 16 or its first 8.
enum class Palette : std::uint8_t { kTrue, k256, k16, k8 };

// One row per palette: the tool's --colors, its help and completions and
// the window's Format > ANSI Colours menu are made from these.
using PaletteName = ChoiceRow<Palette>;
inline constexpr std::array<PaletteName, 4> kPaletteNames = {{
    {"24-bit", Palette::kTrue, "24-&bit", "Every colour exactly, as today's terminals show it.",
     "every colour exactly (ESC[38;2;R;G;Bm), the default"},
    {"256", Palette::k256, "&256 Colours",
     "The nearest of xterm's 256 colours, for terminals without 24-bit colour.",
     "the nearest of all 256 (ESC[38;5;Nm)"},
    {"16", Palette::k16, "&16 Colours", "The nearest of the 16 basic colours, for old terminals.",
     "the nearest of the first 16 (ESC[30m to ESC[37m and ESC[90m to ESC[97m)"},
    {"8", Palette::k8, "&8 Colours",
     "The nearest of the 8 basic colours, which Discord's ansi code blocks show.",
     "the nearest of the first 8 (ESC[30m to ESC[37m, as Discord's ansi code blocks show "
     "them)"},
}};

// What the list of palettes is for, as the window's menu and the page tell it.
inline constexpr const char* kPalettesTip =
    "How many colours ANSI Terminal writes: every colour exactly, or the nearest of a "
    "terminal's palette. Only ANSI Terminal has a palette.";

inline const PaletteName& PaletteOf(Palette palette) {
    return RowOf(kPaletteNames, palette);
}

struct WriteOptions {
    // White-space characters go out bare, without a tag or colour of their
    // own; they keep their place in the fade.
    bool plainSpaces = false;
    // Neighbouring characters of the same colour share one tag.
    bool merge = false;
    // Over the whole fade, as each format writes them.
    Styles styles;
    // The template that the template format writes (formats/template.h);
    // it must outlive the writing.
    const FormatTemplate* custom = nullptr;
    // Applied by a writer that declares kPalette (ansi); others ignore it.
    Palette palette = Palette::kTrue;
};

// Where each character of a text ends (units), when characters are grapheme
// clusters; empty when a character is a code point.
using CharacterEnds = std::span<const std::size_t>;

// The colour a browser shows for a code of the classic markup.
std::uint32_t BrowserRgb(std::uint32_t code, bool packed);

// Writes text with its characters' colours in a format, appending to out.
// Returns the number of tags (colour sequences for ansi and minimessage).
std::size_t WriteFormat(std::u16string_view text, const CharacterColors& colors, Format format,
                        WriteOptions options, std::u16string& out, CharacterEnds ends = {});

} // namespace lumorra
