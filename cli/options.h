// SPDX-License-Identifier: MIT
// The command line: options, their checks and the settings they yield.
#pragma once

#include "blend.h"
#include "fade.h"
#include "formats/format.h"

#include <QString>
#include <QStringList>

#include <optional>

QT_BEGIN_NAMESPACE
class QStringView;
QT_END_NAMESPACE

namespace cli {

struct Mode;

struct Settings {
    const Mode* mode = nullptr;
    std::u16string method;
    lumorra::ColorValue start = 0;
    lumorra::ColorValue end = 0;
    std::u16string percent;
    QString inputPath; // empty: standard input
    lumorra::Format format = lumorra::Format::kFont;
    lumorra::WriteOptions writeOptions;
    bool stats = false;
    lumorra::FadeOptions fade;
};

// A whole number from 1 to 99 written with digits only; nothing otherwise.
std::optional<int> parsePercent(QStringView text);

// One of the four method names, spelt exactly; nothing otherwise.
std::optional<std::u16string> parseMethod(QStringView text);

// One of the format names, spelt exactly; nothing otherwise.
std::optional<lumorra::Format> parseFormat(QStringView text);

// Reads the arguments. Prints help or version and exits for --help and
// --version; throws a usage Failure for anything it cannot accept.
Settings parseArguments(const QStringList& arguments);

} // namespace cli
