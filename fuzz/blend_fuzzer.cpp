// SPDX-License-Identifier: MIT
// Fuzz target for blends, colour stops and grapheme clusters. Arbitrary
// bytes become fade options, colours and a UTF-16 text; the colours, the
// characters and the written tags are checked against what they must be.
//
// Input layout (missing bytes read as zero):
//   0      blend (bits 0-1), graphemes (bit 2), method (bits 3-4), format
//          (bits 5-7, taken modulo the formats)
//   1      stop count (low 3 bits; below two means start and end), merge
//          (bit 3), plain spaces (bit 4)
//   2..4   start colour, 5..7 end colour (little-endian, 24 bits)
//   then   per stop three colour bytes and a position byte (0xFF: none,
//          else its value modulo 101 plus the next byte / 256)
//   then   the text, pairs of bytes as little-endian units
#include "check.h"
#include "fadesettings.h"
#include "formats/format.h"
#include "formats/registry.h"
#include "formats/stream.h"
#include "pieces.h"
#include "text/graphemes.h"
#include "text/utf.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace lumorra;

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Color() {
        const std::uint32_t b0 = Byte();
        const std::uint32_t b1 = Byte();
        return b0 | (b1 << 8) | (std::uint32_t{Byte()} << 16);
    }
    bool Done() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// 0xRRGGBB of a packed 0x00BBGGRR.
std::uint32_t Rgb(ColorValue value) {
    const auto v = static_cast<std::uint32_t>(value);
    return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16);
}

constexpr std::u16string_view kMethods[] = {kOriginalFade, kMiddleFade, kNewFade, kRandomColors};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::uint8_t first = in.Byte();
    const std::uint8_t second = in.Byte();
    const std::u16string_view method = kMethods[(first >> 3) & 3];
    const auto start = static_cast<ColorValue>(in.Color());
    const auto end = static_cast<ColorValue>(in.Color());
    FadeSettings options = ClassicSettings(start, end, method, u"40");
    options.blend = static_cast<Blend>(first & 3);
    options.graphemes = (first & 4) != 0;
    const Format format = Formats()[(first >> 5) % Formats().size()].format;
    const WriteOptions writeOptions{.plainSpaces = (second & 16) != 0, .merge = (second & 8) != 0};
    std::vector<ColorStop> stops;
    for (int i = 0, count = second & 7; count >= 2 && i < count; ++i) {
        ColorStop stop{static_cast<ColorValue>(in.Color()), std::nullopt};
        if (const std::uint8_t position = in.Byte(); position != 0xFF)
            stop.percent = std::min(100.0, position % 101 + in.Byte() / 256.0);
        stops.push_back(stop);
    }
    if (method == kOriginalFade)
        options.stops = PlaceStops(stops);
    std::u16string text;
    while (!in.Done()) {
        const unsigned low = in.Byte();
        text += static_cast<char16_t>(low | (unsigned{in.Byte()} << 8));
    }

    // Stops lie in order from 0 to 1.
    for (std::size_t i = 0; i < options.stops.size(); ++i) {
        CHECK(options.stops[i].position >= 0 && options.stops[i].position <= 1);
        CHECK(i == 0 || options.stops[i].position >= options.stops[i - 1].position);
    }

    // Clusters cover the text in order.
    const std::vector<std::size_t> clusters = GraphemeEnds(text);
    for (std::size_t i = 0; i < clusters.size(); ++i)
        CHECK(clusters[i] > (i == 0 ? 0 : clusters[i - 1]));
    CHECK(clusters.empty() ? text.empty() : clusters.back() == text.size());

    RandomSource random;
    std::vector<std::size_t> ends;
    const CharacterColors colors = FadeColors(text, options, random, &ends);
    const std::size_t n = CharacterCount(text, options);
    CHECK(n == (options.graphemes ? clusters.size() : CharacterCount(text)));
    CHECK(colors.codes.empty() || colors.codes.size() == n);
    if (!colors.packed) {
        for (const std::uint32_t code : colors.codes)
            CHECK(code <= 0xFFFFFF);
    }
    // A fade that writes the text bare (a declining Middle Fade) has no
    // characters to tell.
    if (options.graphemes && !colors.codes.empty())
        CHECK(ends == clusters);

    // The first character takes the start colour in every blend.
    if (!colors.codes.empty() && options.stops.empty() &&
        (method == kOriginalFade || method == kMiddleFade))
        CHECK(colors.codes.front() == Rgb(start));

    // Channels in code points is the classic fade; two stops at the ends
    // are start and end.
    if (options.blend == Blend::kChannels && !options.graphemes) {
        RandomSource again;
        const bool twoEnds = options.stops.size() == 2 && options.stops[0].position == 0 &&
                             options.stops[1].position == 1;
        if (options.stops.empty() || twoEnds) {
            const ColorValue from = twoEnds ? options.stops[0].color.Value() : start;
            const ColorValue to = twoEnds ? options.stops[1].color.Value() : end;
            CHECK(colors.codes ==
                  FadeColors(text, ClassicSettings(from, to, method, u"40"), again).codes);
        }
    }

    // One tag a character when nothing merges or goes bare, and each holds
    // its whole character.
    std::u16string out;
    RandomSource third;
    FadeSettings written = options;
    written.format = format;
    written.write = writeOptions;
    const std::size_t tags = Generate(text, written, third, out);
    if (!writeOptions.merge && !writeOptions.plainSpaces && !FormatOf(format).sequences)
        CHECK(tags == colors.codes.size());
    CHECK(tags <= colors.codes.size());
    // Written in pieces from UTF-8, as the tool writes, the output is the
    // same byte for byte.
    if (PairsWhole(text)) {
        std::size_t piecesTags = 0;
        const std::string pieces = WrittenInPieces(text, written, 1 + (second >> 5), piecesTags);
        CHECK(pieces == ToUtf8(out));
        CHECK(piecesTags == tags);
    }
    return 0;
}
