#include "boundaries.h"

#include <QTextLayout>

#include <algorithm>

namespace textboundaries {

namespace {

// A stretch handed to QTextLayout starts and ends before a plain ASCII
// character, where a grapheme always begins.
bool isAsciiPrintable(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

QString stretch(QStringView text, qsizetype from, qsizetype to) {
    return text.mid(from, to - from).toString();
}

} // namespace

bool isParagraphBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

qsizetype afterBreak(QStringView text, qsizetype position) {
    if (position >= text.size())
        return text.size();
    const bool crlf =
        text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n';
    return position + (crlf ? 2 : 1);
}

qsizetype paragraphStart(QStringView text, qsizetype position, qsizetype reach) {
    const qsizetype limit = reach >= position ? 0 : position - reach;
    qsizetype start = position;
    while (start > limit && !isParagraphBreak(text[start - 1]))
        --start;
    return start;
}

qsizetype paragraphEnd(QStringView text, qsizetype position, qsizetype reach) {
    const qsizetype limit = reach >= text.size() - position ? text.size() : position + reach;
    qsizetype end = position;
    while (end < limit && !isParagraphBreak(text[end]))
        ++end;
    return end;
}

qsizetype nextGrapheme(QStringView text, qsizetype position) {
    const qsizetype size = text.size();
    if (position >= size)
        return size;
    if (isParagraphBreak(text[position]))
        return afterBreak(text, position);
    const qsizetype limit = std::min(size, position + kMaxGrapheme);
    qsizetype end = position + 1;
    while (end < limit && !isAsciiPrintable(text[end]) && !isParagraphBreak(text[end]))
        ++end;
    QTextLayout layout(stretch(text, position, end));
    return position + layout.nextCursorPosition(0, QTextLayout::SkipCharacters);
}

qsizetype previousGrapheme(QStringView text, qsizetype position) {
    if (position <= 0)
        return 0;
    if (isParagraphBreak(text[position - 1]))
        return previousCodePoint(text, position);
    const qsizetype limit = std::max<qsizetype>(0, position - kMaxGrapheme);
    qsizetype start = position - 1;
    while (start > limit && !isAsciiPrintable(text[start]) && !isParagraphBreak(text[start - 1]))
        --start;
    if (start > 0 && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
        --start;
    QTextLayout layout(stretch(text, start, position));
    return start + layout.previousCursorPosition(static_cast<int>(position - start),
                                                 QTextLayout::SkipCharacters);
}

qsizetype previousCodePoint(QStringView text, qsizetype position) {
    if (position <= 0)
        return 0;
    const QChar c = text[position - 1];
    const bool pair =
        position >= 2 && ((c.isLowSurrogate() && text[position - 2].isHighSurrogate()) ||
                          (c == u'\n' && text[position - 2] == u'\r'));
    return position - (pair ? 2 : 1);
}

// Qt decides word ends by each character alone, so a window that reaches
// past the next word gives its answer; windows grow up to kWordReach.
qsizetype nextWord(QStringView text, qsizetype position) {
    const qsizetype size = text.size();
    if (position >= size)
        return size;
    if (isParagraphBreak(text[position]))
        return afterBreak(text, position);
    for (qsizetype reach = 256;; reach = std::min(reach * 4, kWordReach)) {
        const qsizetype windowEnd = paragraphEnd(text, position, reach);
        QTextLayout layout(stretch(text, position, windowEnd));
        const qsizetype next = position + layout.nextCursorPosition(0, QTextLayout::SkipWords);
        const bool paragraphEnds = windowEnd == size || isParagraphBreak(text[windowEnd]);
        if (next < windowEnd || paragraphEnds)
            return next;
        if (reach >= kWordReach)
            return std::max(previousGrapheme(text, windowEnd), nextGrapheme(text, position));
    }
}

qsizetype previousWord(QStringView text, qsizetype position) {
    if (position <= 0)
        return 0;
    if (isParagraphBreak(text[position - 1]))
        return previousGrapheme(text, position);
    for (qsizetype reach = 256;; reach = std::min(reach * 4, kWordReach)) {
        const qsizetype windowStart = paragraphStart(text, position, reach);
        QTextLayout layout(stretch(text, windowStart, position));
        const qsizetype previous =
            windowStart + layout.previousCursorPosition(static_cast<int>(position - windowStart),
                                                        QTextLayout::SkipWords);
        const bool paragraphStarts = windowStart == 0 || isParagraphBreak(text[windowStart - 1]);
        if (previous > windowStart || paragraphStarts)
            return previous;
        if (reach >= kWordReach)
            return std::min(nextGrapheme(text, windowStart), previousGrapheme(text, position));
    }
}

qsizetype logicalMove(QStringView text, bool rightToLeft, qsizetype position, bool right) {
    const bool forward = right != rightToLeft;
    return forward ? nextGrapheme(text, position) : previousGrapheme(text, position);
}

} // namespace textboundaries
