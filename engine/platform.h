// SPDX-License-Identifier: MIT
// What the engine leaves to the platform it runs on: where a user-perceived
// character ends, how a browser shows markup, and where a regular
// expression matches. The engine core calls
// these and links no Unicode or HTML library. A program links exactly one
// definition of CurrentPlatform: lumorra_engine's answers with ICU and
// Gumbo, the command-line tool's loads the same from a module on first use,
// and another front end (a web page, say) may answer with its own.
#pragma once

#include "formats/run.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumorra {

// Extended grapheme clusters of UTF-8 texts, one text after another.
class Utf8Graphemes {
public:
    virtual ~Utf8Graphemes() = default;
    // Appends to ends the byte offset at which each cluster of text ends
    // (the last is text.size()); false, leaving ends alone, when the text
    // cannot be segmented.
    virtual bool Ends(std::string_view text, std::vector<std::size_t>& ends) = 0;
};

// Unicode's extended grapheme clusters.
class GraphemeSegmenter {
public:
    virtual ~GraphemeSegmenter() = default;
    // The unit offset at which each cluster of a non-empty text ends, in
    // order; the last is text.size().
    virtual std::vector<std::size_t> Ends(std::u16string_view text) const = 0;
    // A segmenter for UTF-8 that keeps its state between texts, or null
    // when there is none (then every code point stands alone).
    virtual std::unique_ptr<Utf8Graphemes> ForUtf8() const = 0;
};

// Markup read as a browser shows it; see ReadMarkup.
class MarkupReader {
public:
    virtual ~MarkupReader() = default;
    virtual std::vector<PreviewRun> Read(std::u16string_view markup, std::uint32_t defaultRgb,
                                         std::size_t* colorTags) const = 0;
};

// Where a line of text may end (Unicode's line-breaking rules).
class LineBreaker {
public:
    virtual ~LineBreaker() = default;
    // The unit offset after each piece that may end a line, in order.
    virtual std::vector<std::size_t> Breaks(std::u16string_view text) const = 0;
};

// Regular expressions, which find the text a fade keeps (formats/kept.h).
class PatternFinder {
public:
    virtual ~PatternFinder() = default;
    // Every match of pattern in text, in order, as [start, end) unit
    // offsets (an empty match has start == end); or, when pattern is not a
    // regular expression, false with why set.
    virtual bool Find(std::u16string_view pattern, std::u16string_view text,
                      std::vector<std::pair<std::size_t, std::size_t>>& matches,
                      std::string& why) const = 0;
};

struct Platform {
    const GraphemeSegmenter* graphemes;
    const MarkupReader* markup;
    // Null where nothing wraps text for a terminal.
    const LineBreaker* lines;
    // Null where there are no regular expressions.
    const PatternFinder* patterns;
};

// The platform this program was linked with.
const Platform& CurrentPlatform();

} // namespace lumorra
