#include "largetextedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "clipboardreader.h"
#include "keytables.h"
#include "largetextaccessible.h"
#include "linepainter.h"

namespace {

// Space between the frame and the text, as a stock text edit leaves it.
constexpr int kMargin = 4;
// Background wrapping works in slices this long, so typing stays smooth.
constexpr int kWrapSliceMs = 8;
constexpr int kWrapDelayMs = 50;
// Input methods see this much of the paragraph on each side of the cursor.
constexpr qsizetype kSurroundingReach = 1024;
// A key, a paint or a query wraps at most this long for the line it needs;
// past that the background wrap takes over and the answer comes with it.
constexpr int kWaitForWrapMs = 40;

using keytables::Edit;
using keytables::Movement;

} // namespace

LargeTextEdit::LargeTextEdit(QWidget* parent)
    : QAbstractScrollArea(parent), clipboardReader_(new ClipboardReader(this)),
      buffer_(std::make_shared<TextBuffer>()), lines_(buffer_),
      layouts_(*buffer_, lines_, spans_, caret_) {
    LargeTextAccessible::install();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    lines_.setFont(wrapFont());
    lines_.setWidth(availableWidth());
    layouts_.setFont(font());
    updateScrollBar();
}

LargeTextEdit::~LargeTextEdit() = default;

void LargeTextEdit::setPlainText(const QString& text) {
    setColoredText(text, {});
}

void LargeTextEdit::setColoredText(const QString& text, std::vector<ColorSpan> spans) {
    if (text.size() > maximumLength_) {
        emit lengthRefused(text.size());
        return;
    }
    const QString removed = QAccessible::isActive() ? buffer_->text() : QString();
    buffer_->setText(text);
    spans_ = ColorSpans(std::move(spans));
    caret_.cursor = caret_.anchor = 0;
    goalX_ = -1;
    caret_.preedit.text.clear();
    waitingKeys_.clear(); // they were meant for the old text
    const lumorra::Styles widest = spans_.widestStyles();
    if (widest != wrapStyles_) {
        wrapStyles_ = widest;
        lines_.setFont(wrapFont());
    } else {
        lines_.reset();
    }
    layouts_.clear();
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    notifyAccessibility(0, removed, text);
    emit textChanged();
    emit cursorPositionChanged();
}

QColor LargeTextEdit::colorAt(qsizetype position) const {
    const ColorSpan* span = spans_.at(position);
    return span ? span->color : palette().color(QPalette::Text);
}

lumorra::Styles LargeTextEdit::stylesAt(qsizetype position) const {
    const ColorSpan* span = spans_.at(position);
    return span ? span->styles : lumorra::Styles{};
}

// Bold and italic letters are wider: lines wrap as if every letter had the
// widest styles that any has, so that none runs past the edge.
QFont LargeTextEdit::wrapFont() const {
    QFont wrap = font();
    if (wrapStyles_.bold)
        wrap.setBold(true);
    if (wrapStyles_.italic)
        wrap.setItalic(true);
    return wrap;
}

void LargeTextEdit::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

QString LargeTextEdit::selectedText() const {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    return text().mid(from, to - from);
}

void LargeTextEdit::setCursorPosition(qsizetype position, bool keepAnchor) {
    position = std::clamp<qsizetype>(position, 0, text().size());
    const bool hadSelection = hasSelection();
    const bool moved = position != caret_.cursor;
    caret_.cursor = position;
    if (!keepAnchor)
        caret_.anchor = position;
    ensureCursorVisible();
    restartCaretBlink();
    viewport()->update();
    if (QAccessible::isActive() && moved) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(caret_.cursor));
        QAccessible::updateAccessibility(&event);
    }
    if (moved)
        emit cursorPositionChanged();
    if (hadSelection || hasSelection())
        emit selectionChanged();
}

void LargeTextEdit::setSelection(qsizetype anchor, qsizetype position) {
    caret_.anchor = std::clamp<qsizetype>(anchor, 0, text().size());
    setCursorPosition(position, true);
}

void LargeTextEdit::replaceRange(qsizetype from, qsizetype to, const QString& text) {
    replace(from, to, text);
}

