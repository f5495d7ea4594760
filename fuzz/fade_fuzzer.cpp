// SPDX-License-Identifier: MIT
// Fuzz target for the fade engine. Arbitrary bytes become a UTF-16 text (lone
// surrogates, NULs and control characters included), two colours, a method
// text and a percentage text; every generation and sample is checked against
// what the markup must look like, and the process aborts when it does not.
//
// Input layout (missing bytes read as zero):
//   0      method choice (low nibble), text coding (bit 4), repeat (bit 5)
//   1      method parameter
//   2..4   start colour, 5..7 end colour (little-endian, 24 bits)
//   then   any units the method choice takes, the percentage choice byte and
//          what it takes, and last the text: pairs of bytes as little-endian
//          units, or in narrow coding one byte per unit with 0xF0..0xF7
//          standing for surrogates.
#include "check.h"
#include "fade.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lumorra;

constexpr std::u16string_view kOpen = u"<FONT COLOR=#";
constexpr std::u16string_view kClose = u"</FONT>";
constexpr std::uint32_t kMaxRandomColor = 0x1298D0C;
// Lengths are 16-bit signed in the program; nothing longer reaches the engine.
constexpr std::size_t kMaxTextUnits = 32767;

// The program's one random source lives for the whole run; so does this one.
RandomSource& SharedRandom() {
    static RandomSource random;
    return random;
}

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    char16_t Unit() {
        const unsigned low = Byte();
        return static_cast<char16_t>(low | (unsigned{Byte()} << 8));
    }
    std::uint32_t Color() {
        const std::uint32_t b0 = Byte();
        const std::uint32_t b1 = Byte();
        const std::uint32_t b2 = Byte();
        return b0 | (b1 << 8) | (b2 << 16);
    }
    std::size_t Remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// ---- building the inputs -------------------------------------------------

constexpr std::array<std::u16string_view, 16> kNearMisses = {
    u"middle fade",       u"Middle fade",       u"MiddleFade",
    u"Middle Fade ",      u" Middle Fade",      u"Original",
    u"ORIGINAL FADE",     u"New  Fade",         u"New Fade\n",
    u"Random Color",      u"Random Colours",    std::u16string_view(u"Random Colors\0", 14),
    u"Middle Fade\u00A0", u"Original Fade\r\n", u"Ｎew Fade",
    u"Middle Fadf",
};

struct Percent {
    std::u16string text;
    // The whole number the text stands for, when it is plainly one.
    std::optional<std::int64_t> whole;
    // True when the text is a number of 100 or more, which leaves no second
    // stretch whatever the text's length (or reads as no number at all).
    bool alwaysDeclines = false;
};

std::u16string Widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string JunkText(ByteReader& in, std::size_t length) {
    std::u16string text;
    for (std::size_t i = 0; i < length && in.Remaining() > 0; ++i)
        text += in.Unit();
    return text;
}

std::u16string MakeMethod(ByteReader& in, unsigned choice, std::uint8_t param) {
    switch (choice) {
    case 0:
    case 1:
    case 2:
        return std::u16string(kOriginalFade);
    case 3:
    case 4:
    case 5:
        return std::u16string(kNewFade);
    case 6:
    case 7:
    case 8:
        return std::u16string(kRandomColors);
    case 9:
    case 10:
    case 11:
        return std::u16string(kMiddleFade);
    case 12:
        return {};
    case 13:
        return std::u16string(kNearMisses[param % kNearMisses.size()]);
    case 14:
        return JunkText(in, param % 24);
    default: {
        // A real name with one unit replaced; the replacement may be the
        // same unit, which leaves the name intact.
        std::u16string name(kMethodNames[param % kMethodNames.size()]);
        name[(param >> 2) % name.size()] = in.Unit();
        return name;
    }
    }
}

