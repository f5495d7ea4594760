// SPDX-License-Identifier: MIT
#include "webcolor.h"

#include <QRegularExpression>
#include <QStringView>

namespace cli {
namespace {

// Moves red between the low and the high byte; blue goes the other way.
quint32 swapRedBlue(quint32 value) {
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

} // namespace

std::optional<lumorra::ColorValue> parseColor(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return static_cast<lumorra::ColorValue>(swapRedBlue(text.mid(1).toUInt(nullptr, 16)));
}

QByteArray formatColor(lumorra::ColorValue color) {
    const quint32 rgb = swapRedBlue(static_cast<quint32>(color));
    return '#' + QByteArray::number(rgb, 16).rightJustified(6, '0').toUpper();
}

} // namespace cli
