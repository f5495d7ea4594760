// SPDX-License-Identifier: MIT
// A colour as the fade engine holds it, and the one place that knows its
// byte order.
#pragma once

#include <cstdint>

namespace lumorra {

// A colour packed as 0x00BBGGRR, red in the low byte: how the swatches hold
// a colour and how the New Fade and Random Colors step through numbers, so
// it may exceed 0xFFFFFF there.
using ColorValue = std::int32_t;

inline constexpr ColorValue kMaxColor = 0xFFFFFF;

// A colour value with its channels. Web colours and the markup write
// 0xRRGGBB, red in the high byte: Rgb() and FromRgb() convert between the two.
class Color {
public:
    constexpr Color() = default;
    // Implicit: a packed value is a colour.
    constexpr Color(ColorValue value) : value_(value) {}

    static constexpr Color FromRgb(std::uint32_t rgb) {
        return FromChannels(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    static constexpr Color FromChannels(unsigned red, unsigned green, unsigned blue) {
        return static_cast<ColorValue>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
    }
    // 0xRRGGBB from three channels, the markup's code.
    static constexpr std::uint32_t RgbOf(unsigned red, unsigned green, unsigned blue) {
        return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
    }

    constexpr ColorValue Value() const { return value_; }
    constexpr operator ColorValue() const { return value_; }
    // The low 24 bits as 0xRRGGBB.
    constexpr std::uint32_t Rgb() const { return RgbOf(Red(), Green(), Blue()); }
    constexpr unsigned Red() const { return static_cast<std::uint32_t>(value_) & 0xFF; }
    constexpr unsigned Green() const { return static_cast<std::uint32_t>(value_) >> 8 & 0xFF; }
    constexpr unsigned Blue() const { return static_cast<std::uint32_t>(value_) >> 16 & 0xFF; }

private:
    ColorValue value_ = 0;
};

} // namespace lumorra
