// The coloured stretches of a text: sorted, not overlapping, each with its
// colour and styles. Looked up by position in logarithmic time, since a
// Preview of a long text holds a span for every letter.
#pragma once

#include <QColor>
#include <QtGlobal>

#include <span>
#include <vector>

#include "formats/styles.h"

// A stretch of the text drawn in a colour and styles of its own.
struct ColorSpan {
    qsizetype start;
    qsizetype length;
    QColor color;
    lumorra::Styles styles = {};
    qsizetype end() const { return start + length; }
};

class ColorSpans {
public:
    ColorSpans() = default;
    explicit ColorSpans(std::vector<ColorSpan> spans);

    bool empty() const { return spans_.empty(); }
    // The span holding position, or null where the text has none.
    const ColorSpan* at(qsizetype position) const;
    // The spans that reach into from..to, in order.
    std::span<const ColorSpan> overlapping(qsizetype from, qsizetype to) const;
    // Bold or italic anywhere in the spans.
    lumorra::Styles widestStyles() const;

private:
    std::vector<ColorSpan> spans_;
};
