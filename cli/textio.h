// SPDX-License-Identifier: MIT
// Text in and out of the tool: UTF-8 bytes on the outside, the engine's
// UTF-16 on the inside.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

QT_BEGIN_NAMESPACE
class QByteArrayView;
QT_END_NAMESPACE

namespace cli {

// Offset of the first byte that does not belong to valid UTF-8, or -1.
qsizetype firstBadByte(QByteArrayView bytes);

// The text of the file, or of standard input for an empty path. Throws an
// input Failure when it cannot be read or is not valid UTF-8.
QString readText(const QString& path);

// The text's units as the engine takes them; valid while text lives.
std::u16string_view engineText(const QString& text);

QByteArray toUtf8(std::u16string_view text);

// Writes all bytes to standard output; why it failed, or nothing.
std::optional<QString> writeOutput(const QByteArray& bytes);

// Code points in UTF-8 bytes.
std::size_t codePoints(const QByteArray& utf8);

} // namespace cli
