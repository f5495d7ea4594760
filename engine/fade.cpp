// SPDX-License-Identifier: MIT
#include "fade.h"

#include "channel.h"
#include "colorsequence.h"
#include "fadesettings.h"
#include "formats/font.h"
#include "formats/write.h"
#include "text/decimal.h"
#include "text/utf.h"

#include <algorithm>
#include <cmath>

namespace lumorra {
namespace {

// Output units of a channel tag: every one is the same length but for its
// character.
constexpr std::size_t kChannelTagFrame = FontWriter::kOpen.kSize + 6 + 1 + FontWriter::kClose.kSize;

std::size_t ChannelTagsSize(std::u16string_view text, std::size_t characters) {
    return characters * kChannelTagFrame + text.size();
}

// The tags of a channel sequence's n characters, the whole text's, into
// room made for exactly them: the FONT writer's own pieces, without the
// choices of the shared loop (merging, plain spaces), which the classic
// markup never makes.
void WriteChannelTags(std::u16string_view text, std::size_t n, ColorSequence& sequence,
                      Room<std::u16string> room) {
    sequence.ForEach(n, [out = room, i = std::size_t{0}, text](std::uint32_t code) mutable {
        const std::size_t next = NextCodePoint(text, i);
        FontWriter::Open(out, code, false, 0, {});
        FontWriter::Character(out, std::u16string_view(text.data() + i, next - i), false);
        FontWriter::Close(out);
        i = next;
    });
}

// Makes out exactly size units long for overwriting. A buffer that is
// already long enough is only cut, so reusing one costs no filling.
Room<std::u16string> OverwriteTo(std::u16string& out, std::size_t size) {
    out.resize(size);
    return Room<std::u16string>(out, 0);
}

// Codes are the packed value's own hex text, of varying length.
void WritePackedTags(std::u16string_view text, std::size_t n, ColorSequence& sequence,
                     std::u16string& out) {
    out.reserve(text.size() * 29);
    for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
        const std::size_t next = NextCodePoint(text, i);
        FontWriter::Open(out, sequence.At(k), true, 0, {});
        FontWriter::Character(out, text.substr(i, next - i), false);
        FontWriter::Close(out);
        i = next;
    }
    // The classic loop draws the next colour after every character, the
    // last one too.
    if (sequence.Random())
        sequence.At(n);
}

using channel::ChannelAt;
using channel::RoundSmallHalfEven;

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
    return ParseDecimal(std::string_view(begin, static_cast<std::size_t>(end - begin)),
                        DecimalForm::kFixed)
        .value_or(0);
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
        *--p = write::kUpperHex[value & 0xF];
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
    ColorSequence sequence = ColorSequence::ForChannelRun(from, to, characters);
    const std::size_t base = out.size();
    out.resize(base + ChannelTagsSize(stretch, characters));
    WriteChannelTags(stretch, characters, sequence, Room<std::u16string>(out, base));
}

std::size_t CharacterCount(std::u16string_view text) {
    // Every low surrogate right after a high one closes a pair; no unit can
    // belong to two pairs, so counting them needs no walk from the start.
    std::size_t pairs = 0;
    for (std::size_t i = 1; i < text.size(); ++i)
        pairs += static_cast<std::size_t>(ClosesSurrogatePair(text, i));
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
    const std::size_t n = CharacterCount(text);
    ColorSequence sequence(ClassicSettings(start, end, method, percent), n, random);
    if (sequence.None()) {
        out.assign(text);
        return 0;
    }
    if (sequence.Packed()) {
        out.clear();
        WritePackedTags(text, n, sequence, out);
    } else {
        WriteChannelTags(text, n, sequence, OverwriteTo(out, ChannelTagsSize(text, n)));
    }
    return n;
}

std::optional<std::array<ColorValue, 8>> SampleFade(std::u16string_view method, ColorValue start,
                                                    ColorValue end, RandomSource& random) {
    return SampleFade(ClassicSettings(start, end, method, u""), random);
}

} // namespace lumorra
