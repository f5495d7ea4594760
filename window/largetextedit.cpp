#include "largetextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Space between the frame and the text, as a stock text edit leaves it.
constexpr int kMargin = 4;
// Visible lines whose layouts are kept; enough for any screen.
constexpr std::size_t kLayoutCacheSize = 512;

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isBreakableSpace(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

// Where a cursor key takes the cursor; with the select key of the pair the
// selection stretches along.
enum class Movement {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    StartOfLine,
    EndOfLine,
    StartOfDocument,
    EndOfDocument,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
};

struct MovementKeys {
    Movement movement;
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
};

constexpr MovementKeys kMovementKeys[] = {
    {Movement::NextChar, QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar},
    {Movement::PreviousChar, QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar},
    {Movement::NextWord, QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord},
    {Movement::PreviousWord, QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord},
    {Movement::StartOfLine, QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine},
    {Movement::EndOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine},
    {Movement::StartOfLine, QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock},
    {Movement::EndOfLine, QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock},
    {Movement::StartOfDocument, QKeySequence::MoveToStartOfDocument,
     QKeySequence::SelectStartOfDocument},
    {Movement::EndOfDocument, QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument},
    {Movement::NextLine, QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine},
    {Movement::PreviousLine, QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
    {Movement::NextPage, QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage},
    {Movement::PreviousPage, QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage},
};

// The editing keys the box handles itself.
constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
};

} // namespace

LargeTextEdit::LargeTextEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    resetMetrics();
    rewrap();
}

LargeTextEdit::~LargeTextEdit() = default;

void LargeTextEdit::setPlainText(const QString& text) {
    setColoredText(text, {});
}

void LargeTextEdit::setColoredText(const QString& text, std::vector<ColorSpan> spans) {
    text_ = text;
    spans_ = std::move(spans);
    cursor_ = anchor_ = 0;
    goalX_ = -1;
    undoStack_.clear();
    redoStack_.clear();
    rewrap();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
}

QColor LargeTextEdit::colorAt(qsizetype position) const {
    const auto span =
        std::upper_bound(spans_.begin(), spans_.end(), position,
                         [](qsizetype p, const ColorSpan& s) { return p < s.start + s.length; });
    if (span != spans_.end() && span->start <= position)
        return span->color;
    return palette().color(QPalette::Text);
}

void LargeTextEdit::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

QString LargeTextEdit::selectedText() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    return text_.mid(from, to - from);
}

void LargeTextEdit::setCursorPosition(qsizetype position, bool keepAnchor) {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    const bool hadSelection = hasSelection();
    const bool moved = position != cursor_;
    cursor_ = position;
    if (!keepAnchor)
        anchor_ = position;
    ensureCursorVisible();
    restartCaretBlink();
    viewport()->update();
    if (moved)
        emit cursorPositionChanged();
    if (hadSelection || hasSelection())
        emit selectionChanged();
}

int LargeTextEdit::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void LargeTextEdit::clear() {
    setPlainText(QString());
}

void LargeTextEdit::selectAll() {
    anchor_ = 0;
    setCursorPosition(text_.size(), true);
}

void LargeTextEdit::copy() {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LargeTextEdit::cut() {
    if (!hasSelection())
        return;
    copy();
    replaceSelection(QString());
}

void LargeTextEdit::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        replaceSelection(data->text());
}

void LargeTextEdit::insertPlainText(const QString& text) {
    replaceSelection(text);
}

void LargeTextEdit::undo() {
    if (readOnly_ || undoStack_.empty())
        return;
    Edit edit = std::move(undoStack_.back());
    undoStack_.pop_back();
    applyEdit(edit.position, edit.inserted.size(), edit.removed);
    anchor_ = edit.position;
    cursor_ = edit.position + edit.removed.size();
    redoStack_.push_back(std::move(edit));
    textEdited();
}

void LargeTextEdit::redo() {
    if (readOnly_ || redoStack_.empty())
        return;
    Edit edit = std::move(redoStack_.back());
    redoStack_.pop_back();
    applyEdit(edit.position, edit.removed.size(), edit.inserted);
    anchor_ = cursor_ = edit.position + edit.inserted.size();
    undoStack_.push_back(std::move(edit));
    textEdited();
}

