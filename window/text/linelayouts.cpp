#include "linelayouts.h"

#include <QTextCharFormat>

#include <algorithm>

namespace {

// Visible lines whose layouts are kept; enough for any screen.
constexpr std::size_t kLayoutCacheSize = 512;

} // namespace

void LineLayouts::setFont(const QFont& font) {
    font_ = font;
    layouts_.clear();
}

void LineLayouts::forgetFrom(int line) {
    std::erase_if(layouts_, [line](const auto& entry) { return entry.first >= line; });
}

std::unique_ptr<QTextLayout> LineLayouts::makeLayout(const Line& line) const {
    auto layout = std::make_unique<QTextLayout>(buffer_.text().mid(line.start, line.length), font_);
    QTextOption option(Qt::AlignLeft); // the paragraph's direction turns it to the right
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(line.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qsizetype cursor = caret_.cursor;
    if (!caret_.preedit.isEmpty() && cursor >= line.start && cursor <= line.end() &&
        lines_.lineOf(cursor) == lines_.lineOf(line.start)) {
        const int at = static_cast<int>(cursor - line.start);
        layout->setPreeditArea(at, caret_.preedit.text);
        QList<QTextLayout::FormatRange> formats;
        for (const QInputMethodEvent::Attribute& a : caret_.preedit.formats) {
            if (a.type != QInputMethodEvent::TextFormat)
                continue;
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                formats.append({at + a.start, a.length, format});
        }
        layout->setFormats(formats);
    } else if (!spans_.empty()) {
        // Styles go into the shaping (a bold letter has glyphs of its own);
        // neighbours of one style share a range, so that colours alone
        // never split it.
        QList<QTextLayout::FormatRange> formats;
        lumorra::Styles last;
        for (const ColorSpan& span : spans_.overlapping(line.start, line.end())) {
            const int from = static_cast<int>(std::max(span.start, line.start) - line.start);
            const int to = static_cast<int>(std::min(span.end(), line.end()) - line.start);
            if (!span.styles.Any()) {
                last = {};
                continue;
            }
            if (span.styles == last && formats.last().start + formats.last().length == from) {
                formats.last().length = to - formats.last().start;
                continue;
            }
            QTextCharFormat format;
            if (span.styles.bold)
                format.setFontWeight(QFont::Bold);
            format.setFontItalic(span.styles.italic);
            format.setFontUnderline(span.styles.underline);
            format.setFontStrikeOut(span.styles.strikethrough);
            formats.append({from, to - from, format});
            last = span.styles;
        }
        layout->setFormats(formats);
    }
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    textLine.setLineWidth(lines_.width());
    textLine.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

QTextLayout* LineLayouts::layoutFor(int line) const {
    auto& slot = layouts_[line];
    if (!slot) {
        if (layouts_.size() > kLayoutCacheSize) {
            layouts_.clear();
            return layoutFor(line);
        }
        slot = makeLayout(lines_.line(line));
    }
    return slot.get();
}

qreal LineLayouts::xOf(qsizetype position) const {
    const int line = lines_.lineOf(position);
    const Line& l = lines_.line(line);
    qsizetype offset = position - l.start;
    if (!caret_.preedit.isEmpty() && position == caret_.cursor)
        offset += caret_.preedit.cursor;
    return layoutFor(line)->lineAt(0).cursorToX(static_cast<int>(offset));
}

qsizetype LineLayouts::positionInLine(int line, qreal x) const {
    const Line& l = lines_.line(line);
    const int offset = layoutFor(line)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    const qsizetype position = l.start + std::clamp<qsizetype>(offset, 0, l.length);
    // Past the end of a wrapped line the cursor stays before its last
    // character (the space it broke at), as in Qt's own layouts.
    if (position >= l.end() && !lines_.isLastOfParagraph(l) && l.length > 0)
        return textboundaries::previousGrapheme(buffer_.text(), l.end());
    return position;
}