Percent MakePercent(ByteReader& in) {
    static constexpr std::array<std::u16string_view, 24> kOddForms = {
        u" 50", u"50 ",  u"+50",  u"-50",  u"\t50", u"50%", u"5e1",       u"0x32",
        u"50.", u".5",   u"-0",   u"+",    u"-",    u"nan", u"inf",       u"1e400",
        u"٥٠",  u"５０", u"0050", u"50,5", u"1 0",  u"0.0", u"99.999999", u"--5",
    };
    Percent percent;
    switch (in.Byte() % 8) {
    case 0:
    case 1: {
        const int value = in.Byte() % 99 + 1;
        percent.text = Widen(std::to_string(value));
        percent.whole = value;
        break;
    }
    case 2: {
        const int value = in.Unit();
        percent.text = Widen(std::to_string(value));
        percent.whole = value;
        break;
    }
    case 3: {
        const int whole = in.Byte() % 101;
        const int fraction = in.Unit();
        percent.text = Widen(std::to_string(whole) + "." + std::to_string(fraction));
        break;
    }
    case 4: {
        // A number of 100 or more, up to far beyond what a double holds.
        const std::uint8_t first = in.Byte();
        const std::size_t digits = 3 + std::size_t{in.Byte()} * 2;
        std::string text(1, static_cast<char>('1' + first % 9));
        for (std::size_t i = 1; i < digits; ++i)
            text += static_cast<char>('0' + (i * 7 + first) % 10);
        if (first & 0x80)
            text += ".5";
        percent.text = Widen(text);
        percent.alwaysDeclines = true;
        break;
    }
    case 5:
        percent.text = JunkText(in, in.Byte() % 16);
        break;
    case 6:
        percent.text = std::u16string(kOddForms[in.Byte() % kOddForms.size()]);
        break;
    default:
        break;
    }
    return percent;
}

char16_t NarrowUnit(std::uint8_t byte) {
    // A few bytes stand for surrogates, so that pairs and lone halves are
    // one mutation away.
    static constexpr std::array<char16_t, 8> kSurrogates = {0xD83D, 0xD800, 0xDBFF, 0xD834,
                                                            0xDE00, 0xDC00, 0xDFFF, 0xDD1E};
    if (byte >= 0xF0 && byte <= 0xF7)
        return kSurrogates[byte - 0xF0];
    return byte;
}

std::u16string MakeText(ByteReader& in, bool narrow) {
    std::u16string text;
    while (in.Remaining() > 0 && text.size() < kMaxTextUnits)
        text += narrow ? NarrowUnit(in.Byte()) : in.Unit();
    return text;
}

// ---- reading the markup back -----------------------------------------------

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A valid surrogate pair is one character; anything else is one unit.
std::size_t Width(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && IsHigh(text[i]) && IsLow(text[i + 1]) ? 2 : 1;
}

std::size_t CountCharacters(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += Width(text, i))
        ++count;
    return count;
}

// Walks the markup in step with the text: every character of the text must
// appear, whole and in order, in a tag of its own, with nothing else around
// the tags. The text may itself hold tag-like pieces, so nothing is searched
// for; each part is expected where the structure puts it. Returns the codes.
std::vector<std::u16string_view> ReadTags(std::u16string_view markup, std::u16string_view text) {
    std::vector<std::u16string_view> codes;
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = Width(text, i);
        CHECK(markup.substr(at, kOpen.size()) == kOpen);
        at += kOpen.size();
        // No code is longer than seven digits; a '>' further on would be
        // the text's own.
        const std::size_t close = markup.substr(at, 9).find(u'>');
        CHECK(close != std::u16string_view::npos);
        codes.push_back(markup.substr(at, close));
        at += close + 1;
        CHECK(markup.substr(at, width) == text.substr(i, width));
        at += width;
        CHECK(markup.substr(at, kClose.size()) == kClose);
        at += kClose.size();
        i += width;
    }
    CHECK(at == markup.size());
    return codes;
}

bool IsUpperHex(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F');
}

std::uint32_t HexValue(std::u16string_view code) {
    std::uint32_t value = 0;
    for (char16_t unit : code)
        value =
            value * 16 + static_cast<std::uint32_t>(unit <= u'9' ? unit - u'0' : unit - u'A' + 10);
    return value;
}

// Uppercase hex digits without a leading zero, "0" alone for zero.
void CheckPackedCode(std::u16string_view code, std::size_t maxDigits) {
    CHECK(!code.empty() && code.size() <= maxDigits);
    CHECK(std::all_of(code.begin(), code.end(), IsUpperHex));
    CHECK(code.size() == 1 || code[0] != u'0');
}

struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb FromColor(std::uint32_t color) {
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF)};
}

