// SPDX-License-Identifier: MIT
// Coloured stretches of a text, as the Preview works them out and the text
// boxes draw them.
#pragma once

#include <QColor>
#include <QtGlobal>

#include "formats/styles.h"

// A stretch of the text drawn in a colour and styles of its own.
struct ColorSpan {
    qsizetype start;
    qsizetype length;
    QColor color;
    lumorra::Styles styles = {};
};
