// "&#RRGGBB" before every change of colour: the hex colours that chat
// plugins read in their configuration files. Plugins turn it into the
// game's codes, so the style codes follow every colour code as there.
#pragma once

#include "formats/legacy.h"

namespace lumorra {

struct AmpersandWriter : WriterDefaults, RawText {
    static constexpr bool kObfuscated = true;
    static constexpr bool kSequences = true;
    // Units of the colour code and the five style codes.
    static constexpr std::size_t kFrame = 18;
    static constexpr bool kKeyIsCode = false;

    template <typename Out> static void Begin(Out& out, Styles styles) {
        LegacyWriter<u'&'>::Begin(out, styles);
    }
    template <typename Out> static void Reset(Out& out, Styles styles) {
        LegacyWriter<u'&'>::Reset(out, styles);
    }
    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles styles) {
        out += '&';
        out += '#';
        write::AppendHex6<write::kUpperHex>(out, rgb);
        write::AppendStyleCodes<u'&'>(out, styles);
    }
};

// What chat plugins show for "&#RRGGBB" and the game's codes after "&"
// (ReadLegacyCodes): a colour for each, styles as the game has them.
std::vector<PreviewRun> ReadAmpersand(std::u16string_view text,
                                      std::uint32_t defaultRgb = kDefaultRgb,
                                      std::size_t* colorTags = nullptr);

} // namespace lumorra