void LargeTextEdit::setParagraphDirection(Qt::LayoutDirection direction) {
    lines_.setDirection(direction);
    layouts_.clear();
    updateScrollBar();
    viewport()->update();
}

int LargeTextEdit::visualLineCount() const {
    return lines_.count();
}

int LargeTextEdit::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void LargeTextEdit::clear() {
    setPlainText(QString());
}

void LargeTextEdit::selectAll() {
    caret_.anchor = 0;
    setCursorPosition(text().size(), true);
}

void LargeTextEdit::copy() {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LargeTextEdit::cut() {
    if (!hasSelection() || readOnly_)
        return;
    copy();
    replaceSelection(QString());
}

void LargeTextEdit::paste() {
    if (!readOnly_)
        readClipboard(QClipboard::Clipboard,
                      [this](const QString& text) { replaceSelection(text); });
}

void LargeTextEdit::readClipboard(QClipboard::Mode mode,
                                  std::function<void(const QString&)> paste) {
    clipboardReader_->read(mode, [this, paste = std::move(paste)](const PastedText& pasted) {
        if (pasted.outcome == PastedText::Outcome::kFailed)
            emit pasteFailed();
        else if (pasted.outcome == PastedText::Outcome::kText)
            paste(pasted.text);
    });
}

void LargeTextEdit::insertPlainText(const QString& text) {
    replaceSelection(text);
}

void LargeTextEdit::undo() {
    if (readOnly_)
        return;
    if (const auto change = buffer_->undo())
        followChange(*change);
}

void LargeTextEdit::redo() {
    if (readOnly_)
        return;
    if (const auto change = buffer_->redo())
        followChange(*change);
}

// Geometry -----------------------------------------------------------------

int LargeTextEdit::lineHeight() const {
    // Qt's text lines are as high as the font's ascent and descent, rounded up.
    return std::max(1, qCeil(QFontMetricsF(font()).height()));
}

int LargeTextEdit::visibleLineCount() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

qreal LargeTextEdit::availableWidth() const {
    return std::max(1, viewport()->width() - 2 * kMargin);
}

void LargeTextEdit::updateScrollBar() {
    const int visible = visibleLineCount();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, lines_.estimatedCount() - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(1);
    // The rest of the text is wrapped once the box is idle, in slices.
    if (!lines_.isComplete() && !wrapTimer_.isActive())
        wrapTimer_.start(kWrapDelayMs, this);
}

int LargeTextEdit::lineOf(qsizetype position) const {
    return lines_.lineOf(position);
}

qsizetype LargeTextEdit::positionAt(const QPoint& point) const {
    const int row = point.y() < kMargin ? -1 : (point.y() - kMargin) / lineHeight();
    int line = std::max(0, firstVisibleLine() + row);
    if (!lines_.wrapUntilLine(line, kWaitForWrapMs) || !lines_.hasLine(line))
        line = lines_.knownCount() - 1;
    return layouts_.positionInLine(line, point.x() - kMargin);
}

QRect LargeTextEdit::cursorRect() const {
    if (!lines_.wrapUntil(caret_.cursor, kWaitForWrapMs))
        return QRect(); // not wrapped that far yet
    const int row = lineOf(caret_.cursor) - firstVisibleLine();
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // Spaces typed past the end of a full line hang; the caret stays inside.
    const qreal x =
        std::clamp<qreal>(layouts_.xOf(caret_.cursor), 0, availableWidth() - caretWidth);
    return QRect(QPoint(kMargin + qRound(x), kMargin + row * lineHeight()),
                 QSize(caretWidth, lineHeight()));
}

void LargeTextEdit::ensureCursorVisible() {
    if (!lines_.wrapUntil(caret_.cursor, kWaitForWrapMs)) {
        // The background wrap scrolls there when it gets there.
        revealCursor_ = true;
        updateScrollBar();
        wrapTimer_.start(0, this);
        return;
    }
    revealCursor_ = false;
    const int line = lineOf(caret_.cursor);
    updateScrollBar();
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLineCount())
        bar->setValue(line - visibleLineCount() + 1);
}

