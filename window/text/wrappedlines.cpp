#include "wrappedlines.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Break opportunities are looked up over windows of this many code units;
// a window is moved on before a line could run past its end.
constexpr qsizetype kWindow = 32768;
// The first window is small, so that the first screen of a long text comes
// at once; windows grow as wrapping goes on.
constexpr qsizetype kFirstWindow = 4096;
// Lines rewrapped after an edit before giving up on falling back into step
// with the old ones; the rest is then wrapped afresh, lazily.
constexpr int kResyncLines = 256;
// Nor for longer than this: a long insertion (a paste of 16 MB) is wrapped
// later, in the background, as a new text is.
constexpr int kRewrapMs = 20;
constexpr qsizetype kShapedCacheLimit = 65536;
constexpr qsizetype kShapedKeyLimit = 64;

bool hangs(QChar c) {
    return c.isSpace() && c != QChar::Nbsp && c.unicode() != 0x2007 && c.unicode() != 0x202F;
}

bool isPlainAscii(char16_t c) {
    return c >= 0x20 && c < 0x7F;
}

using textboundaries::isParagraphBreak;

} // namespace

void WrappedLines::setFont(const QFont& font) {
    font_ = font;
    advance_.fill(-1);
    kerning_.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
    shapedWidth_.clear();
    tabStop_ = QTextOption().tabStopDistance();
    reset();
}

void WrappedLines::setWidth(qreal width) {
    width = std::max<qreal>(1, width);
    if (width == width_)
        return;
    width_ = width;
    reset();
}

void WrappedLines::setDirection(Qt::LayoutDirection direction) {
    direction_ = direction;
    reset();
}

void WrappedLines::reset() {
    lines_.clear();
    frontier_ = 0;
    complete_ = false;
    paragraphStart_ = -1;
    windowEnd_ = -1;
    windowSize_ = kFirstWindow;
}

int WrappedLines::estimatedCount() const {
    if (complete_ || lines_.empty())
        return std::max(1, knownCount());
    const double perLine = double(frontier_) / double(lines_.size());
    const double rest = double(text().size() - frontier_) / std::max(1.0, perLine);
    return knownCount() + static_cast<int>(std::min(rest, 1e9)) + 1;
}

// The clock is read after every line: a line of combining marks takes
// milliseconds to measure.
bool WrappedLines::wrapFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (wrapNextLine() && clock.elapsed() < milliseconds) {
    }
    return complete_;
}

bool WrappedLines::wrapUntil(qsizetype position, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!knows(position) && wrapNextLine()) {
        if (!knows(position) && clock.elapsed() >= milliseconds)
            return false;
    }
    return true;
}

bool WrappedLines::wrapUntilLine(int index, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (index >= knownCount() && wrapNextLine()) {
        if (index >= knownCount() && !complete_ && clock.elapsed() >= milliseconds)
            return false;
    }
    return true;
}

int WrappedLines::lineOf(qsizetype position) {
    while (!knows(position))
        wrapNextLine();
    return knownLineOf(position);
}

int WrappedLines::knownLineOf(qsizetype position) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), position,
                                     [](qsizetype p, const Line& line) { return p < line.start; });
    return static_cast<int>(std::max<std::ptrdiff_t>(0, it - lines_.begin() - 1));
}

const WrappedLines::Line& WrappedLines::line(int index) {
    hasLine(index);
    return lines_[static_cast<std::size_t>(std::clamp(index, 0, knownCount() - 1))];
}

bool WrappedLines::hasLine(int index) {
    while (!complete_ && index >= knownCount())
        wrapNextLine();
    return index >= 0 && index < knownCount();
}

int WrappedLines::count() {
    while (wrapNextLine()) {
    }
    return knownCount();
}

bool WrappedLines::isLastOfParagraph(const Line& line) const {
    return line.end() >= text().size() || isParagraphBreak(text()[line.end()]);
}

// Wrapping ------------------------------------------------------------------

bool WrappedLines::wrapNextLine() {
    if (complete_)
        return false;
    if (paragraphStart_ < 0)
        startParagraph(frontier_);
    const Line line = fitLine(frontier_);
    lines_.push_back(line);
    if (line.end() != paragraphEnd_) {
        frontier_ = line.end();
    } else if (paragraphEnd_ == text().size()) {
        complete_ = true;
    } else {
        frontier_ = buffer_->afterBreak(paragraphEnd_);
        paragraphStart_ = -1;
    }
    return true;
}