// A markup code of the channel methods: six digits, red first.
Rgb FromCode(std::u16string_view code) {
    CHECK(code.size() == 6);
    CHECK(std::all_of(code.begin(), code.end(), IsUpperHex));
    return {static_cast<int>(HexValue(code.substr(0, 2))),
            static_cast<int>(HexValue(code.substr(2, 2))),
            static_cast<int>(HexValue(code.substr(4, 2)))};
}

// One channel along a run: never beyond either end, never turning back.
bool ChannelMoves(int previous, int value, int from, int to) {
    if (value < std::min(from, to) || value > std::max(from, to))
        return false;
    return from <= to ? value >= previous : value <= previous;
}

// A channel run starts exactly at its from colour and moves toward its to
// colour on every channel without passing it.
bool IsChannelRun(const std::vector<Rgb>& colors, std::size_t begin, std::size_t end, Rgb from,
                  Rgb to) {
    if (begin >= end || colors[begin] != from)
        return false;
    for (std::size_t k = begin + 1; k < end; ++k) {
        const Rgb& a = colors[k - 1];
        const Rgb& b = colors[k];
        if (!ChannelMoves(a.red, b.red, from.red, to.red) ||
            !ChannelMoves(a.green, b.green, from.green, to.green) ||
            !ChannelMoves(a.blue, b.blue, from.blue, to.blue))
            return false;
    }
    return true;
}

std::vector<Rgb> ChannelCodes(const std::vector<std::u16string_view>& codes) {
    std::vector<Rgb> colors;
    colors.reserve(codes.size());
    for (auto code : codes)
        colors.push_back(FromCode(code));
    return colors;
}

// Length of the Middle Fade's first stretch for a whole-number percentage:
// p n / 100, halves to even, in exact integer arithmetic.
std::int64_t HeadLength(std::int64_t percent, std::int64_t n) {
    const std::int64_t product = percent * n;
    std::int64_t head = product / 100;
    const std::int64_t rest = product % 100;
    if (rest > 50 || (rest == 50 && head % 2 != 0))
        ++head;
    return head;
}

void CheckMiddleFade(std::u16string_view text, std::u16string_view out, std::uint32_t start,
                     std::uint32_t end, const Percent& percent) {
    const auto n = static_cast<std::int64_t>(CountCharacters(text));
    std::optional<std::int64_t> head;
    if (percent.whole)
        head = HeadLength(*percent.whole, n);
    if (percent.alwaysDeclines || (head && (*head < 1 || n - *head < 1))) {
        CHECK(out == text);
        return;
    }
    // Junk that the engine may or may not read as a number: the plain text
    // is a fair answer.
    if (!head && out == text)
        return;
    const std::vector<Rgb> colors = ChannelCodes(ReadTags(out, text));
    const Rgb from = FromColor(start);
    const Rgb to = FromColor(end);
    const auto size = colors.size();
    if (head) {
        const auto split = static_cast<std::size_t>(*head);
        CHECK(IsChannelRun(colors, 0, split, from, to));
        CHECK(IsChannelRun(colors, split, size, to, from));
        return;
    }
    // Some split must still give the two runs.
    bool found = false;
    for (std::size_t split = 1; split < size && !found; ++split)
        found = colors[split] == to && IsChannelRun(colors, 0, split, from, to) &&
                IsChannelRun(colors, split, size, to, from);
    CHECK(found);
}

