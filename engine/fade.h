// SPDX-License-Identifier: MIT
// The fade engine: colour values, colour texts and the markup of the four
// fade methods. Plain values only; the window and the command-line tool
// hand their text over as UTF-16, the same units as QString.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"

namespace lumorra {

// One colour channel, 0 to 255.
using Channel = std::int16_t;

// Method names as the method list spells them; compared exactly.
inline constexpr std::u16string_view kOriginalFade = u"Original Fade";
inline constexpr std::u16string_view kNewFade = u"New Fade";
inline constexpr std::u16string_view kRandomColors = u"Random Colors";
inline constexpr std::u16string_view kMiddleFade = u"Middle Fade";
inline constexpr std::array<std::u16string_view, 4> kMethodNames = {kOriginalFade, kNewFade,
                                                                    kRandomColors, kMiddleFade};

// The fade methods in the list's order; kNone for a text that names none,
// which writes the text bare.
enum class Method { kOriginalFade, kNewFade, kRandomColors, kMiddleFade, kNone };

// The method a list caption names, compared exactly; kNone for any other.
Method MethodByName(std::u16string_view name);
// The list caption of a method; empty for kNone.
std::u16string_view MethodName(Method method);

// The percentage text as a number: plain decimal, blanks around it allowed;
// text that is not one reads as 0, which makes the Middle Fade decline.
double PercentOfText(std::u16string_view text);

// A colour taken apart into channels. Doubles, because fades step them in
// double precision.
struct Channels {
    double blue = 0;
    double green = 0;
    double red = 0;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// The deterministic source of single-precision numbers in [0, 1) shared by
// generation and sample for the whole run. It is PCG32 (XSH-RR, 64-bit
// state) started from a fixed state and never reseeded, so every process
// draws the same sequence.
class RandomSource {
public:
    float Next();

private:
    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

// Uppercase hexadecimal digits without leading zeros ("0" for zero).
std::string HexText(std::uint32_t value);

// Hex text of a channel, filled on the left to at least two digits.
std::string PadHex(Channel value);

// Blue, green and red of a colour, taken from its six-digit hex text.
Channels SplitColor(ColorValue color);

// "&H00" + BBGGRR: the colour literal a swatch reads back as a ColorValue.
std::string MakeColor(Channel blue, Channel green, Channel red);

// The three channels' two-digit hex texts joined in the order given; callers
// pass red, green, blue to get the markup code RRGGBB.
std::string MakeColor2(Channel first, Channel second, Channel third);

// The interpolation rule: step times position, plus from, rounded.
Channel InterpolateChannel(double from, double step, std::int64_t position);

// Character tags for a non-empty stretch fading from one colour toward
// another; the "to" colour itself is never written. Appends to out.
void ChannelRun(std::u16string_view stretch, const Channels& from, const Channels& to,
                std::u16string& out);

// Number of characters in a text: a valid surrogate pair counts once.
std::size_t CharacterCount(std::u16string_view text);

// (65000 r1 + 1) (300 r2 + 0), rounded; 0 to 19,500,300.
ColorValue RandomColor(RandomSource& random);

// The text that the output box is to hold after Generate. The start and end
// colours lie in 0 to 0xFFFFFF. An unknown or empty method, or a Middle Fade
// that declines, yields the plain text. These read their texts once and run
// the one fade (Generate in fadesettings.h) with the classic settings.
std::u16string GenerateFade(std::u16string_view text, ColorValue start, ColorValue end,
                            std::u16string_view method, std::u16string_view percent,
                            RandomSource& random);

// The same, written into out, whose memory is reused: a caller that
// generates again and again saves the cost of fresh pages for every result.
void GenerateFade(std::u16string_view text, ColorValue start, ColorValue end,
                  std::u16string_view method, std::u16string_view percent, RandomSource& random,
                  std::u16string& out);

// What a fade gives each character of a text: the meeting point of the fades
// and the writers of every format.
struct CharacterColors {
    // One code per character, as the classic markup writes it: 0xRRGGBB for
    // Original and Middle Fade, the packed value itself for New Fade and
    // Random Colors. Empty when the fade writes the text bare (an empty text,
    // a declining Middle Fade, an unknown method).
    std::vector<std::uint32_t> codes;
    // The codes are packed values, written as their own hex text of one to
    // eight digits; a browser reads such a code by the legacy colour rules.
    bool packed = false;
};

// The Middle Fade's split of n characters at a percentage: characters in
// the head, or nothing when the fade declines.
std::optional<std::size_t> MiddleHeadCharacters(std::size_t n, double percent);

// The eight sample swatch colours, or nothing for an unknown method.
std::optional<std::array<ColorValue, 8>> SampleFade(std::u16string_view method, ColorValue start,
                                                    ColorValue end, RandomSource& random);

// The classic fade's own tight loop, the fast case of the one fade: the
// classic FONT markup, channel by channel, a character a code point. Returns
// the number of tags it wrote.
std::size_t ClassicFade(std::u16string_view text, ColorValue start, ColorValue end, Method method,
                        double percent, RandomSource& random, std::u16string& out);

} // namespace lumorra
