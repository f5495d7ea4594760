// What the keys, the input method and the drops do to a text box's text,
// without a widget: the cursor and the anchor, moves, selections, edits as
// undo steps, the clipboard and the input method's text. The view that
// shows the box hands it the keys and points it has worked out, and
// follows through the signals.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "caret.h"
#include "keytables.h"
#include "linelayouts.h"
#include "textbuffer.h"
#include "wrappedlines.h"

class ClipboardReader;
class QInputMethodEvent;
class QKeyEvent;

class TextControl : public QObject {
    Q_OBJECT

public:
    using Kind = TextBuffer::Kind;

    // Edits buffer, keeps caret, and asks lines and layouts where lines
    // run and where positions are drawn.
    TextControl(TextBuffer& buffer, WrappedLines& lines, const LineLayouts& layouts, Caret& caret,
                QObject* parent = nullptr);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Longer texts are refused whole; see LargeTextEdit::maximumLength().
    qsizetype maximumLength() const { return maximumLength_; }
    void setMaximumLength(qsizetype length) { maximumLength_ = length; }
    bool tabChangesFocus() const { return tabChangesFocus_; }
    void setTabChangesFocus(bool changes) { tabChangesFocus_ = changes; }

    bool hasSelection() const { return caret_.anchor != caret_.cursor; }
    QString selectedText() const;
    bool isWithinSelection(qsizetype position) const;

    // A new text: the cursor at its start, nothing composed, no column kept.
    void reset();
    void setCursorPosition(qsizetype position, bool keepAnchor = false);
    void setSelection(qsizetype anchor, qsizetype position);
    void selectAll();
    // The word or the paragraph at position, offered as the X selection.
    void selectWordAt(qsizetype position);
    void selectParagraphAt(qsizetype position);
    // Up and Down keep the column they started in until another move.
    void forgetColumn() { goalX_ = -1; }

    // Every edit: from..to becomes text, as one undo step of kind; the
    // cursor ends after the new text. Does nothing in a read-only box.
    void replace(qsizetype from, qsizetype to, const QString& text, Kind kind = Kind::Other);
    void replaceSelection(const QString& text, Kind kind = Kind::Other);
    void undo();
    void redo();

    void copy();
    void cut();
    void paste();
    // The X selection's text, put in at position (a middle click).
    void pasteSelectionAt(qsizetype position);
    void copySelectionToSelectionClipboard();

    // A key's move; the page moves are the view's, which knows the page.
    void move(keytables::Move move);
    // lines on screen down (up when negative), in the column kept.
    void moveVertically(int lines, bool keepAnchor);
    // A key's edit; false when it does nothing here and the key goes on.
    bool edit(keytables::Edit edit);
    // Tab and typed text; false when the key types nothing.
    bool type(const QKeyEvent* event);

    // Text dropped at position; a move from this box itself takes the
    // text from where it was. False for a move onto itself.
    bool drop(qsizetype position, const QString& text, bool move);

    // An input method's event; false in a read-only box.
    bool inputMethodEvent(const QInputMethodEvent* event);
    // The answers about the text; nothing for the questions about the widget.
    std::optional<QVariant> inputMethodQuery(Qt::InputMethodQuery query,
                                             const QVariant& argument) const;

signals:
    // The cursor was placed: moved tells whether it went elsewhere, and
    // selection whether a selection was there before or is there now.
    void cursorPlaced(bool moved, bool selection);
    // The text changed; the cursor has not followed yet.
    void replaced(const TextBuffer::Change& change);
    // After replaced(): the cursor stands after the new text.
    void edited();
    // A text of length code units was refused: longer than maximumLength().
    void lengthRefused(qsizetype length);
    // A paste's text never came.
    void pasteFailed();

private:
    const QString& text() const { return buffer_.text(); }
    void follow(const TextBuffer::Change& change);
    qsizetype logicalMove(qsizetype position, bool right) const;
    qsizetype endOfLine(int line) const;
    // The text of mode, handed to paste once it has come.
    void readClipboard(QClipboard::Mode mode, std::function<void(const QString&)> paste);
    QString surroundingText(qsizetype* start) const;

    TextBuffer& buffer_;
    WrappedLines& lines_;
    const LineLayouts& layouts_;
    Caret& caret_;
    ClipboardReader* clipboardReader_;
    qreal goalX_ = -1;
    bool readOnly_ = false;
    bool tabChangesFocus_ = false;
    qsizetype maximumLength_ = 0;
};
