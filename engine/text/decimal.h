// SPDX-License-Identifier: MIT
// Decimal numbers read the same way on every build and in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace lumorra {

enum class DecimalForm {
    kFixed,   // [-]digits[.digits], either side of the point may be empty
    kGeneral, // the same, then optionally e or E, a sign and digits
};

// The double nearest to the whole of text (ties to even), or nothing when
// text is not all one number of that form, or its value is too large for a
// double or so small that it rounds to zero. What std::from_chars gives for
// the same text, without needing it.
std::optional<double> ParseDecimal(std::string_view text, DecimalForm form);

} // namespace lumorra
