// SPDX-License-Identifier: MIT
// emscripten's C++ library declares no floating-point from_chars; the
// page's build reads such numbers here instead, by the same grammar (no
// leading '+', no hex, an exponent unless fixed) and musl's correctly
// rounded strtod. Forced into every source of the page's build.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result lumorra_from_chars(const char* first, const char* last, double& value,
                                            chars_format format = chars_format::general) {
    const char* at = first;
    const auto digits = [&at, last] {
        const char* from = at;
        while (at < last && *at >= '0' && *at <= '9')
            ++at;
        return at - from;
    };
    if (at < last && *at == '-')
        ++at;
    auto whole = digits();
    if (at < last && *at == '.') {
        ++at;
        const auto fraction = digits();
        if (whole + fraction == 0)
            return {first, errc::invalid_argument};
        whole += fraction;
    }
    if (whole == 0)
        return {first, errc::invalid_argument};
    if (format != chars_format::fixed && at < last && (*at == 'e' || *at == 'E')) {
        const char* mark = at++;
        if (at < last && (*at == '+' || *at == '-'))
            ++at;
        if (digits() == 0)
            at = mark;
    }
    const std::string copy(first, at);
    value = std::strtod(copy.c_str(), nullptr);
    return {at, errc()};
}

template <class T>
inline from_chars_result lumorra_from_chars(const char* first, const char* last, T& value,
                                            int base = 10) {
    return from_chars(first, last, value, base);
}

} // namespace std

#define from_chars lumorra_from_chars