void CheckGenerate(std::u16string_view text, std::uint32_t start, std::uint32_t end,
                   std::u16string_view method, const Percent& percent, bool repeat) {
    RandomSource& random = SharedRandom();
    const RandomSource before = random;
    const std::u16string out =
        GenerateFade(text, static_cast<ColorValue>(start), static_cast<ColorValue>(end), method,
                     percent.text, random);
    if (text.empty()) {
        CHECK(out.empty());
        return;
    }
    const std::size_t n = CountCharacters(text);
    CHECK(CharacterCount(text) == n);

    if (method == kOriginalFade) {
        const std::vector<Rgb> colors = ChannelCodes(ReadTags(out, text));
        CHECK(IsChannelRun(colors, 0, colors.size(), FromColor(start), FromColor(end)));
    } else if (method == kMiddleFade) {
        CheckMiddleFade(text, out, start, end, percent);
    } else if (method == kNewFade) {
        const auto codes = ReadTags(out, text);
        const std::int64_t step =
            (std::int64_t{end} - std::int64_t{start}) / static_cast<std::int64_t>(n);
        for (std::size_t k = 0; k < codes.size(); ++k) {
            CheckPackedCode(codes[k], 6);
            CHECK(HexValue(codes[k]) == start + static_cast<std::int64_t>(k) * step);
        }
    } else if (method == kRandomColors) {
        const auto codes = ReadTags(out, text);
        // One colour is drawn before the first character and one after
        // each, so the source moves on by n + 1 colours.
        RandomSource replay = before;
        for (auto code : codes) {
            CheckPackedCode(code, 7);
            const std::uint32_t value = HexValue(code);
            CHECK(value <= kMaxRandomColor);
            CHECK(static_cast<std::int64_t>(value) == RandomColor(replay));
        }
        RandomColor(replay);
        RandomSource after = random;
        CHECK(replay.Next() == after.Next() && replay.Next() == after.Next());
    } else {
        CHECK(out == text);
    }

    if (repeat && method != kRandomColors) {
        // Nothing but the random source carries over between generations.
        CHECK(GenerateFade(text, static_cast<ColorValue>(start), static_cast<ColorValue>(end),
                           method, percent.text, random) == out);
    }
}

void CheckChannelSample(const std::array<ColorValue, 8>& samples, std::size_t count,
                        std::uint32_t start, std::uint32_t end) {
    std::vector<Rgb> colors{FromColor(start)};
    for (std::size_t k = 0; k < count; ++k) {
        CHECK(samples[k] >= 0 && samples[k] <= kMaxColor);
        colors.push_back(FromColor(static_cast<std::uint32_t>(samples[k])));
    }
    CHECK(colors.back() == FromColor(end));
    CHECK(IsChannelRun(colors, 0, colors.size(), FromColor(start), FromColor(end)));
}

void CheckSamples(std::u16string_view method, std::uint32_t start, std::uint32_t end) {
    RandomSource& random = SharedRandom();
    const auto color = [](std::uint32_t value) { return static_cast<ColorValue>(value); };

    const auto original = SampleFade(kOriginalFade, color(start), color(end), random);
    CHECK(original);
    CheckChannelSample(*original, 8, start, end);

    // The Middle Fade's quarter steps are the Original Fade's even eighths,
    // and its strip is a mirror image.
    const auto middle = SampleFade(kMiddleFade, color(start), color(end), random);
    CHECK(middle);
    CheckChannelSample(*middle, 4, start, end);
    for (std::size_t k = 0; k < 4; ++k) {
        CHECK((*middle)[k] == (*original)[2 * k + 1]);
        CHECK((*middle)[k] == (*middle)[7 - k]);
    }

    const auto packed = SampleFade(kNewFade, color(start), color(end), random);
    CHECK(packed);
    const std::int64_t step = (std::int64_t{end} - std::int64_t{start}) / 8;
    for (std::size_t k = 0; k < 8; ++k)
        CHECK((*packed)[k] == start + static_cast<std::int64_t>(k + 1) * step);

    const auto randomSamples = SampleFade(kRandomColors, color(start), color(end), random);
    CHECK(randomSamples);
    for (ColorValue value : *randomSamples)
        CHECK(value >= 0 && static_cast<std::uint32_t>(value) <= kMaxRandomColor);

    const bool known =
        std::find(kMethodNames.begin(), kMethodNames.end(), method) != kMethodNames.end();
    const auto chosen = SampleFade(method, color(start), color(end), random);
    CHECK(chosen.has_value() == known);
    if (chosen && method != kRandomColors)
        CHECK(*chosen == *SampleFade(method, color(start), color(end), random));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::uint8_t methodParam = in.Byte();
    const std::uint32_t start = in.Color();
    const std::uint32_t end = in.Color();
    const std::u16string method = MakeMethod(in, flags & 0x0F, methodParam);
    const Percent percent = MakePercent(in);
    const std::u16string text = MakeText(in, (flags & 0x10) != 0);

    CheckGenerate(text, start, end, method, percent, (flags & 0x20) != 0);
    CheckSamples(method, start, end);
    return 0;
}
