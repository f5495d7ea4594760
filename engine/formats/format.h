// The output formats: a fade gives every character a colour (fade.h), and
// a writer turns the characters and their colours into one format.
#pragma once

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