// Wrapping -----------------------------------------------------------------

void LargeTextEdit::resetMetrics() {
    // Measured on first use: most texts need only a few characters.
    asciiAdvance_.fill(-1);
    otherAdvance_.clear();
    tabStop_ = QTextOption().tabStopDistance();
}

qreal LargeTextEdit::advance(qsizetype position, qsizetype length, qreal x) {
    const QChar c = text_[position];
    if (c == u'\t')
        return tabStop_ - std::fmod(x, tabStop_);
    if (c.unicode() < asciiAdvance_.size()) {
        qreal& cached = asciiAdvance_[c.unicode()];
        if (cached < 0)
            cached = QFontMetricsF(font()).horizontalAdvance(c);
        return cached;
    }
    const char32_t key = length == 2 ? QChar::surrogateToUcs4(c, text_[position + 1]) : c.unicode();
    auto it = otherAdvance_.constFind(key);
    if (it == otherAdvance_.cend())
        it = otherAdvance_.insert(
            key, QFontMetricsF(font()).horizontalAdvance(text_.mid(position, length)));
    return *it;
}

void LargeTextEdit::rewrap() {
    lines_.clear();
    layouts_.clear();
    // A little slack: shaping can make a line a fraction wider than its sum.
    const qreal width = std::max(1, viewport()->width() - 2 * kMargin - 2);
    const QChar* data = text_.constData();
    const qsizetype size = text_.size();
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < size && !isLineBreak(data[end]))
            ++end;
        wrapParagraph(start, end, width);
        if (end == size)
            break;
        start = end + (data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n' ? 2 : 1);
    }
    updateScrollBar();
}

void LargeTextEdit::wrapParagraph(qsizetype start, qsizetype end, qreal width) {
    qsizetype lineStart = start;
    qsizetype breakAt = start; // where the line may be cut: after the last space
    qreal x = 0;
    qreal xAtBreak = 0;
    for (qsizetype i = start; i < end;) {
        const qsizetype length =
            text_[i].isHighSurrogate() && i + 1 < end && text_[i + 1].isLowSurrogate() ? 2 : 1;
        const qreal w = advance(i, length, x);
        // Spaces hang past the edge, as in any text box; the line breaks after them.
        if (!isBreakableSpace(text_[i]) && x + w > width && i > lineStart) {
            const qsizetype cut = breakAt > lineStart ? breakAt : i;
            x = cut == i ? 0 : x - xAtBreak;
            lines_.push_back({lineStart, cut - lineStart});
            lineStart = breakAt = cut;
        }
        x += w;
        i += length;
        if (isBreakableSpace(text_[i - 1])) {
            breakAt = i;
            xAtBreak = x;
        }
    }
    lines_.push_back({lineStart, end - lineStart});
}

// Geometry -----------------------------------------------------------------

int LargeTextEdit::lineHeight() const {
    return std::max(1, fontMetrics().height());
}

int LargeTextEdit::visibleLineCount() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

void LargeTextEdit::updateScrollBar() {
    const int visible = visibleLineCount();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, visualLineCount() - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(1);
}

int LargeTextEdit::lineOf(qsizetype position) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), position,
                                     [](qsizetype p, const Line& line) { return p < line.start; });
    return static_cast<int>(std::max<std::ptrdiff_t>(0, it - lines_.begin() - 1));
}

