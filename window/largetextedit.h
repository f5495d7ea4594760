// A plain-text box for texts with very long lines. The markup of a long
// text is one paragraph of almost a million characters; a stock text edit
// lays out the whole paragraph at once, which takes a user-visible pause.
// This box asks Qt where lines may break and how wide each stretch is,
// shapes only the lines it shows, and keeps the text exactly as given (a
// CR LF stays CR LF). Graphemes, words, bidi and shaping come from Qt's text
// classes, so the box moves, deletes and draws as a stock one does.
//
// The box is a view over the pieces in text/, split as Qt's own boxes are:
// the buffer and its history, the wrapped lines, their shapes and hit tests
// (LineLayouts), the colour spans, the key tables, and the control, which
// turns keys, the input method and drops into edits. The view scrolls,
// paints each line with LinePainter, runs the timers and hands events on.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QPoint>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

#include "colorspans.h"
#include "formats/styles.h"
#include "linelayouts.h"
#include "textbuffer.h"
#include "textcontrol.h"
#include "wrappedlines.h"

class LinePainter;

class LargeTextEdit : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit LargeTextEdit(QWidget* parent = nullptr);
    ~LargeTextEdit() override;

    QString toPlainText() const { return buffer_->text(); }
    void setPlainText(const QString& text);
    // Sets the text with coloured stretches, sorted and not overlapping. An
    // edit drops the colours.
    void setColoredText(const QString& text, std::vector<ColorSpan> spans);

    // The colour the character at position is drawn in.
    QColor colorAt(qsizetype position) const;
    // The styles it is drawn in.
    lumorra::Styles stylesAt(qsizetype position) const;

    // The longest text the box takes, in code units. Every edit moves or
    // copies the text, so a box that took any length would hold the window
    // (and hundreds of megabytes) once pastes had piled up; an edit or a text
    // past the maximum is refused whole, and lengthRefused() tells.
    static constexpr qsizetype kDefaultMaximumLength = qsizetype(1) << 25;
    qsizetype maximumLength() const { return control_.maximumLength(); }
    void setMaximumLength(qsizetype length) { control_.setMaximumLength(length); }

    bool isReadOnly() const { return control_.isReadOnly(); }
    void setReadOnly(bool readOnly);

    QString selectedText() const { return control_.selectedText(); }
    bool hasSelection() const { return control_.hasSelection(); }
    qsizetype cursorPosition() const { return caret_.cursor; }
    qsizetype anchorPosition() const { return caret_.anchor; }
    // Moves the cursor; with keepAnchor the selection stretches to it.
    void setCursorPosition(qsizetype position, bool keepAnchor = false);
    // Selects from anchor to position, the cursor ending at position.
    void setSelection(qsizetype anchor, qsizetype position);
    // Replaces a stretch as one undo step, as assistive technology asks.
    void replaceRange(qsizetype from, qsizetype to, const QString& text);

    // The direction of every paragraph; by default each has its own.
    void setParagraphDirection(Qt::LayoutDirection direction);

    bool tabChangesFocus() const { return control_.tabChangesFocus(); }
    void setTabChangesFocus(bool changes) { control_.setTabChangesFocus(changes); }

    bool isUndoAvailable() const { return buffer_->canUndo(); }
    bool isRedoAvailable() const { return buffer_->canRedo(); }
    // Code units of text that the undo and redo steps hold.
    qsizetype undoHistoryUnits() const { return buffer_->historyUnits(); }

    // Number of lines on screen after wrapping, and the first one shown.
    int visualLineCount() const;
    int firstVisibleLine() const;
    // The rectangle of the caret, in viewport coordinates.
    QRect cursorRect() const;
    // The text position under a point of the viewport.
    qsizetype positionAt(const QPoint& point) const;

    // The input method's uncommitted text, shown at the cursor.
    QString preeditText() const { return caret_.preedit.text; }
    // Input method queries that take an argument (how much text to give).
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query,
                                          const QVariant& argument) const;

public slots:
    void clear();
    void selectAll();
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    void insertPlainText(const QString& text);

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    // A text of length code units was refused: longer than maximumLength().
    void lengthRefused(qsizetype length);
    // A paste's text never came: its owner gave up or did not answer.
    void pasteFailed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    using Line = WrappedLines::Line;

    const QString& text() const { return buffer_->text(); }

    void drawLine(LinePainter& painter, int line, const QPointF& origin) const;
    QFont wrapFont() const;
    int lineHeight() const;
    int visibleLineCount() const;
    qreal availableWidth() const;
    int lineOf(qsizetype position) const;

    void handleKey(QKeyEvent* event);
    void movePage(bool down, bool keepAnchor);

    // The view follows the control: a placed cursor, a change of the text
    // (lines, shapes, colours), the cursor after it.
    void cursorPlaced(bool moved, bool selection);
    void followChange(const TextBuffer::Change& change);
    void textEdited();
    void updateScrollBar();
    void ensureCursorVisible();
    void restartCaretBlink();
    void notifyAccessibility(qsizetype position, const QString& removed, const QString& inserted);

    // The text and its history, shared with the lines that wrap it.
    std::shared_ptr<TextBuffer> buffer_;
    bool selecting_ = false;
    bool mayStartDrag_ = false;
    QPoint pressPoint_;
    qsizetype dropPosition_ = -1;
    bool caretShown_ = true;
    QBasicTimer caretTimer_;
    QBasicTimer wrapTimer_;
    // Keys waiting for the background wrap to reach the cursor's line.
    std::deque<std::unique_ptr<QKeyEvent>> waitingKeys_;
    bool revealCursor_ = false;         // scroll to the cursor once it is wrapped
    mutable bool paintedShort_ = false; // lines on screen still to be wrapped
    QBasicTimer tripleClickTimer_;
    QPoint doubleClickPoint_;

    ColorSpans spans_;
    // Bold or italic anywhere in the spans: the lines wrap as if all of it were.
    lumorra::Styles wrapStyles_;
    mutable WrappedLines lines_;
    // The cursor, the anchor and the input method's text.
    Caret caret_;
    // Shaped lines, made on demand for the lines on screen.
    LineLayouts layouts_;
    // What keys, the input method and drops do to the text.
    TextControl control_;
};