// Painting -----------------------------------------------------------------

void LargeTextEdit::drawLine(LinePainter& painter, int line, const QPointF& origin) const {
    const Line& l = lines_.line(line);
    const bool preeditHere = !caret_.preedit.text.isEmpty() && lineOf(caret_.cursor) == line;
    std::unique_ptr<QTextLayout> own = preeditHere ? layouts_.makeLayout(l) : nullptr;
    const QTextLayout* layout = own ? own.get() : layouts_.layoutFor(line);
    const auto [selectionStart, selectionEnd] = std::minmax(caret_.anchor, caret_.cursor);
    painter.draw(*layout, l, origin, preeditHere ? nullptr : &spans_, selectionStart, selectionEnd);
}

void LargeTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QFont decorationFont = wrapFont();
    LinePainter linePainter(painter, palette(), decorationFont);
    const int height = lineHeight();
    const int cursorLine = hasFocus() && lines_.knows(caret_.cursor) ? lineOf(caret_.cursor) : -1;
    int y = kMargin;
    // Lines not wrapped yet (the scroll bar dragged far ahead) are painted
    // when the background wrap brings them.
    paintedShort_ = !lines_.wrapUntilLine(firstVisibleLine() + visibleLineCount(), kWaitForWrapMs);
    if (paintedShort_)
        wrapTimer_.start(0, this);
    for (int line = firstVisibleLine();
         y < viewport()->height() && line < lines_.knownCount() && lines_.hasLine(line);
         ++line, y += height) {
        drawLine(linePainter, line, QPointF(kMargin, y));
        if (line == cursorLine && caretShown_ && !readOnly_ && hasFocus())
            painter.fillRect(cursorRect(), palette().color(QPalette::Text));
    }
    if (dropPosition_ >= 0 && lines_.knows(dropPosition_)) {
        const int row = lineOf(dropPosition_) - firstVisibleLine();
        const qreal x = std::clamp<qreal>(layouts_.xOf(dropPosition_), 0, availableWidth() - 1);
        painter.fillRect(QRectF(kMargin + x, kMargin + row * height, 1, height),
                         palette().color(QPalette::Text));
    }
}

void LargeTextEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const int top = firstVisibleLine();
    const qsizetype first = lines_.wrapUntilLine(top, kWaitForWrapMs) ? lines_.line(top).start : -1;
    lines_.setWidth(availableWidth());
    layouts_.clear();
    updateScrollBar();
    if (first >= 0 && lines_.wrapUntil(first, kWaitForWrapMs))
        verticalScrollBar()->setValue(lineOf(first));
}

void LargeTextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        lines_.setFont(wrapFont());
        layouts_.setFont(font());
        updateScrollBar();
        viewport()->update();
    }
}

void LargeTextEdit::scrollContentsBy(int, int) {
    viewport()->update();
}

void LargeTextEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == wrapTimer_.timerId()) {
        if (lines_.wrapFor(kWrapSliceMs))
            wrapTimer_.stop();
        else
            wrapTimer_.start(0, this);
        const int value = verticalScrollBar()->value();
        updateScrollBar();
        verticalScrollBar()->setValue(value);
        // One waiting key a pass, so that the loop runs between them.
        if (!waitingKeys_.empty() && (!keytables::needsCursorLine(waitingKeys_.front().get()) ||
                                      lines_.knows(caret_.cursor))) {
            const std::unique_ptr<QKeyEvent> key = std::move(waitingKeys_.front());
            waitingKeys_.pop_front();
            handleKey(key.get());
            if (!waitingKeys_.empty())
                wrapTimer_.start(0, this);
        }
        if (revealCursor_ && lines_.knows(caret_.cursor))
            ensureCursorVisible();
        if (paintedShort_)
            viewport()->update();
        return;
    }
    if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
        return;
    }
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

qsizetype LargeTextEdit::nextGrapheme(qsizetype position) const {
    return textboundaries::nextGrapheme(text(), position);
}

qsizetype LargeTextEdit::previousGrapheme(qsizetype position) const {
    return textboundaries::previousGrapheme(text(), position);
}