QTextLayout* LargeTextEdit::layoutFor(int line) const {
    auto& slot = layouts_[line];
    if (!slot) {
        if (layouts_.size() > kLayoutCacheSize) {
            layouts_.clear();
            return layoutFor(line);
        }
        const Line& l = lines_[static_cast<std::size_t>(line)];
        slot = std::make_unique<QTextLayout>(text_.mid(l.start, l.length), font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        slot->setTextOption(option);
        slot->setFormats(formatsFor(l));
        slot->setCacheEnabled(true);
        slot->beginLayout();
        QTextLine textLine = slot->createLine();
        textLine.setLineWidth(1e6);
        textLine.setPosition(QPointF(0, 0));
        slot->endLayout();
    }
    return slot.get();
}

QList<QTextLayout::FormatRange> LargeTextEdit::formatsFor(const Line& line) const {
    QList<QTextLayout::FormatRange> formats;
    const qsizetype lineEnd = line.start + line.length;
    auto span =
        std::upper_bound(spans_.begin(), spans_.end(), line.start,
                         [](qsizetype p, const ColorSpan& s) { return p < s.start + s.length; });
    for (; span != spans_.end() && span->start < lineEnd; ++span) {
        const qsizetype from = std::max(span->start, line.start);
        const qsizetype to = std::min(span->start + span->length, lineEnd);
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(from - line.start);
        range.length = static_cast<int>(to - from);
        range.format.setForeground(span->color);
        formats.append(range);
    }
    return formats;
}

qreal LargeTextEdit::xOf(qsizetype position) const {
    const int line = lineOf(position);
    const auto offset = static_cast<int>(position - lines_[static_cast<std::size_t>(line)].start);
    return layoutFor(line)->lineAt(0).cursorToX(offset);
}

qsizetype LargeTextEdit::positionInLine(int line, qreal x) const {
    const Line& l = lines_[static_cast<std::size_t>(line)];
    const int offset = layoutFor(line)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    return l.start + std::clamp<qsizetype>(offset, 0, l.length);
}

qsizetype LargeTextEdit::positionAt(const QPoint& point) const {
    const int row = point.y() < kMargin ? -1 : (point.y() - kMargin) / lineHeight();
    const int line = std::clamp(firstVisibleLine() + row, 0, visualLineCount() - 1);
    return positionInLine(line, point.x() - kMargin);
}

void LargeTextEdit::ensureCursorVisible() {
    const int line = lineOf(cursor_);
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLineCount())
        bar->setValue(line - visibleLineCount() + 1);
}

// Painting -----------------------------------------------------------------

void LargeTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    QTextLayout::FormatRange selection;
    selection.format.setBackground(pal.brush(QPalette::Highlight));
    selection.format.setForeground(pal.brush(QPalette::HighlightedText));
    const auto [selectionStart, selectionEnd] = std::minmax(anchor_, cursor_);
    const bool showCaret = hasFocus() && caretShown_ && !readOnly_;
    const int height = lineHeight();
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);

    painter.setPen(pal.color(QPalette::Text));
    int y = kMargin;
    for (int line = firstVisibleLine(); line < visualLineCount() && y < viewport()->height();
         ++line, y += height) {
        const Line& l = lines_[static_cast<std::size_t>(line)];
        QTextLayout* layout = layoutFor(line);
        const QPointF origin(kMargin, y);
        QList<QTextLayout::FormatRange> selections;
        const qsizetype from = std::max(selectionStart, l.start);
        const qsizetype to = std::min(selectionEnd, l.start + l.length);
        if (from < to) {
            selection.start = static_cast<int>(from - l.start);
            selection.length = static_cast<int>(to - from);
            selections.append(selection);
        }
        layout->draw(&painter, origin, selections);
        if (showCaret && lineOf(cursor_) == line)
            layout->drawCursor(&painter, origin, static_cast<int>(cursor_ - l.start), caretWidth);
    }
}

void LargeTextEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const qsizetype first =
        lines_.empty() ? 0 : lines_[static_cast<std::size_t>(firstVisibleLine())].start;
    rewrap();
    verticalScrollBar()->setValue(lineOf(first));
}

void LargeTextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        resetMetrics();
        rewrap();
        viewport()->update();
    }
}

void LargeTextEdit::scrollContentsBy(int, int) {
    viewport()->update();
}

void LargeTextEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != caretTimer_.timerId())
        return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update();
}

void LargeTextEdit::restartCaretBlink() {
    caretShown_ = true;
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        caretTimer_.start(interval, this);
    else
        caretTimer_.stop();
}

void LargeTextEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
    viewport()->update();
}

void LargeTextEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretTimer_.stop();
    viewport()->update();
}

// Cursor movement ----------------------------------------------------------

