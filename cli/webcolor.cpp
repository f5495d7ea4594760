// SPDX-License-Identifier: MIT
#include "webcolor.h"

#include "color/named.h"

#include <QRegularExpression>
#include <QStringView>

namespace cli {
namespace {

lumorra::ColorValue fromRgb(quint32 rgb) {
    return lumorra::Color::FromRgb(rgb).Value();
}

} // namespace

std::optional<lumorra::ColorValue> parseColor(QStringView text) {
    // The # is optional for six digits: unquoted, it starts a shell comment.
    static const QRegularExpression full(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    static const QRegularExpression shortForm(QStringLiteral("^#([0-9A-Fa-f]{3})$"));
    if (const auto match = full.match(text); match.hasMatch())
        return fromRgb(match.capturedView(1).toUInt(nullptr, 16));
    if (const auto match = shortForm.match(text); match.hasMatch()) {
        // Each digit doubled, as CSS reads #RGB.
        QString digits;
        for (const QChar digit : match.capturedView(1))
            digits += QString(2, digit);
        return fromRgb(digits.toUInt(nullptr, 16));
    }
    // The engine's table of CSS names, which ignores ASCII case only.
    if (const auto rgb = lumorra::FindNamedColor(text.toUtf8().toStdString()))
        return fromRgb(*rgb);
    return std::nullopt;
}

QByteArray formatColor(lumorra::ColorValue color) {
    const quint32 rgb = lumorra::Color(color).Rgb();
    return '#' + QByteArray::number(rgb, 16).rightJustified(6, '0').toUpper();
}

} // namespace cli