qsizetype LargeTextEdit::visualMove(qsizetype position, bool right) const {
    const int line = lineOf(position);
    const Line& l = lines_.line(line);
    return textboundaries::visualMove(text(), *layouts_.layoutFor(line), l.start, l.rightToLeft,
                                      position, right);
}

qsizetype LargeTextEdit::endOfLine(int line) const {
    const Line& l = lines_.line(line);
    // A wrapped line ends before the space it broke at, so that the cursor
    // stays on it, as in Qt's own boxes.
    if (!lines_.isLastOfParagraph(l) && l.length > 0 && text()[l.end() - 1].isSpace())
        return l.end() - 1;
    return l.end();
}

void LargeTextEdit::moveVertically(int lines, bool keepAnchor) {
    if (goalX_ < 0)
        goalX_ = layouts_.xOf(caret_.cursor);
    const int current = lineOf(caret_.cursor);
    int target = std::max(0, current + lines);
    if (!lines_.hasLine(target))
        target = lines_.knownCount() - 1;
    const qreal goal = goalX_;
    // Up on the first line and Down on the last stay where they are.
    const qsizetype position =
        target == current ? caret_.cursor : layouts_.positionInLine(target, goal);
    setCursorPosition(position, keepAnchor);
    goalX_ = goal;
}

bool LargeTextEdit::handleMovement(QKeyEvent* event) {
    const auto keys = keytables::movementOf(event);
    if (!keys)
        return false;
    const bool select = keys->select;
    const int page = visibleLineCount();
    qsizetype target = caret_.cursor;
    switch (keys->movement) {
    case Movement::NextChar:
    case Movement::PreviousChar: {
        const bool right = keys->movement == Movement::NextChar;
        // A plain move collapses a selection toward the side it moves to.
        if (!select && hasSelection())
            target = right ? std::max(caret_.anchor, caret_.cursor)
                           : std::min(caret_.anchor, caret_.cursor);
        else
            target = visualMove(caret_.cursor, right);
        break;
    }
    case Movement::NextWord:
    case Movement::PreviousWord: {
        // The word keys go the way the paragraph reads, as in Qt's own boxes:
        // Ctrl+Right goes back a word in a right-to-left paragraph.
        const bool forward = (keys->movement == Movement::NextWord) !=
                             lines_.line(lineOf(caret_.cursor)).rightToLeft;
        target = forward ? textboundaries::nextWord(text(), caret_.cursor)
                         : textboundaries::previousWord(text(), caret_.cursor);
        break;
    }
    case Movement::StartOfLine:
        target = lines_.line(lineOf(caret_.cursor)).start;
        break;
    case Movement::EndOfLine:
        target = endOfLine(lineOf(caret_.cursor));
        break;
    case Movement::StartOfBlock:
        target = buffer_->paragraphStart(caret_.cursor);
        break;
    case Movement::EndOfBlock:
        target = buffer_->paragraphEnd(caret_.cursor);
        break;
    case Movement::StartOfDocument:
        target = 0;
        break;
    case Movement::EndOfDocument:
        target = text().size();
        break;
    case Movement::NextLine:
        moveVertically(1, select);
        return true;
    case Movement::PreviousLine:
        moveVertically(-1, select);
        return true;
    case Movement::NextPage:
    case Movement::PreviousPage: {
        // The view scrolls a page and the cursor keeps its row on screen;
        // where the view cannot scroll further, the cursor goes a page on.
        const int lines = keys->movement == Movement::NextPage ? page : -page;
        QScrollBar* bar = verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + lines);
        int moved = bar->value() - before;
        // Qt's own box adds the lines scrolled to the caret's height in
        // pixels when it looks for the new row; Page Down lands that much
        // further, and people used to it expect the same.
        if (moved > 0)
            moved += (moved + lineHeight() - 1) / lineHeight();
        moveVertically(moved != 0 ? moved : lines, select);
        return true;
    }
    }
    goalX_ = -1;
    setCursorPosition(target, select);
    return true;
}

// Editing ------------------------------------------------------------------