void WrappedLines::startParagraph(qsizetype position) {
    const QChar* data = text().constData();
    // An edit deep inside a paragraph of millions of code units (16 MB of
    // one letter) rewraps from there: its start is looked for only a window
    // back, and beyond that the lines go on in the direction of the line
    // before, which was worked out from the paragraph's start.
    const qsizetype start = buffer_->paragraphStart(position, kWindow);
    const bool startFound = start == 0 || isParagraphBreak(text()[start - 1]);
    paragraphStart_ = start;
    paragraphEnd_ = -1;
    scanned_ = startFound ? start : position;
    // The first strong letter is near the start of any real paragraph: it
    // is looked for in what is scanned so far.
    withinParagraph(position);
    const qsizetype scannedEnd = paragraphEnd_ >= 0 ? paragraphEnd_ : scanned_;
    if (direction_ != Qt::LayoutDirectionAuto)
        paragraphRightToLeft_ = direction_ == Qt::RightToLeft;
    else if (startFound || lines_.empty())
        paragraphRightToLeft_ = QStringView(data + start, scannedEnd - start).isRightToLeft();
    else
        paragraphRightToLeft_ = lines_.back().rightToLeft;
    windowEnd_ = -1;
}

bool WrappedLines::withinParagraph(qsizetype position) {
    if (paragraphEnd_ >= 0)
        return position < paragraphEnd_;
    if (position < scanned_)
        return true;
    const qsizetype limit = std::min(text().size(), std::max(position + 1, scanned_ + kWindow));
    const qsizetype i = buffer_->paragraphEnd(scanned_, limit - scanned_);
    scanned_ = i;
    if (i < limit || i == text().size())
        paragraphEnd_ = i;
    return position < scanned_;
}

qsizetype WrappedLines::nextOpportunity(qsizetype position) {
    const bool windowAtEnd = paragraphEnd_ >= 0 && windowEnd_ == paragraphEnd_;
    if (windowEnd_ < 0 || position < windowStart_ ||
        (!windowAtEnd && position > windowEnd_ - kMaxLineLength)) {
        askedFrom_ = -1;
        if (windowEnd_ >= 0)
            windowSize_ = std::min(kWindow, windowSize_ * 2);
        withinParagraph(position + windowSize_);
        windowStart_ = position;
        windowEnd_ =
            std::min(paragraphEnd_ >= 0 ? paragraphEnd_ : scanned_, position + windowSize_);
        finder_ = QTextBoundaryFinder(QTextBoundaryFinder::Line, text().constData() + windowStart_,
                                      windowEnd_ - windowStart_, nullptr, 0);
    }
    // Nothing breaks between the last question and its answer: in a stretch
    // with no opportunity, each line would otherwise scan the window again.
    if (askedFrom_ >= 0 && position >= askedFrom_ && position < answer_)
        return answer_;
    finder_.setPosition(position - windowStart_);
    const qsizetype next = finder_.toNextBoundary();
    askedFrom_ = position;
    answer_ = next < 0 ? windowEnd_ : windowStart_ + next;
    return answer_;
}

WrappedLines::Line WrappedLines::fitLine(qsizetype start) {
    const auto lineTo = [&](qsizetype end) {
        return Line{start, end - start, paragraphRightToLeft_};
    };
    qreal x = 0;
    qsizetype position = start;
    while (withinParagraph(position)) {
        const qsizetype next = nextOpportunity(position);
        qsizetype bodyEnd = next;
        while (bodyEnd > position && hangs(text()[bodyEnd - 1]))
            --bodyEnd;
        if (next - start > kMaxLineLength) {
            if (position > start)
                return lineTo(position);
            return lineTo(breakInside(start, std::min(bodyEnd, start + kMaxLineLength), width_));
        }
        const qreal body = stretchWidth(position, bodyEnd);
        if (x + body > width_ && bodyEnd > position) {
            if (position > start)
                return lineTo(position);
            // One word wider than the line: break it between graphemes.
            return lineTo(breakInside(start, bodyEnd, width_));
        }
        x += body;
        x += trailingWidth(bodyEnd, next, x);
        position = next;
    }
    return lineTo(position);
}

qsizetype WrappedLines::breakInside(qsizetype start, qsizetype end, qreal room) {
    end = std::min(end, start + kMaxLineLength);
    qreal x = 0;
    qsizetype cut = start;
    // Graphemes are looked for over a stretch that grows until the line is
    // full, so that a line costs what it holds. A boundary at the end of a
    // stretch shorter than the rest is not one: the grapheme may go on.
    for (qsizetype span = 64;; span *= 4) {
        const qsizetype stop = std::min(end, start + span);
        const qsizetype from = cut;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text().constData() + from,
                                      stop - from, nullptr, 0);
        for (qsizetype next = graphemes.toNextBoundary(); next > 0;
             next = graphemes.toNextBoundary()) {
            if (from + next == stop && stop < end)
                break;
            x += stretchWidth(cut, from + next);
            if (x > room && cut > start)
                return cut;
            cut = from + next;
        }
        if (stop == end)
            break;
    }
    return std::max(cut, std::min(end, start + 1));
}

