// CSS colours, as a browser reads them in a style attribute.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumorra {

// Three or six hex digits, without the "#", in either case, packed
// 0xRRGGBB; three are doubled ("f80" is "ff8800"). Nothing for anything else.
std::optional<std::uint32_t> ParseHexColor(std::string_view digits);

// "#RRGGBB" in uppercase, as a web page writes a colour.
std::string HexColorText(std::uint32_t rgb);

// An opaque CSS colour value packed 0xRRGGBB: a name, #rgb, #rrggbb, or
// rgb()/rgba() with full alpha. Nothing for anything else, including
// keywords that take the inherited colour ("inherit", "currentcolor").
std::optional<std::uint32_t> ParseCssColor(std::string_view value);

// The colour that the "color" declarations of a style attribute set: the
// last usable one wins, as in a browser. Nothing when none is usable.
std::optional<std::uint32_t> StyleColor(std::string_view style);

// The font of an element as a browser computes it, in the parts that the
// styles read: weight (1 to 1000), slant, and the decoration lines that the
// element itself sets (its ancestors' are drawn across it as well).
struct FontStyle {
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool lineThrough = false;
};

// The weights "bolder" and "lighter" give inside a parent of this weight.
int BolderWeight(int parent);
int LighterWeight(int parent);

// Applies a style attribute's font-weight, font-style, text-decoration and
// text-decoration-line declarations to font (the last usable one of each
// wins); relative weights are relative to the parent's.
void ApplyFontDeclarations(std::string_view style, int parentWeight, FontStyle& font);

} // namespace lumorra
