#include "formats/legacy.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace lumorra {
namespace {

int HexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

char16_t Lower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// The colour of the hex digits at every step'th unit from first, each
// after a code character when step is 2; nothing unless all six are there.
std::optional<std::uint32_t> HexAt(std::u16string_view text, std::size_t first, std::size_t step,
                                   char16_t code) {
    if (first + 6 * step > text.size() + (step - 1))
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t at = first + k * step;
        const int digit = HexValue(text[at]);
        if (digit < 0 || (step == 2 && text[at - 1] != code))
            return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return rgb;
}

} // namespace

std::vector<PreviewRun> ReadLegacyCodes(std::u16string_view text, char16_t code, bool hashHex,
                                        std::uint32_t defaultRgb, std::size_t* colorTags) {
    // The game hides its own code character and what follows it even when
    // they make no code; plugins leave an "&" that starts none as text.
    const bool hidesUnknown = code == u'\u00A7';
    std::vector<PreviewRun> runs;
    std::uint32_t rgb = defaultRgb;
    Styles styles;
    std::size_t start = 0;
    const auto setColor = [&](std::uint32_t color) {
        rgb = color;
        styles = {};
        if (colorTags != nullptr)
            ++*colorTags;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != code)
            continue;
        const std::uint32_t rgbBefore = rgb;
        const Styles stylesBefore = styles;
        const char16_t next = i + 1 < text.size() ? Lower(text[i + 1]) : u'\0';
        std::size_t length = 2;
        if (const auto hex = hashHex && next == u'#' ? HexAt(text, i + 2, 1, code) : std::nullopt) {
            setColor(*hex);
            length = 8;
        } else if (const auto x = next == u'x' ? HexAt(text, i + 3, 2, code) : std::nullopt) {
            setColor(*x);
            length = 14;
        } else if (HexValue(next) >= 0) {
            setColor(kGameColors[HexValue(next)].rgb);
        } else if (next == u'l') {
            styles.bold = true;
        } else if (next == u'o') {
            styles.italic = true;
        } else if (next == u'n') {
            styles.underline = true;
        } else if (next == u'm') {
            styles.strikethrough = true;
        } else if (next == u'k') {
            styles.obfuscated = true;
        } else if (next == u'r') {
            rgb = defaultRgb;
            styles = {};
        } else if (!hidesUnknown) {
            continue; // no code: the character is text
        }
        AppendRun(runs, text.substr(start, i - start), rgbBefore, stylesBefore);
        i = std::min(text.size(), i + length) - 1;
        start = i + 1;
    }
    AppendRun(runs, text.substr(start), rgb, styles);
    return runs;
}

std::optional<std::uint32_t> GameColorNamed(std::string_view name) {
    const auto it = std::find_if(std::begin(kGameColors), std::end(kGameColors),
                                 [name](const GameColor& color) { return color.name == name; });
    return it == std::end(kGameColors) ? std::nullopt : std::optional(it->rgb);
}

std::vector<PreviewRun> ReadAmpersandLegacy(std::u16string_view text, std::uint32_t defaultRgb,
                                            std::size_t* colorTags) {
    return ReadLegacyCodes(text, u'&', false, defaultRgb, colorTags);
}

std::vector<PreviewRun> ReadSectionLegacy(std::u16string_view text, std::uint32_t defaultRgb,
                                          std::size_t* colorTags) {
    return ReadLegacyCodes(text, u'\u00A7', false, defaultRgb, colorTags);
}

} // namespace lumorra
