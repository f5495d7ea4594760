// SPDX-License-Identifier: MIT
#include "stops.h"

#include "text/decimal.h"
#include "webcolor.h"

namespace cli {
namespace {

// One to three digits, then optionally a point and one to six digits.
std::optional<double> parsePosition(std::string_view text) {
    const std::string_view number = withoutFinalNewline(text);
    const std::size_t point = number.find('.');
    if (!isDigits(number.substr(0, point), 3) ||
        (point != std::string_view::npos && !isDigits(number.substr(point + 1), 6)))
        return std::nullopt;
    return lumorra::ParseDecimal(number, lumorra::DecimalForm::kFixed);
}

} // namespace

std::optional<std::vector<lumorra::ColorStop>> parseStops(std::string_view text) {
    std::vector<lumorra::ColorStop> stops;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        const std::string_view item = text.substr(from, comma - from);
        const std::size_t at = item.find('@');
        const auto color = parseColor(item.substr(0, at));
        if (!color)
            return std::nullopt;
        lumorra::ColorStop stop{*color, std::nullopt};
        if (at != std::string_view::npos) {
            const auto percent = parsePosition(item.substr(at + 1));
            if (!percent || *percent > 100)
                return std::nullopt;
            stop.percent = *percent;
        }
        stops.push_back(stop);
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    if (stops.size() < 2)
        return std::nullopt;
    return stops;
}

} // namespace cli
