// SPDX-License-Identifier: MIT
// The command line: options, their checks and the settings they yield.
#pragma once

#include "fadesettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

QT_BEGIN_NAMESPACE
class QStringView;
QT_END_NAMESPACE

namespace cli {

struct Mode;

// Whether --preview writes terminal colour. kClassic, without --color, is
// 24-bit colour as before unless NO_COLOR is set.
enum class ColorChoice { kClassic, kAuto, kAlways, kNever };

struct Settings {
    // For --help and --version: the text to print instead of a run.
    QByteArray reply;
    const Mode* mode = nullptr;
    // The fade as the options describe it, format and write options with it.
    lumorra::FadeSettings fade;
    QString inputPath; // empty: standard input
    bool stats = false;
    ColorChoice color = ColorChoice::kClassic;
};

// A whole number from 1 to 99 written with digits only; nothing otherwise.
std::optional<int> parsePercent(QStringView text);

// One of the four method names, spelt exactly; nothing otherwise.
std::optional<std::u16string> parseMethod(QStringView text);

// One of the format names, spelt exactly; nothing otherwise.
std::optional<lumorra::Format> parseFormat(QStringView text);

// Reads the arguments; for --help and --version only the reply is set.
// Throws a usage Failure for anything it cannot accept.
Settings parseArguments(const QStringList& arguments);

} // namespace cli
