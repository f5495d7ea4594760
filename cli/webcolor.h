// SPDX-License-Identifier: MIT
// Colours in web notation, "#RRGGBB" with red first, against the engine's
// packed 0x00BBGGRR.
#pragma once

#include "fade.h"

#include <QByteArray>

#include <optional>

QT_BEGIN_NAMESPACE
class QStringView;
QT_END_NAMESPACE

namespace cli {

// "#RRGGBB" or "RRGGBB", "#RGB", or one of the CSS colour names; digits
// and names in either case. Nothing when malformed.
std::optional<lumorra::ColorValue> parseColor(QStringView text);

// Uppercase "#RRGGBB" of what a swatch shows: for a value above 0xFFFFFF,
// its low 24 bits.
QByteArray formatColor(lumorra::ColorValue color);

} // namespace cli
