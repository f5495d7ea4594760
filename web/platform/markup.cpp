// SPDX-License-Identifier: MIT
// FONT and span markup read by the browser itself: the page's
// lumorraReadMarkup parses it with DOMParser and takes each text's colour
// and styles from its computed style. A worker has no DOM; there the markup
// reads as holding no text, and the page reads such markup on its own
// thread.
#include "markup/reader.h"

#include <emscripten.h>

#include <cstdlib>

// Runs as units: red-green-blue in two, the styles' bits, the text's length
// in two, then the text; the first two units are the number of coloured
// elements. Returns the buffer (malloc'd) and sets *size, or 0.
EM_JS(char16_t*, lumorra_read_markup, (const char16_t* markup, int length, int defaultRgb,
                                       int* size), {
    if (typeof globalThis.lumorraReadMarkup !== "function")
        return 0;
    const text = new TextDecoder("utf-16le").decode(HEAPU16.subarray(markup >> 1, (markup >> 1) + length));
    const read = globalThis.lumorraReadMarkup(text, defaultRgb);
    let units = 2;
    for (const run of read.runs)
        units += 5 + run.text.length;
    const out = _malloc(units * 2);
    let at = out >> 1;
    HEAPU16[at++] = read.colorTags >>> 16;
    HEAPU16[at++] = read.colorTags & 0xFFFF;
    for (const run of read.runs) {
        HEAPU16[at++] = run.rgb >>> 16;
        HEAPU16[at++] = run.rgb & 0xFFFF;
        HEAPU16[at++] = run.styles;
        HEAPU16[at++] = run.text.length >>> 16;
        HEAPU16[at++] = run.text.length & 0xFFFF;
        for (let i = 0; i < run.text.length; ++i)
            HEAPU16[at++] = run.text.charCodeAt(i);
    }
    HEAP32[size >> 2] = units;
    return out;
});

namespace lumorra {

std::vector<PreviewRun> ReadMarkup(std::u16string_view markup, std::uint32_t defaultRgb,
                                   std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    int size = 0;
    char16_t* units = lumorra_read_markup(markup.data(), static_cast<int>(markup.size()),
                                          static_cast<int>(defaultRgb), &size);
    if (colorTags)
        *colorTags = 0;
    if (!units)
        return runs;
    const auto pair = [units](int at) {
        return (static_cast<std::uint32_t>(units[at]) << 16) | units[at + 1];
    };
    if (colorTags)
        *colorTags = pair(0);
    for (int at = 2; at < size;) {
        const std::uint32_t rgb = pair(at);
        const unsigned bits = units[at + 2];
        const std::uint32_t length = pair(at + 3);
        at += 5;
        AppendRun(runs, std::u16string_view(units + at, length), rgb,
                  {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
        at += static_cast<int>(length);
    }
    std::free(units);
    return runs;
}

} // namespace lumorra
