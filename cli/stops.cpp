// SPDX-License-Identifier: MIT
#include "stops.h"

#include "webcolor.h"

#include <QRegularExpression>

namespace cli {

std::optional<std::vector<lumorra::ColorStop>> parseStops(const QString& text) {
    static const QRegularExpression position(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,6})?$"));
    std::vector<lumorra::ColorStop> stops;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const qsizetype at = item.indexOf(QLatin1Char('@'));
        const auto color = parseColor(QStringView(item).left(at < 0 ? item.size() : at));
        if (!color)
            return std::nullopt;
        lumorra::ColorStop stop{*color, std::nullopt};
        if (at >= 0) {
            const QString number = item.mid(at + 1);
            if (!position.match(number).hasMatch())
                return std::nullopt;
            const double percent = number.toDouble();
            if (percent > 100)
                return std::nullopt;
            stop.percent = percent;
        }
        stops.push_back(stop);
    }
    if (stops.size() < 2)
        return std::nullopt;
    return stops;
}

} // namespace cli
