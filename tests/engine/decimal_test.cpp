// SPDX-License-Identifier: MIT
// The engine's decimal parser gives what std::from_chars gives, as the
// engine's callers take it (the whole text, a finite result in range), on
// a table of the forms that matter and on a sweep of generated numbers,
// midpoints between doubles among them.
#include "text/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace {

using lumorra::DecimalForm;

std::optional<double> FromChars(std::string_view text, DecimalForm form) {
    double value = 0;
    const auto [end, error] = std::from_chars(
        text.data(), text.data() + text.size(), value,
        form == DecimalForm::kFixed ? std::chars_format::fixed : std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Both forms agree with from_chars on text, to the bit (the sign of zero
// included).
void ExpectSame(const std::string& text) {
    for (const DecimalForm form : {DecimalForm::kFixed, DecimalForm::kGeneral}) {
        const std::optional<double> want = FromChars(text, form);
        const std::optional<double> got = lumorra::ParseDecimal(text, form);
        ASSERT_EQ(got.has_value(), want.has_value())
            << '"' << text << "\" " << (form == DecimalForm::kFixed ? "fixed" : "general");
        if (want) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*want))
                << '"' << text << "\" gives " << *got << ", not " << *want;
        }
    }
}

TEST(Decimal, FormsAndLimitsAsFromChars) {
    const char* const cases[] = {
        // Forms the callers take and refuse.
        "0",
        "-0",
        "00",
        "5",
        "-5",
        "12.5",
        "5.",
        ".5",
        "-.5",
        "0.000",
        "007.250",
        "",
        "-",
        ".",
        "-.",
        "+5",
        "--5",
        "5-",
        " 5",
        "5 ",
        "1,5",
        "1.2.3",
        "e5",
        ".e5",
        "1e",
        "1e+",
        "1e-",
        "1e5",
        "1E5",
        "1e+05",
        "2.5e-3",
        "-2.5E-3",
        "1e5.5",
        "1ee5",
        "0x10",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "NaN",
        "nan(1)",
        "\xd9\xa1",
        // Exact and inexact fractions, the fast path's edges.
        "0.1",
        "0.2",
        "0.3",
        "1.1",
        "255",
        "33.333333333333333",
        "999999999999999",
        "9999999999999999",
        "12345678901234567890",
        "1e22",
        "1e23",
        "123456789012345e22",
        "9007199254740993",
        "9007199254740992.5",
        // The ends of the range: the largest double, overflow, subnormals,
        // rounding to zero.
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "1.797693134862315807937e308",
        "179769313486231580793728971405301e276",
        "1e308",
        "1e309",
        "1e400",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "1e-310",
        "4.9406564584124654e-324",
        "4e-324",
        "3e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327e-324",
        "2e-324",
        "1e-324",
        "1e-400",
        "-1e-400",
        "0e99999",
        "0.0e-99999",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "0.00000000000000000000000000000000000000000000000000000000000000000001e68",
        // A midpoint between two doubles, exactly, then just above.
        "9007199254740993.0000000000000000000000000000000000000000000000000001",
        "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264"
        "991818081799618989828234772285886546332835517796989819938739800539093906315035659515570"
        "226392290858392449105184435931802849936536152500319370457678249219365623669863658480757"
        "001585769269903706311928279558551332927834338409351978015531246597263579574622766465272"
        "827220056374006485499977096599470454020828166226237857393450736339007967761930577506740"
        "176324673600968951340535537458516661134223766678604162159680461914467291840300530057530"
        "849048765391711386591646239524912623653881879636239373280423891018672348497668235089863"
        "388587925628302755995657524455507255189313690836254779186948667994968324049705821028513"
        "185451396213837722826145437693412532098591327667236328125",
    };
    for (const char* text : cases)
        ExpectSame(text);
}

// The decimal text of a long double, all its digits: exact, so the
// midpoints between neighbouring doubles can be written down.
std::string Exact(long double value) {
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%.1100Le", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    std::size_t last = e;
    while (text[last - 1] == '0')
        --last;
    return text.substr(0, last) + text.substr(e);
}

TEST(Decimal, SweepAsFromChars) {
    std::mt19937_64 random(26);
    const auto below = [&random](std::uint64_t n) { return random() % n; };
    std::string text;
    // Strings of number characters, most of them not numbers.
    for (int i = 0; i < 60000; ++i) {
        text.clear();
        for (auto n = below(12); n-- > 0;)
            text += "0123456789.-+eE"[below(15)];
        ExpectSame(text);
    }
    // Numbers of every size: up to 40 digits, a point anywhere, an exponent
    // anywhere in and past the range.
    for (int i = 0; i < 60000; ++i) {
        text = below(4) == 0 ? "-" : "";
        const auto digits = 1 + below(40);
        const auto point = below(digits + 2);
        for (std::uint64_t d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + below(10));
        }
        if (below(3) != 0)
            text += "e" + std::to_string(static_cast<int>(below(760)) - 380);
        ExpectSame(text);
    }
    // Doubles as printed, and the exact midpoints next to them, with a little
    // more and a little less: the hard cases of rounding.
    for (int i = 0; i < 3000; ++i) {
        double value = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFFULL);
        if (!std::isfinite(value))
            continue;
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.17g", value);
        ExpectSame(printed);
        const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        if (std::isinf(next))
            continue;
        const std::string middle = Exact((static_cast<long double>(value) + next) / 2);
        ExpectSame(middle);
        const std::size_t e = middle.find('e');
        ExpectSame(middle.substr(0, e) + "0000001" + middle.substr(e));
        ExpectSame(middle.substr(0, e - 1) + middle.substr(e));
    }
}

// Every run of number characters in the fuzzers' seeds and findings, and
// every tail of it: the numbers that markup, stops and percentages there
// hold.
TEST(Decimal, FuzzInputsAsFromChars) {
    std::size_t runs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMORRA_FUZZ_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".cpp")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        const auto numeric = [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' ||
                   c == 'E';
        };
        for (std::size_t at = 0; at < bytes.size();) {
            if (!numeric(bytes[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < bytes.size() && numeric(bytes[end]))
                ++end;
            for (std::size_t from = at; from < end && from < at + 64; ++from)
                ExpectSame(bytes.substr(from, end - from));
            ++runs;
            at = end;
        }
    }
    EXPECT_GT(runs, 100u);
}

} // namespace
