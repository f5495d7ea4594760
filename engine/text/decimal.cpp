// SPDX-License-Identifier: MIT
// Written here rather than taken from the C++ library: the floating-point
// std::from_chars is missing from some (emscripten's), and strtod follows
// the locale's decimal point. Most numbers take Clinger's fast path, where
// the digits and the power of ten are both exact doubles and one correctly
// rounded IEEE operation gives the nearest double. The rest start from an
// estimate and step one unit in the last place at a time, comparing the
// exact decimal value with the midpoints between neighbouring doubles in
// integer arithmetic, so every result is the correctly rounded one.
#include "text/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace lumorra {
namespace {

// Digits past these change a result only through whether they are all
// zero: a double's midpoints have at most 767 significant digits.
constexpr std::size_t kMaxDigits = 800;

// A non-negative integer of any size, in 32-bit limbs, lowest first.
class Big {
public:
    explicit Big(std::uint64_t value) {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }
    static Big FromDigits(std::string_view digits) {
        Big big(0);
        for (std::size_t at = 0; at < digits.size();) {
            std::uint32_t chunk = 0;
            std::uint32_t scale = 1;
            for (int k = 0; k < 9 && at < digits.size(); ++k, ++at) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
                scale *= 10;
            }
            big.MulAdd(scale, chunk);
        }
        return big;
    }
    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    void MulPow10(long long exponent) {
        for (; exponent >= 9; exponent -= 9)
            MulAdd(1000000000, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 10;
        MulAdd(rest, 0);
    }
    void ShiftLeft(long long bits) {
        if (limbs_.empty() || bits <= 0)
            return;
        const auto words = static_cast<std::size_t>(bits / 32);
        const int shift = static_cast<int>(bits % 32);
        if (shift != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - shift);
                limb = (limb << shift) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), words, 0);
    }
    friend int Compare(const Big& a, const Big& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// A finite double >= 0 as mantissa x 2^exponent with an integer mantissa.
struct Binary {
    std::uint64_t mantissa;
    long long exponent;
};

Binary Split(double value) {
    if (value == 0)
        return {0, 0};
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)),
            static_cast<long long>(exponent) - 53};
}

// The exact decimal digits x 10^exponent, compared with the point halfway
// between the doubles low and high next to each other (high may be the
// infinity after the largest double).
int CompareWithMidpoint(const Big& digits, long long exponent, double low, double high) {
    const Binary a = Split(low);
    const Binary b =
        std::isinf(high) ? Binary{std::uint64_t{1} << 53, Split(low).exponent} : Split(high);
    const long long common = low == 0 ? b.exponent : std::min(a.exponent, b.exponent);
    const std::uint64_t sum = (low == 0 ? 0 : a.mantissa << (a.exponent - common)) +
                              (b.mantissa << (b.exponent - common));
    // The midpoint is sum x 2^(common - 1).
    Big left = digits;
    Big right(sum);
    if (exponent >= 0)
        left.MulPow10(exponent);
    else
        right.MulPow10(-exponent);
    const long long binary = common - 1;
    if (binary >= 0)
        right.ShiftLeft(binary);
    else
        left.ShiftLeft(-binary);
    return Compare(left, right);
}

bool EvenMantissa(double value) {
    // memcpy rather than std::bit_cast, which emscripten's C++ library lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 1) == 0;
}

// The double nearest to digits x 10^exponent (digits without leading or
// trailing zeros, not empty): infinity or zero when out of range.
double Nearest(const std::string& digits, long long exponent) {
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const auto count = static_cast<long long>(digits.size());
    const auto leadingValue = [&digits](long long n) {
        std::uint64_t value = 0;
        for (long long i = 0; i < n; ++i)
            value =
                value * 10 + static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)] - '0');
        return static_cast<double>(value);
    };
    if (count <= 15 && exponent >= -22 && exponent <= 22) {
        const double value = leadingValue(count);
        return exponent >= 0 ? value * kPowers[exponent] : value / kPowers[-exponent];
    }
    // Beyond these it is out of range whatever the digits: 10^310 > the
    // largest double, and 10^-324 < half the smallest.
    if (count + exponent > 310)
        return std::numeric_limits<double>::infinity();
    if (count + exponent <= -324)
        return 0;

    const long long leading = std::min(count, 19LL);
    const long long scale = exponent + (count - leading);
    double x = leadingValue(leading) * std::pow(10.0, static_cast<double>(scale / 2)) *
               std::pow(10.0, static_cast<double>(scale - scale / 2));
    if (std::isinf(x))
        x = std::numeric_limits<double>::max();
    if (!(x > 0))
        x = std::numeric_limits<double>::denorm_min();
    const Big exact = Big::FromDigits(digits);
    for (;;) {
        const double high = std::nextafter(x, std::numeric_limits<double>::infinity());
        int side = CompareWithMidpoint(exact, exponent, x, high);
        if (side > 0) {
            x = high;
            if (std::isinf(x))
                return x;
            continue;
        }
        if (side == 0)
            return EvenMantissa(x) ? x : high;
        const double low = std::nextafter(x, 0.0);
        side = CompareWithMidpoint(exact, exponent, low, x);
        if (side < 0) {
            x = low;
            if (x == 0)
                return 0;
            continue;
        }
        if (side == 0)
            return EvenMantissa(low) ? low : x;
        return x;
    }
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text, DecimalForm form) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    // The value is digits x 10^exponent; digits has no leading zeros.
    std::string digits;
    long long exponent = 0;
    bool any = false;
    bool dropped = false;
    const auto take = [&](char digit, bool fraction) {
        any = true;
        if (digits.empty() && digit == '0') {
            exponent -= fraction ? 1 : 0;
        } else if (digits.size() < kMaxDigits) {
            digits += digit;
            exponent -= fraction ? 1 : 0;
        } else {
            dropped = dropped || digit != '0';
            exponent += fraction ? 0 : 1;
        }
    };
    for (; isDigit(at); ++at)
        take(text[at], false);
    if (at < text.size() && text[at] == '.') {
        for (++at; isDigit(at); ++at)
            take(text[at], true);
    }
    if (!any)
        return std::nullopt;
    if (form == DecimalForm::kGeneral && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool below = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (!isDigit(at))
            return std::nullopt;
        // Held short of overflow; past a few hundred it is out of range anyway.
        long long power = 0;
        for (; isDigit(at); ++at)
            power = std::min(power * 10 + (text[at] - '0'), 1000000000LL);
        exponent += below ? -power : power;
    }
    if (at != text.size())
        return std::nullopt;
    if (dropped) {
        // A nonzero digit past the kept ones: one more below them all
        // stands for it.
        digits += '1';
        --exponent;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty())
        return negative ? -0.0 : 0.0;
    const double value = Nearest(digits, exponent);
    if (std::isinf(value) || value == 0)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace lumorra
