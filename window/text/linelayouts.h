// The shaped lines of a text box and the questions asked of them: where a
// position is drawn and which position lies under a point. Only lines on
// screen are shaped (a QTextLayout each, kept until the text, the font or
// the width changes), so a paragraph of a million characters costs what a
// screenful does.
#pragma once

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

#include "caret.h"
#include "colorspans.h"
#include "textbuffer.h"
#include "wrappedlines.h"

class LineLayouts {
public:
    using Line = WrappedLines::Line;

    // Lines are shaped at the width that lines wraps them to, with the
    // styles of spans and the input method's text at the caret.
    LineLayouts(const TextBuffer& buffer, WrappedLines& lines, const ColorSpans& spans,
                const Caret& caret)
        : buffer_(buffer), lines_(lines), spans_(spans), caret_(caret) {}

    // The font lines are shaped in; every shape is made anew.
    void setFont(const QFont& font);
    // Forgets every shape, or the shapes of line and the lines after it.
    void clear() { layouts_.clear(); }
    void forgetFrom(int line);

    // The shape of line, kept for the next question.
    QTextLayout* layoutFor(int line) const;
    // A shape of its own for line.
    std::unique_ptr<QTextLayout> makeLayout(const Line& line) const;

    // Where position is drawn from the start of its line; at the caret, the
    // caret's place in the input method's text.
    qreal xOf(qsizetype position) const;
    // The position x lies on in line.
    qsizetype positionInLine(int line, qreal x) const;

private:
    const TextBuffer& buffer_;
    WrappedLines& lines_;
    const ColorSpans& spans_;
    const Caret& caret_;
    QFont font_;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts_;
};