qreal WrappedLines::stretchWidth(qsizetype start, qsizetype end) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text().constData());
    if (std::all_of(data + start, data + end, isPlainAscii)) {
        qreal width = 0;
        for (qsizetype i = start; i < end; ++i) {
            width += advanceOf(data[i]);
            if (i + 1 < end)
                width += kerning(data[i], data[i + 1]);
        }
        return width;
    }
    const QString stretch = text().mid(start, end - start);
    if (stretch.size() > kShapedKeyLimit)
        return QFontMetricsF(font_).horizontalAdvance(stretch);
    auto it = shapedWidth_.constFind(stretch);
    if (it == shapedWidth_.cend()) {
        if (shapedWidth_.size() > kShapedCacheLimit)
            shapedWidth_.clear();
        it = shapedWidth_.insert(stretch, QFontMetricsF(font_).horizontalAdvance(stretch));
    }
    return *it;
}

qreal WrappedLines::trailingWidth(qsizetype start, qsizetype end, qreal x) {
    qreal width = 0;
    for (qsizetype i = start; i < end; ++i) {
        const char16_t c = text()[i].unicode();
        if (c == u'\t')
            width += tabStop_ - std::fmod(x + width, tabStop_);
        else
            width += c < advance_.size() ? advanceOf(c) : stretchWidth(i, i + 1);
    }
    return width;
}

qreal WrappedLines::advanceOf(char16_t c) {
    qreal& cached = advance_[c];
    if (cached < 0)
        cached = QFontMetricsF(font_).horizontalAdvance(QChar(c));
    return cached;
}

qreal WrappedLines::kerning(char16_t left, char16_t right) {
    float& cached = kerning_[std::size_t(left) * 128 + right];
    if (std::isnan(cached))
        cached = static_cast<float>(
            QFontMetricsF(font_).horizontalAdvance(QString(QChar(left)) + QChar(right)) -
            advanceOf(left) - advanceOf(right));
    return cached;
}

// Editing -------------------------------------------------------------------

void WrappedLines::edit(qsizetype position, qsizetype removed, qsizetype inserted) {
    // The text may have moved in memory; nothing of the old finder holds.
    paragraphStart_ = -1;
    windowEnd_ = -1;
    if (lines_.empty())
        return reset();
    if (!complete_ && position > frontier_)
        return; // not wrapped that far yet

    const qsizetype delta = inserted - removed;
    const auto holding =
        std::upper_bound(lines_.begin(), lines_.end(), position,
                         [](qsizetype p, const Line& line) { return p < line.start; });
    // From the line before: a shorter word may now fit at its end.
    const auto first = std::max<std::ptrdiff_t>(0, holding - lines_.begin() - 2);
    std::vector<Line> old(lines_.begin() + first, lines_.end());
    lines_.resize(static_cast<std::size_t>(first));
    const qsizetype oldFrontier = frontier_;
    const bool oldComplete = complete_;
    frontier_ = old.front().start;
    complete_ = false;

    const qsizetype editEnd = position + inserted;
    std::size_t k = 0;
    int linesPastEdit = 0;
    QElapsedTimer clock;
    clock.start();
    while (wrapNextLine() && !complete_) {
        if (clock.elapsed() > kRewrapMs)
            return; // the rest is wrapped afresh, lazily
        if (frontier_ < editEnd)
            continue;
        while (k < old.size() && old[k].start + delta < frontier_)
            ++k;
        if (k < old.size() && old[k].start >= position + removed &&
            old[k].start + delta == frontier_) {
            // In step again: the old lines hold from here, moved by delta. An
            // edit may have changed the paragraph's first strong letter.
            bool sameParagraph = !isLastOfParagraph(lines_.back());
            for (std::size_t j = k; j < old.size(); ++j) {
                Line line = old[j];
                line.start += delta;
                if (sameParagraph)
                    line.rightToLeft = paragraphRightToLeft_;
                lines_.push_back(line);
                sameParagraph = sameParagraph && !isLastOfParagraph(line);
            }
            frontier_ = oldFrontier + delta;
            complete_ = oldComplete;
            paragraphStart_ = -1;
            windowEnd_ = -1;
            return;
        }
        if (!oldComplete && frontier_ >= oldFrontier + delta)
            return;
        if (++linesPastEdit > kResyncLines)
            return; // the rest is wrapped afresh, lazily
    }
}
