// SPDX-License-Identifier: MIT
#include "fade.h"

#include "channel.h"
#include "fadesettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace lumorra {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::u16string_view kTagOpen = u"<FONT COLOR=#";
constexpr std::u16string_view kTagClose = u"</FONT>";

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Units in the character that starts at position i: two for a valid
// surrogate pair, else one.
std::size_t CharacterWidth(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

// Unit offset of the character with index count.
std::size_t OffsetOfCharacter(std::u16string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t k = 0; k < count; ++k)
        offset += CharacterWidth(text, offset);
    return offset;
}

// The two uppercase hex digits of every channel value, ready to store.
constexpr auto kHexPairs = [] {
    std::array<std::array<char16_t, 2>, 256> pairs{};
    for (std::size_t v = 0; v < pairs.size(); ++v)
        pairs[v] = {static_cast<char16_t>(kHexDigits[v >> 4]),
                    static_cast<char16_t>(kHexDigits[v & 0xF])};
    return pairs;
}();

char16_t* WriteHexPair(char16_t* out, unsigned value) {
    std::memcpy(out, kHexPairs[value & 0xFF].data(), sizeof(kHexPairs[0]));
    return out + 2;
}

char16_t* WriteText(char16_t* out, std::u16string_view text) {
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    return out + text.size();
}

// Appends one character tag whose code is the given hex text.
void AppendTag(std::u16string& out, std::string_view code, std::u16string_view character) {
    out += kTagOpen;
    out.append(code.begin(), code.end());
    out += u'>';
    out += character;
    out += kTagClose;
}

using channel::ChannelAt;
using channel::RoundSmallHalfEven;

Channels StepsBetween(const Channels& from, const Channels& to, double count) {
    return {(to.blue - from.blue) / count, (to.green - from.green) / count,
            (to.red - from.red) / count};
}

// Output units of a channel run: every tag is the same length but for its
// character.
constexpr std::size_t kChannelTagFrame = kTagOpen.size() + 6 + 1 + kTagClose.size();

std::size_t ChannelRunSize(std::u16string_view stretch, std::size_t characters) {
    return characters * kChannelTagFrame + stretch.size();
}

// The colour of every character of a channel run, in order: calls
// emit(offset, width, red, green, blue) for each. The writer is a template
// parameter so that the classic markup is written in the same tight loop.
template <typename Emit>
void ForEachChannelColor(std::u16string_view stretch, std::size_t characters, const Channels& from,
                         const Channels& to, Emit&& emit) {
    const Channels step = StepsBetween(from, to, static_cast<double>(characters));
    auto red = static_cast<unsigned>(from.red);
    auto green = static_cast<unsigned>(from.green);
    auto blue = static_cast<unsigned>(from.blue);
    double position = 0;
    const std::size_t size = stretch.size();
    for (std::size_t i = 0; i < size;) {
        const std::size_t width = CharacterWidth(stretch, i);
        emit(i, width, red, green, blue);
        i += width;
        position += 1;
        red = ChannelAt(from.red, step.red, position);
        green = ChannelAt(from.green, step.green, position);
        blue = ChannelAt(from.blue, step.blue, position);
    }
}

// Writes the tags of a channel run from p on, into space already there;
// returns the end.
char16_t* WriteChannelRun(std::u16string_view stretch, std::size_t characters, const Channels& from,
                          const Channels& to, char16_t* p) {
    ForEachChannelColor(stretch, characters, from, to,
                        [&p, stretch](std::size_t i, std::size_t width, unsigned red,
                                      unsigned green, unsigned blue) {
                            p = WriteText(p, kTagOpen);
                            p = WriteHexPair(p, red);
                            p = WriteHexPair(p, green);
                            p = WriteHexPair(p, blue);
                            *p++ = u'>';
                            *p++ = stretch[i];
                            if (width == 2)
                                *p++ = stretch[i + 1];
                            p = WriteText(p, kTagClose);
                        });
    return p;
}