qsizetype LargeTextEdit::nextPosition(qsizetype position) const {
    if (position >= text_.size())
        return text_.size();
    const QChar c = text_[position];
    const bool pair = position + 1 < text_.size() &&
                      ((c.isHighSurrogate() && text_[position + 1].isLowSurrogate()) ||
                       (c == u'\r' && text_[position + 1] == u'\n'));
    return position + (pair ? 2 : 1);
}

qsizetype LargeTextEdit::previousPosition(qsizetype position) const {
    if (position <= 0)
        return 0;
    const QChar c = text_[position - 1];
    const bool pair =
        position >= 2 && ((c.isLowSurrogate() && text_[position - 2].isHighSurrogate()) ||
                          (c == u'\n' && text_[position - 2] == u'\r'));
    return position - (pair ? 2 : 1);
}

qsizetype LargeTextEdit::nextWord(qsizetype position) const {
    const qsizetype size = text_.size();
    while (position < size && isWordCharacter(text_[position]))
        ++position;
    while (position < size && !isWordCharacter(text_[position]))
        ++position;
    return position;
}

qsizetype LargeTextEdit::previousWord(qsizetype position) const {
    while (position > 0 && !isWordCharacter(text_[position - 1]))
        --position;
    while (position > 0 && isWordCharacter(text_[position - 1]))
        --position;
    return position;
}

void LargeTextEdit::moveVertically(int lines, bool keepAnchor) {
    if (goalX_ < 0)
        goalX_ = xOf(cursor_);
    const int target = std::clamp(lineOf(cursor_) + lines, 0, visualLineCount() - 1);
    const qreal goal = goalX_;
    setCursorPosition(positionInLine(target, goal), keepAnchor);
    goalX_ = goal;
}

bool LargeTextEdit::handleMovement(QKeyEvent* event) {
    const auto keys = std::find_if(std::begin(kMovementKeys), std::end(kMovementKeys),
                                   [event](const MovementKeys& k) {
                                       return event->matches(k.move) || event->matches(k.select);
                                   });
    if (keys == std::end(kMovementKeys))
        return false;
    const bool select = event->matches(keys->select);
    const Line& line = lines_[static_cast<std::size_t>(lineOf(cursor_))];
    const int page = visibleLineCount();
    qsizetype target = cursor_;
    switch (keys->movement) {
    case Movement::NextChar:
    case Movement::PreviousChar: {
        const bool next = keys->movement == Movement::NextChar;
        // A plain move collapses a selection toward the side it moves to.
        if (!select && hasSelection())
            target = next ? std::max(anchor_, cursor_) : std::min(anchor_, cursor_);
        else
            target = next ? nextPosition(cursor_) : previousPosition(cursor_);
        break;
    }
    case Movement::NextWord:
        target = nextWord(cursor_);
        break;
    case Movement::PreviousWord:
        target = previousWord(cursor_);
        break;
    case Movement::StartOfLine:
        target = line.start;
        break;
    case Movement::EndOfLine:
        target = line.start + line.length;
        break;
    case Movement::StartOfDocument:
        target = 0;
        break;
    case Movement::EndOfDocument:
        target = text_.size();
        break;
    case Movement::NextLine:
        moveVertically(1, select);
        return true;
    case Movement::PreviousLine:
        moveVertically(-1, select);
        return true;
    case Movement::NextPage:
    case Movement::PreviousPage: {
        const int lines = keys->movement == Movement::NextPage ? page : -page;
        verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
        moveVertically(lines, select);
        return true;
    }
    }
    goalX_ = -1;
    setCursorPosition(target, select);
    return true;
}

// Editing ------------------------------------------------------------------

bool LargeTextEdit::handleEditing(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo))
        redo();
    else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
             event->matches(QKeySequence::InsertLineSeparator))
        replaceSelection(QStringLiteral("\n"), true);
    else if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace ||
             event->matches(QKeySequence::DeleteStartOfWord) ||
             event->matches(QKeySequence::DeleteEndOfWord)) {
        if (!hasSelection()) {
            if (event->matches(QKeySequence::Delete))
                cursor_ = nextPosition(cursor_);
            else if (event->matches(QKeySequence::DeleteEndOfWord))
                cursor_ = nextWord(cursor_);
            else if (event->matches(QKeySequence::DeleteStartOfWord))
                cursor_ = previousWord(cursor_);
            else
                cursor_ = previousPosition(cursor_);
        }
        replaceSelection(QString());
    } else
        return false;
    return true;
}

