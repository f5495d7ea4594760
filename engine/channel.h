// The rounding of every channel colour, inline for the loops that write
// each character; only the engine's own sources, built without fused
// multiply-add, include it.
#pragma once

namespace lumorra::channel {

// Rounds halves to even for values well inside +-2^51: adding 1.5 * 2^52
// leaves no bits below the units, so the addition itself rounds, in the
// default round-to-nearest-even mode, exactly as nearbyint would, without a
// library call.
inline double RoundSmallHalfEven(double value) {
    constexpr double kShift = 0x1.8p52;
    return (value + kShift) - kShift;
}

// The interpolation rule, the one rounding that every channel colour goes
// through: the product, then the sum, then the rounding, which needs no
// range check for channels.
inline unsigned ChannelAt(double from, double step, double position) {
    const double product = step * position;
    return static_cast<unsigned>(RoundSmallHalfEven(product + from));
}

} // namespace lumorra::channel
