#include "linepainter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

void LinePainter::draw(const QTextLayout& layout, const WrappedLines::Line& l,
                       const QPointF& origin, const ColorSpans* spans, qsizetype selectionStart,
                       qsizetype selectionEnd) {
    QPainter& painter = painter_;
    const qsizetype selectedFrom = std::max(selectionStart, l.start);
    const qsizetype selectedTo = std::min(selectionEnd, l.end());
    QList<QTextLayout::FormatRange> selections;
    if (selectedFrom < selectedTo) {
        QTextLayout::FormatRange selection;
        selection.start = static_cast<int>(selectedFrom - l.start);
        selection.length = static_cast<int>(selectedTo - selectedFrom);
        selection.format.setBackground(palette_.brush(QPalette::Highlight));
        selection.format.setForeground(palette_.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    if (!spans || spans->empty()) {
        painter.setPen(palette_.color(QPalette::Text));
        layout.draw(&painter, origin, selections);
        return;
    }
    // Colour changes must not break shaping (Arabic letters join across
    // them, as in a browser), so the line is shaped once and its glyphs are
    // drawn stretch by stretch in their colours.
    painter.setPen(QPen(Qt::transparent));
    layout.draw(&painter, origin, selections);
    const QTextLine textLine = layout.lineAt(0);
    const auto drawStretch = [&](qsizetype from, qsizetype to, const ColorSpan& span) {
        if (from >= to)
            return;
        painter.setPen(span.color);
        for (QGlyphRun run :
             layout.glyphRuns(static_cast<int>(from - l.start), static_cast<int>(to - from))) {
            // A run's own decoration is drawn at the wrong place for a piece
            // of a line; the lines are drawn below across the stretch.
            run.setUnderline(false);
            run.setStrikeOut(false);
            painter.drawGlyphRun(origin, run);
        }
        if (!span.styles.underline && !span.styles.strikethrough)
            return;
        const QFontMetricsF metrics(decorationFont_);
        const qreal x1 = textLine.cursorToX(static_cast<int>(from - l.start));
        const qreal x2 = textLine.cursorToX(static_cast<int>(to - l.start));
        const qreal baseline = origin.y() + textLine.ascent();
        const auto rule = [&](qreal y) {
            painter.fillRect(QRectF(origin.x() + std::min(x1, x2), y, std::abs(x2 - x1),
                                    std::max<qreal>(1, metrics.lineWidth())),
                             span.color);
        };
        if (span.styles.underline)
            rule(baseline + metrics.underlinePos());
        if (span.styles.strikethrough)
            rule(baseline - metrics.strikeOutPos());
    };
    for (const ColorSpan& span : spans->overlapping(l.start, l.end())) {
        const qsizetype from = std::max(span.start, l.start);
        const qsizetype to = std::min(span.end(), l.end());
        if (selectedFrom >= selectedTo) {
            drawStretch(from, to, span);
        } else {
            drawStretch(from, std::min(to, selectedFrom), span);
            drawStretch(std::max(from, selectedTo), to, span);
        }
    }
}