bool LargeTextEdit::isMovementOrEditingKey(QKeyEvent* event) {
    const auto matches = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    return std::any_of(
               std::begin(kMovementKeys), std::end(kMovementKeys),
               [&](const MovementKeys& k) { return matches(k.move) || matches(k.select); }) ||
           std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys), matches);
}

bool LargeTextEdit::event(QEvent* event) {
    // Keys the box handles itself must not trigger the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plainText = !key->text().isEmpty() && key->text()[0].isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plainText || isMovementOrEditingKey(key) || key->key() == Qt::Key_Backspace) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LargeTextEdit::keyPressEvent(QKeyEvent* event) {
    if (handleMovement(event) || handleEditing(event))
        return;
    if (event->key() == Qt::Key_Tab && !tabChangesFocus_ && !readOnly_ &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        replaceSelection(QStringLiteral("\t"), true);
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        replaceSelection(text, true);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LargeTextEdit::replaceSelection(const QString& text, bool typed) {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (readOnly_ || (from == to && text.isEmpty()))
        return;
    // Typing one character after another is undone as one step.
    Edit* last = undoStack_.empty() ? nullptr : &undoStack_.back();
    if (typed && from == to && last && last->typed && last->removed.isEmpty() &&
        last->position + last->inserted.size() == from)
        last->inserted += text;
    else
        undoStack_.push_back({from, text_.mid(from, to - from), text, typed && from == to});
    redoStack_.clear();
    applyEdit(from, to - from, text);
    anchor_ = cursor_ = from + text.size();
    textEdited();
}

void LargeTextEdit::applyEdit(qsizetype position, qsizetype removeLength, const QString& text) {
    text_.replace(position, removeLength, text);
    spans_.clear();
}

void LargeTextEdit::textEdited() {
    goalX_ = -1;
    rewrap();
    ensureCursorVisible();
    restartCaretBlink();
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
    emit selectionChanged();
}

// Mouse --------------------------------------------------------------------

void LargeTextEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        goalX_ = -1;
        setCursorPosition(positionAt(event->position().toPoint()),
                          event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!text.isEmpty()) {
            setCursorPosition(positionAt(event->position().toPoint()));
            replaceSelection(text);
        }
    }
}

void LargeTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        setCursorPosition(positionAt(event->position().toPoint()), true);
}

void LargeTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        copySelectionToSelectionClipboard();
    }
}

void LargeTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    qsizetype start = positionAt(event->position().toPoint());
    qsizetype end = start;
    while (start > 0 && isWordCharacter(text_[start - 1]))
        --start;
    while (end < text_.size() && isWordCharacter(text_[end]))
        ++end;
    anchor_ = start;
    setCursorPosition(end, true);
    copySelectionToSelectionClipboard();
}

void LargeTextEdit::copySelectionToSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void LargeTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&menu](const QString& text, QKeySequence::StandardKey key, bool enabled,
                             auto slot) {
        QAction* action = menu.addAction(text, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const bool editable = !readOnly_;
    if (editable) {
        add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu.addSeparator();
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (editable) {
        add(tr("&Paste"), QKeySequence::Paste, clipboard && clipboard->hasText(),
            [this] { paste(); });
        add(tr("Delete"), QKeySequence::Delete, hasSelection(), [this] { replaceSelection({}); });
    }
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// Input methods --------------------------------------------------------------

void LargeTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        replaceSelection(event->commitString(), true);
    event->accept();
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorPosition:
        return static_cast<int>(cursor_ - lines_[static_cast<std::size_t>(lineOf(cursor_))].start);
    case Qt::ImCursorRectangle: {
        const int row = lineOf(cursor_) - firstVisibleLine();
        const int x = static_cast<int>(xOf(cursor_)) + kMargin;
        return QRect(viewport()->mapToParent(QPoint(x, kMargin + row * lineHeight())),
                     QSize(1, lineHeight()));
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