bool LargeTextEdit::handleEditing(QKeyEvent* event) {
    const auto edit = keytables::editOf(event);
    if (!edit)
        return false;
    switch (*edit) {
    case Edit::SelectAll:
        selectAll();
        return true;
    case Edit::Copy:
        copy();
        return true;
    case Edit::Cut:
        cut();
        return true;
    case Edit::Paste:
        paste();
        return true;
    case Edit::Undo:
        undo();
        return true;
    case Edit::Redo:
        redo();
        return true;
    case Edit::NewLine:
        replaceSelection(QStringLiteral("\n"));
        return true;
    default:
        break;
    }
    if (hasSelection()) {
        replaceSelection(QString());
        return true;
    }
    switch (*edit) {
    case Edit::Delete:
        // Delete takes the whole grapheme; Backspace one code point, so
        // that an accent typed last can be taken back alone.
        replace(caret_.cursor, nextGrapheme(caret_.cursor), QString(), EditKind::DeleteForward);
        return true;
    case Edit::DeleteEndOfWord:
        replace(caret_.cursor, textboundaries::nextWord(text(), caret_.cursor), QString());
        return true;
    case Edit::DeleteStartOfWord:
        replace(textboundaries::previousWord(text(), caret_.cursor), caret_.cursor, QString());
        return true;
    case Edit::Backspace:
        replace(textboundaries::previousCodePoint(text(), caret_.cursor), caret_.cursor, QString(),
                EditKind::DeleteBackward);
        return true;
    default:
        return false;
    }
}

bool LargeTextEdit::event(QEvent* event) {
    // Keys the box handles itself must not trigger the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        if (keytables::overridesShortcut(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LargeTextEdit::keyPressEvent(QKeyEvent* event) {
    // A key that needs the cursor's line waits while the background wrap
    // gets there, and the keys after it wait behind it, in order.
    if (!waitingKeys_.empty() ||
        (keytables::needsCursorLine(event) && !lines_.wrapUntil(caret_.cursor, kWaitForWrapMs))) {
        waitingKeys_.push_back(std::unique_ptr<QKeyEvent>(event->clone()));
        wrapTimer_.start(0, this);
        return;
    }
    handleKey(event);
}

