// Where a plain text breaks into lines on screen. Qt decides where a line
// may break (QTextBoundaryFinder) and how wide a stretch is (its shaper);
// lines are worked out from the start of the text only as far as someone
// asks, so a text of millions of characters costs only what is shown, and
// an edit rewraps only until the lines after it fall back into step.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextBoundaryFinder>

#include <array>
#include <memory>
#include <vector>

#include "textbuffer.h"

class WrappedLines {
public:
    // A line on screen: a stretch of one paragraph, without its line break.
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        bool rightToLeft = false; // the direction of its paragraph
        qsizetype end() const { return start + length; }
    };

    // A line holds at most this many code units: a longer grapheme (one
    // letter under a million combining marks) is cut, as no font draws it.
    static constexpr qsizetype kMaxLineLength = 1024;

    // The lines share the text they wrap with whoever edits it; each edit
    // must be told with edit().
    explicit WrappedLines(std::shared_ptr<const TextBuffer> buffer) : buffer_(std::move(buffer)) {}

    void setFont(const QFont& font);
    void setWidth(qreal width);
    // Paragraphs take their direction from their first strong letter, as in
    // Qt's boxes, unless one direction is set for all (a web page's is
    // left to right).
    void setDirection(Qt::LayoutDirection direction);
    qreal width() const { return width_; }

    // The text was replaced as a whole.
    void reset();
    // The text changed at position: removed code units went, inserted came.
    void edit(qsizetype position, qsizetype removed, qsizetype inserted);

    bool isComplete() const { return complete_; }
    // Lines known so far, and a guess at the final count while incomplete.
    int knownCount() const { return static_cast<int>(lines_.size()); }
    int estimatedCount() const;
    // Wraps on for about the given time; returns whether the text is done.
    bool wrapFor(int milliseconds);

    // Wraps until position's line, or the line index, is known, for at most
    // about the given time; returns whether it is. A box answers a key at
    // once with these and leaves the rest to the background wrap.
    bool wrapUntil(qsizetype position, int milliseconds);
    bool wrapUntilLine(int index, int milliseconds);
    // Whether the line holding position is known without wrapping further.
    bool knows(qsizetype position) const { return complete_ || position < frontier_; }

    // The line holding position; a position where a wrapped line ends
    // belongs to the next line, as in Qt's own text boxes.
    int lineOf(qsizetype position);
    // The same among the lines known so far: the last one for a position
    // beyond them.
    int knownLineOf(qsizetype position) const;
    // Line index, wrapping as far as needed; index must be below count().
    const Line& line(int index);
    // Whether index names a line, wrapping as far as needed.
    bool hasLine(int index);
    int count();
    bool isLastOfParagraph(const Line& line) const;

private:
    struct Segment {
        qsizetype end;
        qreal bodyWidth;
        qsizetype bodyEnd;
    };

    bool wrapNextLine();
    void startParagraph(qsizetype start);
    qsizetype nextOpportunity(qsizetype position);
    Line fitLine(qsizetype start);
    qsizetype breakInside(qsizetype start, qsizetype end, qreal room);
    qreal stretchWidth(qsizetype start, qsizetype end);
    qreal trailingWidth(qsizetype start, qsizetype end, qreal x);
    qreal advanceOf(char16_t c);
    qreal kerning(char16_t left, char16_t right);

    const QString& text() const { return buffer_->text(); }

    std::shared_ptr<const TextBuffer> buffer_;
    QFont font_;
    qreal width_ = 1;
    qreal tabStop_ = 80;
    Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto;

    std::vector<Line> lines_;
    qsizetype frontier_ = 0; // where the next unknown line starts
    bool complete_ = false;

    // The paragraph being wrapped. Its end is looked for only as far as
    // the lines need: the markup of a long text is one paragraph.
    bool withinParagraph(qsizetype position);
    qsizetype paragraphStart_ = -1;
    qsizetype paragraphEnd_ = -1; // once found
    qsizetype scanned_ = 0;       // no break before this
    bool paragraphRightToLeft_ = false;

    // Line break opportunities over a window of the paragraph.
    QTextBoundaryFinder finder_;
    qsizetype windowStart_ = 0;
    qsizetype windowEnd_ = -1;
    qsizetype windowSize_ = 0;
    // The last question asked of the window, and its answer.
    qsizetype askedFrom_ = -1;
    qsizetype answer_ = -1;

    // Widths measured once: Latin letters add up with pair kerning, which is
    // how the shaper places them; anything else is shaped as a whole.
    std::array<qreal, 0x300> advance_{};
    std::vector<float> kerning_;
    QHash<QString, qreal> shapedWidth_;
};