// Makes out exactly size units long for overwriting. A buffer that is
// already long enough is only cut, so reusing one costs no filling.
char16_t* OverwriteTo(std::u16string& out, std::size_t size) {
    out.resize(size);
    return out.data();
}

} // namespace

double PercentOfText(std::u16string_view text) {
    std::string narrow;
    for (char16_t unit : text) {
        if (unit > 0x7F)
            return 0;
        narrow += static_cast<char>(unit);
    }
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const auto last = narrow.find_last_not_of(" \t");
    const char* begin = narrow.data() + first;
    const char* end = narrow.data() + last + 1;
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

Method MethodByName(std::u16string_view name) {
    for (std::size_t i = 0; i < kMethodNames.size(); ++i) {
        if (kMethodNames[i] == name)
            return static_cast<Method>(i);
    }
    return Method::kNone;
}

std::u16string_view MethodName(Method method) {
    const auto index = static_cast<std::size_t>(method);
    return index < kMethodNames.size() ? kMethodNames[index] : std::u16string_view();
}

std::optional<std::size_t> MiddleHeadCharacters(std::size_t n, double percent) {
    const double f = RoundHalfEven(percent * static_cast<double>(n) / 100);
    const double s = static_cast<double>(n) - f;
    if (f < 1 || s < 1)
        return std::nullopt;
    return static_cast<std::size_t>(f);
}

namespace {

std::size_t MiddleFade(std::u16string_view text, ColorValue start, ColorValue end, double percent,
                       std::u16string& out) {
    const Channels from = SplitColor(start);
    const Channels to = SplitColor(end);
    const std::size_t n = CharacterCount(text);
    const auto headCount = MiddleHeadCharacters(n, percent);
    if (!headCount) {
        out.assign(text);
        return 0;
    }
    const std::size_t headCharacters = *headCount;
    const std::size_t split = OffsetOfCharacter(text, headCharacters);
    const std::u16string_view head = text.substr(0, split);
    const std::u16string_view tail = text.substr(split);
    char16_t* p = OverwriteTo(out, ChannelRunSize(text, n));
    p = WriteChannelRun(head, headCharacters, from, to, p);
    WriteChannelRun(tail, n - headCharacters, to, from, p);
    return n;
}

// Codes are the packed value's own hex text, of varying length.
template <typename NextValue>
std::size_t PackedFade(std::u16string_view text, ColorValue first, NextValue next,
                       std::u16string& out) {
    out.reserve(text.size() * 29);
    ColorValue value = first;
    std::size_t tags = 0;
    for (std::size_t i = 0; i < text.size(); ++tags) {
        const std::size_t width = CharacterWidth(text, i);
        AppendTag(out, HexText(static_cast<std::uint32_t>(value)), text.substr(i, width));
        i += width;
        value = next(value);
    }
    return tags;
}

// Step of the New Fade: the difference divided by the count, truncated
// toward zero. Wide types keep it exact for any length.
std::int64_t PackedStep(ColorValue start, ColorValue end, std::int64_t count) {
    return (static_cast<std::int64_t>(end) - start) / count;
}

} // namespace

float RandomSource::Next() {
    // PCG32 XSH-RR with the reference multiplier and increment.
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    const std::uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
    // The top 24 bits fill a float's mantissa exactly: 0 <= result < 1.
    return static_cast<float>(bits >> 8) * 0x1p-24F;
}

double RoundHalfEven(double value) {
    // Larger values are whole already (or not numbers at all).
    if (!(std::fabs(value) < 0x1p51))
        return value;
    return RoundSmallHalfEven(value);
}

std::string HexText(std::uint32_t value) {
    char digits[8];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return std::string(p, end);
}

std::string PadHex(Channel value) {
    std::string text = HexText(static_cast<std::uint16_t>(value));
    while (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

Channels SplitColor(ColorValue color) {
    // Blue is the first two digits of the hex text filled to six, green the
    // next two, red the last two. For 0..0xFFFFFF that is bytes 2, 1 and 0.
    const auto value = static_cast<std::uint32_t>(color);
    const std::size_t digits = std::max<std::size_t>(HexText(value).size(), 6);
    const auto byteAt = [value](std::size_t shift) {
        return static_cast<double>((value >> shift) & 0xFF);
    };
    return {byteAt(4 * (digits - 2)), byteAt(4 * (digits - 4)), byteAt(0)};
}

std::string MakeColor(Channel blue, Channel green, Channel red) {
    return "&H00" + PadHex(blue) + PadHex(green) + PadHex(red);
}

std::string MakeColor2(Channel first, Channel second, Channel third) {
    return PadHex(first) + PadHex(second) + PadHex(third);
}

Channel InterpolateChannel(double from, double step, std::int64_t position) {
    return static_cast<Channel>(ChannelAt(from, step, static_cast<double>(position)));
}

void ChannelRun(std::u16string_view stretch, const Channels& from, const Channels& to,
                std::u16string& out) {
    const std::size_t characters = CharacterCount(stretch);
    const std::size_t base = out.size();
    out.resize(base + ChannelRunSize(stretch, characters));
    WriteChannelRun(stretch, characters, from, to, out.data() + base);
}

std::size_t CharacterCount(std::u16string_view text) {
    // Every low surrogate right after a high one closes a pair; no unit can
    // belong to two pairs, so counting them needs no walk from the start.
    std::size_t pairs = 0;
    for (std::size_t i = 1; i < text.size(); ++i)
        pairs += static_cast<std::size_t>(IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1]));
    return text.size() - pairs;
}

ColorValue RandomColor(RandomSource& random) {
    const float r1 = random.Next();
    const float r2 = random.Next();
    const double left = 65000.0 * static_cast<double>(r1) + 1.0;
    const float right = 300.0F * r2 + 0.0F;
    return static_cast<ColorValue>(RoundHalfEven(left * static_cast<double>(right)));
}

std::u16string GenerateFade(std::u16string_view text, ColorValue start, ColorValue end,
                            std::u16string_view method, std::u16string_view percent,
                            RandomSource& random) {
    std::u16string out;
    GenerateFade(text, start, end, method, percent, random, out);
    return out;
}

void GenerateFade(std::u16string_view text, ColorValue start, ColorValue end,
                  std::u16string_view method, std::u16string_view percent, RandomSource& random,
                  std::u16string& out) {
    Generate(text, ClassicSettings(start, end, method, percent), random, out);
}

std::size_t ClassicFade(std::u16string_view text, ColorValue start, ColorValue end, Method method,
                        double percent, RandomSource& random, std::u16string& out) {
    if (text.empty()) {
        out.clear();
        return 0;
    }
    switch (method) {
    case Method::kMiddleFade:
        return MiddleFade(text, start, end, percent, out);
    case Method::kOriginalFade: {
        const std::size_t n = CharacterCount(text);
        WriteChannelRun(text, n, SplitColor(start), SplitColor(end),
                        OverwriteTo(out, ChannelRunSize(text, n)));
        return n;
    }
    case Method::kNewFade: {
        out.clear();
        const std::int64_t step =
            PackedStep(start, end, static_cast<std::int64_t>(CharacterCount(text)));
        return PackedFade(
            text, start, [step](ColorValue value) { return static_cast<ColorValue>(value + step); },
            out);
    }
    case Method::kRandomColors:
        out.clear();
        return PackedFade(
            text, RandomColor(random), [&random](ColorValue) { return RandomColor(random); }, out);
    case Method::kNone:
        break;
    }
    out.assign(text);
    return 0;
}

std::optional<std::array<ColorValue, 8>> SampleFade(std::u16string_view method, ColorValue start,
                                                    ColorValue end, RandomSource& random) {
    return SampleFade(ClassicSettings(start, end, method, u""), random);
}

} // namespace lumorra