void LargeTextEdit::handleKey(QKeyEvent* event) {
    if (handleMovement(event) || handleEditing(event))
        return;
    if (event->key() == Qt::Key_Tab && !tabChangesFocus_ && !readOnly_ &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        replaceSelection(QStringLiteral("\t"), EditKind::Typing);
        return;
    }
    if (!readOnly_ && keytables::isAcceptableInput(event)) {
        replaceSelection(event->text(), EditKind::Typing);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LargeTextEdit::replaceSelection(const QString& text, EditKind kind) {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    replace(from, to, text, kind);
}

void LargeTextEdit::replace(qsizetype from, qsizetype to, const QString& text, EditKind kind) {
    if (readOnly_)
        return;
    from = std::clamp<qsizetype>(from, 0, buffer_->size());
    to = std::clamp<qsizetype>(to, from, buffer_->size());
    const qsizetype length = buffer_->size() - (to - from) + text.size();
    if (length > maximumLength_ && !text.isEmpty()) {
        emit lengthRefused(length);
        return;
    }
    if (const auto change = buffer_->replace(from, to, text, kind))
        followChange(*change);
}

void LargeTextEdit::followChange(const TextBuffer::Change& change) {
    // Lines above the change keep their shapes (the lines still stand as
    // before it); the line before it may take a word back.
    const int firstChanged = std::max(0, lines_.knownLineOf(change.position) - 1);
    layouts_.forgetFrom(firstChanged);
    lines_.edit(change.position, change.removed.size(), change.inserted.size());
    spans_ = {};
    notifyAccessibility(change.position, change.removed, change.inserted);
    caret_.anchor = caret_.cursor = change.position + change.inserted.size();
    textEdited();
}

void LargeTextEdit::textEdited() {
    goalX_ = -1;
    ensureCursorVisible();
    restartCaretBlink();
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
    emit selectionChanged();
}

void LargeTextEdit::notifyAccessibility(qsizetype position, const QString& removed,
                                        const QString& inserted) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent event(this, static_cast<int>(position), removed, inserted);
    QAccessible::updateAccessibility(&event);
}

// Mouse and drag and drop -----------------------------------------------------

bool LargeTextEdit::isWithinSelection(qsizetype position) const {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    return from < to && position >= from && position <= to;
}

void LargeTextEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        goalX_ = -1;
        if (tripleClickTimer_.isActive() &&
            (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClickTimer_.stop();
            selectParagraphAt(positionAt(point));
            return;
        }
        const qsizetype position = positionAt(point);
        if (!(event->modifiers() & Qt::ShiftModifier) && isWithinSelection(position)) {
            mayStartDrag_ = true;
            pressPoint_ = point;
            return;
        }
        selecting_ = true;
        setCursorPosition(position, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && !readOnly_ &&
               QGuiApplication::clipboard()->supportsSelection()) {
        const qsizetype position = positionAt(point);
        readClipboard(QClipboard::Selection, [this, position](const QString& text) {
            if (text.isEmpty())
                return;
            setCursorPosition(position);
            replaceSelection(text);
        });
    }
}

void LargeTextEdit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (mayStartDrag_) {
        if ((point - pressPoint_).manhattanLength() < QApplication::startDragDistance())
            return;
        mayStartDrag_ = false;
        auto* data = new QMimeData;
        data->setText(selectedText());
        QDrag drag(this);
        drag.setMimeData(data);
        const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
        const Qt::DropAction action =
            drag.exec(readOnly_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // Moved into another program: the text leaves this box.
        if (action == Qt::MoveAction && !readOnly_ && drag.target() != this &&
            drag.target() != viewport()) {
            replace(from, to, QString());
        }
        return;
    }
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        setCursorPosition(positionAt(point), true);
}

void LargeTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (mayStartDrag_) {
        mayStartDrag_ = false;
        setCursorPosition(positionAt(event->position().toPoint()));
    }
    if (selecting_) {
        selecting_ = false;
        copySelectionToSelectionClipboard();
    }
}

void LargeTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const qsizetype position = positionAt(point);
    // Qt's word boundaries, over the paragraph around the click.
    const qsizetype start = buffer_->paragraphStart(position, kSurroundingReach);
    const qsizetype end = buffer_->paragraphEnd(position, kSurroundingReach);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text().constData() + start, end - start,
                              nullptr, 0);
    words.setPosition(position - start);
    const qsizetype before = words.isAtBoundary() ? position - start : words.toPreviousBoundary();
    words.setPosition(position - start);
    const qsizetype after = words.toNextBoundary();
    caret_.anchor = start + std::max<qsizetype>(0, before);
    const qsizetype wordEnd = after < 0 ? end : start + after;
    setCursorPosition(wordEnd, true);
    copySelectionToSelectionClipboard();
    doubleClickPoint_ = point;
    tripleClickTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void LargeTextEdit::selectParagraphAt(qsizetype position) {
    setSelection(buffer_->paragraphStart(position),
                 buffer_->afterBreak(buffer_->paragraphEnd(position)));
    copySelectionToSelectionClipboard();
}

void LargeTextEdit::copySelectionToSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void LargeTextEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText())
        return event->ignore();
    event->acceptProposedAction();
}

void LargeTextEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText())
        return event->ignore();
    dropPosition_ = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void LargeTextEdit::dragLeaveEvent(QDragLeaveEvent*) {
    dropPosition_ = -1;
    viewport()->update();
}

void LargeTextEdit::dropEvent(QDropEvent* event) {
    dropPosition_ = -1;
    if (readOnly_ || !event->mimeData()->hasText())
        return event->ignore();
    const qsizetype position = positionAt(event->position().toPoint());
    const QString dropped = event->mimeData()->text();
    const bool move = event->source() == this && event->dropAction() == Qt::MoveAction;
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    if (move && position >= from && position <= to) {
        event->ignore(); // dropped onto itself
        viewport()->update();
        return;
    }
    if (move) {
        // One undo step over the stretch the text moves across.
        const qsizetype start = std::min(from, position);
        const qsizetype end = std::max(to, position);
        const QString between =
            position < from ? text().mid(position, from - position) : text().mid(to, position - to);
        const QString moved = position < from ? dropped + between : between + dropped;
        replace(start, end, moved);
        const qsizetype at = position < from ? start : end - dropped.size();
        setSelection(at, at + dropped.size());
    } else {
        replace(position, position, dropped);
        setSelection(position, position + dropped.size());
    }
    event->acceptProposedAction();
}

void LargeTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&menu](const QString& text, QKeySequence::StandardKey key, bool enabled,
                             auto slot) {
        QAction* action = menu.addAction(text, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    const bool editable = !readOnly_;
    if (editable) {
        add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu.addSeparator();
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (editable) {
        add(tr("&Paste"), QKeySequence::Paste, ClipboardReader::mayHoldText(QClipboard::Clipboard),
            [this] { paste(); });
        add(tr("Delete"), QKeySequence::Delete, hasSelection(), [this] { replaceSelection({}); });
    }
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// Input methods --------------------------------------------------------------

void LargeTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != caret_.preedit.text;
    if (input && hasSelection())
        replaceSelection(QString());
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype from = caret_.cursor + event->replacementStart();
        replace(from, from + event->replacementLength(), event->commitString());
    }
    caret_.preedit.text = event->preeditString();
    caret_.preedit.cursor = static_cast<int>(caret_.preedit.text.size());
    caret_.preedit.formats.clear();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            caret_.preedit.cursor =
                std::clamp(a.start, 0, static_cast<int>(caret_.preedit.text.size()));
        else if (a.type == QInputMethodEvent::TextFormat)
            caret_.preedit.formats.append(a);
        else if (a.type == QInputMethodEvent::Selection && caret_.preedit.text.isEmpty()) {
            qsizetype start = 0;
            surroundingText(&start);
            setSelection(start + a.start, start + a.start + a.length);
        }
    }
    layouts_.clear();
    ensureCursorVisible();
    viewport()->update();
    event->accept();
}

QString LargeTextEdit::surroundingText(qsizetype* start) const {
    qsizetype from = buffer_->paragraphStart(caret_.cursor, kSurroundingReach);
    qsizetype to = buffer_->paragraphEnd(caret_.cursor, kSurroundingReach);
    if (from > 0 && text()[from].isLowSurrogate())
        ++from;
    if (to < text().size() && to > from && text()[to - 1].isHighSurrogate())
        --to;
    *start = from;
    return text().mid(from, to - from);
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query,
                                         const QVariant& argument) const {
    qsizetype start = 0;
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImReadOnly:
        return readOnly_;
    case Qt::ImHints:
        return int(inputMethodHints() | Qt::ImhMultiLine);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorRectangle:
        return QRect(viewport()->mapToParent(cursorRect().topLeft()), cursorRect().size());
    case Qt::ImAnchorRectangle:
        return QRect(viewport()->mapToParent(cursorRect().topLeft()), cursorRect().size());
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(caret_.cursor);
    case Qt::ImSurroundingText:
        return surroundingText(&start);
    case Qt::ImCursorPosition:
        surroundingText(&start);
        return static_cast<int>(caret_.cursor - start);
    case Qt::ImAnchorPosition: {
        const QString around = surroundingText(&start);
        return static_cast<int>(std::clamp<qsizetype>(caret_.anchor - start, 0, around.size()));
    }
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: {
        // Whole paragraphs, until at least the reach asked for, as Qt's own
        // boxes answer.
        const bool before = query == Qt::ImTextBeforeCursor;
        const qsizetype reach = argument.isValid() ? argument.toInt() : kSurroundingReach;
        if (before) {
            const qsizetype start = buffer_->paragraphStart(
                std::max<qsizetype>(0, caret_.cursor - std::max<qsizetype>(0, reach)));
            return text().mid(start, caret_.cursor - start);
        }
        const qsizetype end = buffer_->paragraphEnd(
            std::min<qsizetype>(buffer_->size(), caret_.cursor + std::max<qsizetype>(0, reach)));
        return text().mid(caret_.cursor, end - caret_.cursor);
    }
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
