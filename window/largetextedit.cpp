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
// A key, a paint or a query wraps at most this long for the line it needs;
// past that the background wrap takes over and the answer comes with it.
constexpr int kWaitForWrapMs = 40;

using keytables::Movement;

} // namespace

LargeTextEdit::LargeTextEdit(QWidget* parent)
    : QAbstractScrollArea(parent), buffer_(std::make_shared<TextBuffer>()), lines_(buffer_),
      layouts_(*buffer_, lines_, spans_, caret_), control_(*buffer_, lines_, layouts_, caret_) {
    LargeTextAccessible::install();
    control_.setMaximumLength(kDefaultMaximumLength);
    connect(&control_, &TextControl::cursorPlaced, this, &LargeTextEdit::cursorPlaced);
    connect(&control_, &TextControl::replaced, this, &LargeTextEdit::followChange);
    connect(&control_, &TextControl::edited, this, &LargeTextEdit::textEdited);
    connect(&control_, &TextControl::lengthRefused, this, &LargeTextEdit::lengthRefused);
    connect(&control_, &TextControl::pasteFailed, this, &LargeTextEdit::pasteFailed);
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
    if (text.size() > maximumLength()) {
        emit lengthRefused(text.size());
        return;
    }
    const QString removed = QAccessible::isActive() ? buffer_->text() : QString();
    buffer_->setText(text);
    spans_ = ColorSpans(std::move(spans));
    control_.reset();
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
    control_.setReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

void LargeTextEdit::setCursorPosition(qsizetype position, bool keepAnchor) {
    control_.setCursorPosition(position, keepAnchor);
}

void LargeTextEdit::cursorPlaced(bool moved, bool selection) {
    ensureCursorVisible();
    restartCaretBlink();
    viewport()->update();
    if (QAccessible::isActive() && moved) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(caret_.cursor));
        QAccessible::updateAccessibility(&event);
    }
    if (moved)
        emit cursorPositionChanged();
    if (selection)
        emit selectionChanged();
}

void LargeTextEdit::setSelection(qsizetype anchor, qsizetype position) {
    control_.setSelection(anchor, position);
}

void LargeTextEdit::replaceRange(qsizetype from, qsizetype to, const QString& text) {
    control_.replace(from, to, text);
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
    control_.selectAll();
}

void LargeTextEdit::copy() {
    control_.copy();
}

void LargeTextEdit::cut() {
    control_.cut();
}

void LargeTextEdit::paste() {
    control_.paste();
}

void LargeTextEdit::insertPlainText(const QString& text) {
    control_.replaceSelection(text);
}

void LargeTextEdit::undo() {
    control_.undo();
}

void LargeTextEdit::redo() {
    control_.redo();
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
        if (line == cursorLine && caretShown_ && !isReadOnly() && hasFocus())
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

// Pages --------------------------------------------------------------------

// The view scrolls a page and the cursor keeps its row on screen; where the
// view cannot scroll further, the cursor goes a page on.
void LargeTextEdit::movePage(bool down, bool keepAnchor) {
    const int page = visibleLineCount();
    const int lines = down ? page : -page;
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + lines);
    int moved = bar->value() - before;
    // Qt's own box adds the lines scrolled to the caret's height in
    // pixels when it looks for the new row; Page Down lands that much
    // further, and people used to it expect the same.
    if (moved > 0)
        moved += (moved + lineHeight() - 1) / lineHeight();
    control_.moveVertically(moved != 0 ? moved : lines, keepAnchor);
}

// Keys ---------------------------------------------------------------------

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
    if (const auto move = keytables::movementOf(event)) {
        if (move->movement == Movement::NextPage || move->movement == Movement::PreviousPage)
            movePage(move->movement == Movement::NextPage, move->select);
        else
            control_.move(*move);
        return;
    }
    if (const auto edit = keytables::editOf(event); edit && control_.edit(*edit))
        return;
    if (control_.type(event))
        return;
    QAbstractScrollArea::keyPressEvent(event);
}

// Following the control -----------------------------------------------------

void LargeTextEdit::followChange(const TextBuffer::Change& change) {
    // Lines above the change keep their shapes (the lines still stand as
    // before it); the line before it may take a word back.
    const int firstChanged = std::max(0, lines_.knownLineOf(change.position) - 1);
    layouts_.forgetFrom(firstChanged);
    lines_.edit(change.position, change.removed.size(), change.inserted.size());
    spans_ = {};
    notifyAccessibility(change.position, change.removed, change.inserted);
}

void LargeTextEdit::textEdited() {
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

void LargeTextEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        control_.forgetColumn();
        if (tripleClickTimer_.isActive() &&
            (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClickTimer_.stop();
            control_.selectParagraphAt(positionAt(point));
            return;
        }
        const qsizetype position = positionAt(point);
        if (!(event->modifiers() & Qt::ShiftModifier) && control_.isWithinSelection(position)) {
            mayStartDrag_ = true;
            pressPoint_ = point;
            return;
        }
        selecting_ = true;
        setCursorPosition(position, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() &&
               QGuiApplication::clipboard()->supportsSelection()) {
        control_.pasteSelectionAt(positionAt(point));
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
        const Qt::DropAction action = drag.exec(
            isReadOnly() ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // Moved into another program: the text leaves this box.
        if (action == Qt::MoveAction && !isReadOnly() && drag.target() != this &&
            drag.target() != viewport()) {
            control_.replace(from, to, QString());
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
        control_.copySelectionToSelectionClipboard();
    }
}

void LargeTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    control_.selectWordAt(positionAt(point));
    doubleClickPoint_ = point;
    tripleClickTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void LargeTextEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText())
        return event->ignore();
    event->acceptProposedAction();
}

void LargeTextEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText())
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
    if (isReadOnly() || !event->mimeData()->hasText())
        return event->ignore();
    const bool move = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (!control_.drop(positionAt(event->position().toPoint()), event->mimeData()->text(), move)) {
        event->ignore(); // dropped onto itself
        viewport()->update();
        return;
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
    const bool editable = !isReadOnly();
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
        add(tr("Delete"), QKeySequence::Delete, hasSelection(),
            [this] { control_.replaceSelection({}); });
    }
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// Input methods --------------------------------------------------------------

void LargeTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!control_.inputMethodEvent(event)) {
        event->ignore();
        return;
    }
    layouts_.clear();
    ensureCursorVisible();
    viewport()->update();
    event->accept();
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query,
                                         const QVariant& argument) const {
    switch (query) {
    case Qt::ImHints:
        return int(inputMethodHints() | Qt::ImhMultiLine);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorRectangle:
        return QRect(viewport()->mapToParent(cursorRect().topLeft()), cursorRect().size());
    case Qt::ImAnchorRectangle:
        return QRect(viewport()->mapToParent(cursorRect().topLeft()), cursorRect().size());
    default:
        if (const auto answer = control_.inputMethodQuery(query, argument))
            return *answer;
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
