// SPDX-License-Identifier: MIT
// What the fuzz targets share to check that a text written in pieces is the
// text written whole.
#pragma once

#include "fadesettings.h"
#include "formats/stream.h"
#include "text/utf.h"

#include <cstddef>
#include <string>
#include <string_view>

// Whether every surrogate of the text is part of a pair: only such a text
// has a UTF-8 form to write in pieces.
inline bool PairsWhole(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0xD800 || text[i] > 0xDFFF)
            continue;
        if (text[i] > 0xDBFF || i + 1 == text.size() || text[i + 1] < 0xDC00 ||
            text[i + 1] > 0xDFFF)
            return false;
        ++i;
    }
    return true;
}

// The text as UTF-8 written through FadeStream in pieces of the given size.
inline std::string WrittenInPieces(std::u16string_view text, const lumorra::FadeSettings& settings,
                                   std::size_t piece, std::size_t& tags) {
    const std::string utf8 = lumorra::ToUtf8(text);
    lumorra::RandomSource random;
    lumorra::FadeStream stream(settings, lumorra::CharacterCount(text, settings), random);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); i += piece)
        out += stream.Write(std::string_view(utf8).substr(i, piece));
    out += stream.Finish();
    tags = stream.Tags();
    return out;
}
