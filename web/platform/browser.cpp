// SPDX-License-Identifier: MIT
// The page's platform: the browser answers what ICU and Gumbo answer for
// the native programs. Grapheme clusters come from Intl.Segmenter; FONT and
// span markup is read by the page's lumorraReadMarkup with the document's
// own parser and computed styles. A worker has no document: there markup
// reads as holding no text, and the page reads markup on its own thread.
// Kept text is found with JavaScript's RegExp, in its Unicode mode, whose
// syntax is ICU's for the common patterns.
#include "platform.h"

#include <emscripten.h>

#include <cstdlib>

// The end of every grapheme cluster of the UTF-16 text, written to ends;
// returns how many. Lone surrogates decode to U+FFFD, one unit each, so the
// offsets stay those of the text. JavaScript inside: not formatted as C++.
// clang-format off
EM_JS(int, lumorra_grapheme_ends, (const char16_t* text, int length, int* ends), {
    const decoded =
        new TextDecoder("utf-16le").decode(HEAPU16.subarray(text >> 1, (text >> 1) + length));
    const segmenter =
        globalThis.lumorraSegmenter ||
        (globalThis.lumorraSegmenter = new Intl.Segmenter("und", {granularity : "grapheme"}));
    let count = 0;
    for (const piece of segmenter.segment(decoded))
        HEAP32[(ends >> 2) + count++] = piece.index + piece.segment.length;
    return count;
});

// Runs as units: the number of coloured elements in two, then for each run
// red-green-blue in two, the styles' bits, the text's length in two and the
// text. Returns the buffer (malloc'd) and sets *size, or 0 without a reader.
EM_JS(char16_t*, lumorra_read_markup,
      (const char16_t* markup, int length, int defaultRgb, int* size), {
          if (typeof globalThis.lumorraReadMarkup != "function")
              return 0;
          const text = new TextDecoder("utf-16le")
                           .decode(HEAPU16.subarray(markup >> 1, (markup >> 1) + length));
          const read = globalThis.lumorraReadMarkup(text, defaultRgb);
          let units = 2;
          for (const run of read.runs)
              units += 5 + run.text.length;
          const out = _malloc(units * 2);
          let at = out >> 1;
          function pair(value) {
              HEAPU16[at++] = value >>> 16;
              HEAPU16[at++] = value & 0xFFFF;
          }
          pair(read.colorTags);
          for (const run of read.runs) {
              pair(run.rgb);
              HEAPU16[at++] = run.styles;
              pair(run.text.length);
              for (let i = 0; i < run.text.length; ++i)
                  HEAPU16[at++] = run.text.charCodeAt(i);
          }
          HEAP32[size >> 2] = units;
          return out;
      });

// The matches of the UTF-16 pattern in the UTF-16 text: a buffer (malloc'd)
// of 32-bit values, 0 then each match's start and end, or 1 then the
// units of why the pattern is not one; sets *size to its length.
EM_JS(int*, lumorra_pattern_find,
      (const char16_t* pattern, int patternLength, const char16_t* text, int textLength,
       int* size), {
          const units = (at, length) => String.fromCharCode.apply(
              null, HEAPU16.subarray(at >> 1, (at >> 1) + length));
          let values;
          try {
              const expression = new RegExp(units(pattern, patternLength), "gu");
              let subject = "";
              for (let at = 0; at < textLength; at += 8192)
                  subject += units(text + 2 * at, Math.min(8192, textLength - at));
              values = [0];
              for (const match of subject.matchAll(expression))
                  values.push(match.index, match.index + match[0].length);
          } catch (error) {
              const why = String(error.message);
              values = [1];
              for (let i = 0; i < why.length; ++i)
                  values.push(why.charCodeAt(i));
          }
          const out = _malloc(values.length * 4);
          HEAP32.set(values, out >> 2);
          HEAP32[size >> 2] = values.length;
          return out;
      });
// clang-format on

namespace lumorra {
namespace {

std::vector<std::size_t> graphemeEnds(std::u16string_view text) {
    std::vector<int> ends(text.size());
    ends.resize(text.empty() ? 0
                             : static_cast<std::size_t>(lumorra_grapheme_ends(
                                   text.data(), static_cast<int>(text.size()), ends.data())));
    return std::vector<std::size_t>(ends.begin(), ends.end());
}

// UTF-8 segmented as UTF-16, each unit's byte offset kept to take the ends
// back. The engine hands over only valid UTF-8.
class BrowserUtf8Graphemes final : public Utf8Graphemes {
public:
    bool Ends(std::string_view text, std::vector<std::size_t>& ends) override {
        units_.clear();
        offsets_.clear();
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t at = 0; at < text.size();) {
            const unsigned char lead = bytes[at];
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
                c = (c << 6) | (bytes[at + i] & 0x3F);
            if (c >= 0x10000) {
                units_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                units_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                offsets_.push_back(at);
            } else {
                units_ += static_cast<char16_t>(c);
            }
            offsets_.push_back(at);
            at += length;
        }
        offsets_.push_back(text.size());
        for (const std::size_t end : graphemeEnds(units_))
            ends.push_back(offsets_[end]);
        return true;
    }

private:
    std::u16string units_;
    std::vector<std::size_t> offsets_;
};

class BrowserGraphemes final : public GraphemeSegmenter {
public:
    std::vector<std::size_t> Ends(std::u16string_view text) const override {
        return graphemeEnds(text);
    }
    std::unique_ptr<Utf8Graphemes> ForUtf8() const override {
        return std::make_unique<BrowserUtf8Graphemes>();
    }
};

class BrowserMarkup final : public MarkupReader {
public:
    std::vector<PreviewRun> Read(std::u16string_view markup, std::uint32_t defaultRgb,
                                 std::size_t* colorTags) const override {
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
};

// Only the tool's help wraps lines, and the page shows no help: a line may
// end after any space.
class BrowserLines final : public LineBreaker {
public:
    std::vector<std::size_t> Breaks(std::u16string_view text) const override {
        std::vector<std::size_t> breaks;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == u' ' || at + 1 == text.size())
                breaks.push_back(at + 1);
        }
        return breaks;
    }
};

class BrowserPatterns final : public PatternFinder {
public:
    bool Find(std::u16string_view pattern, std::u16string_view text,
              std::vector<std::pair<std::size_t, std::size_t>>& matches,
              std::string& why) const override {
        int size = 0;
        int* values = lumorra_pattern_find(pattern.data(), static_cast<int>(pattern.size()),
                                           text.data(), static_cast<int>(text.size()), &size);
        const bool found = size > 0 && values[0] == 0;
        if (found) {
            for (int at = 1; at + 1 < size; at += 2)
                matches.emplace_back(values[at], values[at + 1]);
        } else {
            why.clear();
            for (int at = 1; at < size; ++at) {
                // The message's units, as UTF-8 (JavaScript's are ASCII).
                why += values[at] < 0x80 ? static_cast<char>(values[at]) : '?';
            }
        }
        std::free(values);
        return found;
    }
};

} // namespace

const Platform& CurrentPlatform() {
    static const BrowserGraphemes graphemes;
    static const BrowserMarkup markup;
    static const BrowserLines lines;
    static const BrowserPatterns patterns;
    static const Platform platform{&graphemes, &markup, &lines, &patterns};
    return platform;
}

} // namespace lumorra
