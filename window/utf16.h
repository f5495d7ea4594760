// SPDX-License-Identifier: MIT
// Qt's text and the engine's are both UTF-16: each is a view of the other
// with no conversion.
#pragma once

#include <QString>

#include <string_view>

inline std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString fromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
