// Draws one shaped line of a text box: the selection behind it, and its
// glyphs in the colours of the spans over it.
#pragma once

#include <QFont>
#include <QPalette>
#include <QPointF>

#include "colorspans.h"
#include "wrappedlines.h"

class QPainter;
class QTextLayout;

class LinePainter {
public:
    // Decorations (underline, strike-out) take their place and thickness
    // from decorationFont, the font the lines wrap in.
    LinePainter(QPainter& painter, const QPalette& palette, const QFont& decorationFont)
        : painter_(painter), palette_(palette), decorationFont_(decorationFont) {}

    // Draws line, shaped as layout, at origin; selectionStart..selectionEnd
    // is selected (in text positions). Without spans the line is drawn in
    // the palette's text colour.
    void draw(const QTextLayout& layout, const WrappedLines::Line& line, const QPointF& origin,
              const ColorSpans* spans, qsizetype selectionStart, qsizetype selectionEnd);

private:
    QPainter& painter_;
    const QPalette& palette_;
    const QFont& decorationFont_;
};
