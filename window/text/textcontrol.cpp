#include "textcontrol.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "clipboardreader.h"

using keytables::Edit;
using keytables::Movement;

namespace {

// Input methods see this much of the paragraph on each side of the cursor.
constexpr qsizetype kSurroundingReach = 1024;

} // namespace

TextControl::TextControl(TextBuffer& buffer, WrappedLines& lines, const LineLayouts& layouts,
                         Caret& caret, QObject* parent)
    : QObject(parent), buffer_(buffer), lines_(lines), layouts_(layouts), caret_(caret),
      clipboardReader_(new ClipboardReader(this)) {}

QString TextControl::selectedText() const {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    return text().mid(from, to - from);
}

bool TextControl::isWithinSelection(qsizetype position) const {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    return from < to && position >= from && position <= to;
}

void TextControl::reset() {
    caret_.cursor = caret_.anchor = 0;
    goalX_ = -1;
    caret_.preedit.text.clear();
}

void TextControl::setCursorPosition(qsizetype position, bool keepAnchor) {
    position = std::clamp<qsizetype>(position, 0, text().size());
    const bool hadSelection = hasSelection();
    const bool moved = position != caret_.cursor;
    caret_.cursor = position;
    if (!keepAnchor)
        caret_.anchor = position;
    emit cursorPlaced(moved, hadSelection || hasSelection());
}

void TextControl::setSelection(qsizetype anchor, qsizetype position) {
    caret_.anchor = std::clamp<qsizetype>(anchor, 0, text().size());
    setCursorPosition(position, true);
}

void TextControl::selectAll() {
    caret_.anchor = 0;
    setCursorPosition(text().size(), true);
}

void TextControl::selectWordAt(qsizetype position) {
    // Qt's word boundaries, over the paragraph around the click.
    const qsizetype start = buffer_.paragraphStart(position, kSurroundingReach);
    const qsizetype end = buffer_.paragraphEnd(position, kSurroundingReach);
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
}

void TextControl::selectParagraphAt(qsizetype position) {
    setSelection(buffer_.paragraphStart(position),
                 buffer_.afterBreak(buffer_.paragraphEnd(position)));
    copySelectionToSelectionClipboard();
}

// Editing ------------------------------------------------------------------

void TextControl::replaceSelection(const QString& text, Kind kind) {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    replace(from, to, text, kind);
}

void TextControl::replace(qsizetype from, qsizetype to, const QString& text, Kind kind) {
    if (readOnly_)
        return;
    from = std::clamp<qsizetype>(from, 0, buffer_.size());
    to = std::clamp<qsizetype>(to, from, buffer_.size());
    const qsizetype length = buffer_.size() - (to - from) + text.size();
    if (length > maximumLength_ && !text.isEmpty()) {
        emit lengthRefused(length);
        return;
    }
    if (const auto change = buffer_.replace(from, to, text, kind))
        follow(*change);
}

void TextControl::undo() {
    if (readOnly_)
        return;
    if (const auto change = buffer_.undo())
        follow(*change);
}

void TextControl::redo() {
    if (readOnly_)
        return;
    if (const auto change = buffer_.redo())
        follow(*change);
}

void TextControl::follow(const TextBuffer::Change& change) {
    emit replaced(change);
    caret_.anchor = caret_.cursor = change.position + change.inserted.size();
    goalX_ = -1;
    emit edited();
}

// The clipboard --------------------------------------------------------------

void TextControl::copy() {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextControl::cut() {
    if (!hasSelection() || readOnly_)
        return;
    copy();
    replaceSelection(QString());
}

void TextControl::paste() {
    if (!readOnly_)
        readClipboard(QClipboard::Clipboard,
                      [this](const QString& text) { replaceSelection(text); });
}

void TextControl::pasteSelectionAt(qsizetype position) {
    readClipboard(QClipboard::Selection, [this, position](const QString& text) {
        if (text.isEmpty())
            return;
        setCursorPosition(position);
        replaceSelection(text);
    });
}

void TextControl::readClipboard(QClipboard::Mode mode, std::function<void(const QString&)> paste) {
    clipboardReader_->read(mode, [this, paste = std::move(paste)](const PastedText& pasted) {
        if (pasted.outcome == PastedText::Outcome::kFailed)
            emit pasteFailed();
        else if (pasted.outcome == PastedText::Outcome::kText)
            paste(pasted.text);
    });
}

void TextControl::copySelectionToSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// Keys ---------------------------------------------------------------------

qsizetype TextControl::logicalMove(qsizetype position, bool right) const {
    return textboundaries::logicalMove(text(), lines_.line(lines_.lineOf(position)).rightToLeft,
                                       position, right);
}

qsizetype TextControl::endOfLine(int line) const {
    const WrappedLines::Line& l = lines_.line(line);
    // A wrapped line ends before the space it broke at, so that the cursor
    // stays on it, as in Qt's own boxes.
    if (!lines_.isLastOfParagraph(l) && l.length > 0 && text()[l.end() - 1].isSpace())
        return l.end() - 1;
    return l.end();
}

void TextControl::moveVertically(int lines, bool keepAnchor) {
    const qsizetype cursor = caret_.cursor;
    if (goalX_ < 0)
        goalX_ = layouts_.xOf(cursor);
    const int current = lines_.lineOf(cursor);
    int target = std::max(0, current + lines);
    if (!lines_.hasLine(target))
        target = lines_.knownCount() - 1;
    const qreal goal = goalX_;
    // Up on the first line and Down on the last stay where they are.
    const qsizetype position = target == current ? cursor : layouts_.positionInLine(target, goal);
    setCursorPosition(position, keepAnchor);
    goalX_ = goal;
}

void TextControl::move(keytables::Move move) {
    const qsizetype cursor = caret_.cursor;
    qsizetype target = cursor;
    switch (move.movement) {
    case Movement::NextChar:
    case Movement::PreviousChar: {
        const bool right = move.movement == Movement::NextChar;
        // A plain move collapses a selection toward the side it moves to,
        // in the paragraph's reading order.
        const bool forward = right != lines_.line(lines_.lineOf(cursor)).rightToLeft;
        if (!move.select && hasSelection())
            target = forward ? std::max(caret_.anchor, cursor) : std::min(caret_.anchor, cursor);
        else
            target = logicalMove(cursor, right);
        break;
    }
    case Movement::NextWord:
    case Movement::PreviousWord: {
        // The word keys go the way the paragraph reads, as in Qt's own boxes:
        // Ctrl+Right goes back a word in a right-to-left paragraph.
        const bool forward =
            (move.movement == Movement::NextWord) != lines_.line(lines_.lineOf(cursor)).rightToLeft;
        target = forward ? textboundaries::nextWord(text(), cursor)
                         : textboundaries::previousWord(text(), cursor);
        break;
    }
    case Movement::StartOfLine:
        target = lines_.line(lines_.lineOf(cursor)).start;
        break;
    case Movement::EndOfLine:
        target = endOfLine(lines_.lineOf(cursor));
        break;
    case Movement::StartOfBlock:
        target = buffer_.paragraphStart(cursor);
        break;
    case Movement::EndOfBlock:
        target = buffer_.paragraphEnd(cursor);
        break;
    case Movement::StartOfDocument:
        target = 0;
        break;
    case Movement::EndOfDocument:
        target = text().size();
        break;
    case Movement::NextLine:
        moveVertically(1, move.select);
        return;
    case Movement::PreviousLine:
        moveVertically(-1, move.select);
        return;
    case Movement::NextPage:
    case Movement::PreviousPage:
        return; // the view scrolls a page and moves by what it scrolled
    }
    goalX_ = -1;
    setCursorPosition(target, move.select);
}

bool TextControl::edit(keytables::Edit edit) {
    switch (edit) {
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
    // Every deleting key takes a selection whole.
    if (hasSelection()) {
        replaceSelection(QString());
        return true;
    }
    const qsizetype cursor = caret_.cursor;
    switch (edit) {
    case Edit::Delete:
        // Delete takes the whole grapheme; Backspace one code point, so
        // that an accent typed last can be taken back alone.
        replace(cursor, textboundaries::nextGrapheme(text(), cursor), QString(),
                Kind::DeleteForward);
        return true;
    case Edit::DeleteEndOfWord:
        replace(cursor, textboundaries::nextWord(text(), cursor), QString());
        return true;
    case Edit::DeleteStartOfWord:
        replace(textboundaries::previousWord(text(), cursor), cursor, QString());
        return true;
    case Edit::Backspace:
        replace(textboundaries::previousCodePoint(text(), cursor), cursor, QString(),
                Kind::DeleteBackward);
        return true;
    default:
        return false;
    }
}

bool TextControl::type(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && !tabChangesFocus_ && !readOnly_ &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        replaceSelection(QStringLiteral("\t"), Kind::Typing);
        return true;
    }
    if (!readOnly_ && keytables::isAcceptableInput(event)) {
        replaceSelection(event->text(), Kind::Typing);
        return true;
    }
    return false;
}

// Drops --------------------------------------------------------------------

bool TextControl::drop(qsizetype position, const QString& dropped, bool move) {
    const auto [from, to] = std::minmax(caret_.anchor, caret_.cursor);
    if (move && position >= from && position <= to)
        return false; // dropped onto itself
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
    return true;
}

// Input methods --------------------------------------------------------------

bool TextControl::inputMethodEvent(const QInputMethodEvent* event) {
    if (readOnly_)
        return false;
    Preedit& preedit = caret_.preedit;
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != preedit.text;
    if (input && hasSelection())
        replaceSelection(QString());
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype from = caret_.cursor + event->replacementStart();
        replace(from, from + event->replacementLength(), event->commitString());
    }
    preedit.text = event->preeditString();
    preedit.cursor = static_cast<int>(preedit.text.size());
    preedit.formats.clear();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            preedit.cursor = std::clamp(a.start, 0, static_cast<int>(preedit.text.size()));
        else if (a.type == QInputMethodEvent::TextFormat)
            preedit.formats.append(a);
        else if (a.type == QInputMethodEvent::Selection && preedit.text.isEmpty()) {
            qsizetype start = 0;
            surroundingText(&start);
            setSelection(start + a.start, start + a.start + a.length);
        }
    }
    return true;
}

QString TextControl::surroundingText(qsizetype* start) const {
    qsizetype from = buffer_.paragraphStart(caret_.cursor, kSurroundingReach);
    qsizetype to = buffer_.paragraphEnd(caret_.cursor, kSurroundingReach);
    if (from > 0 && text()[from].isLowSurrogate())
        ++from;
    if (to < text().size() && to > from && text()[to - 1].isHighSurrogate())
        --to;
    *start = from;
    return text().mid(from, to - from);
}

std::optional<QVariant> TextControl::inputMethodQuery(Qt::InputMethodQuery query,
                                                      const QVariant& argument) const {
    const qsizetype cursor = caret_.cursor;
    qsizetype start = 0;
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImReadOnly:
        return readOnly_;
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(cursor);
    case Qt::ImSurroundingText:
        return surroundingText(&start);
    case Qt::ImCursorPosition:
        surroundingText(&start);
        return static_cast<int>(cursor - start);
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
            const qsizetype from = buffer_.paragraphStart(
                std::max<qsizetype>(0, cursor - std::max<qsizetype>(0, reach)));
            return text().mid(from, cursor - from);
        }
        const qsizetype end = buffer_.paragraphEnd(
            std::min<qsizetype>(buffer_.size(), cursor + std::max<qsizetype>(0, reach)));
        return text().mid(cursor, end - cursor);
    }
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return std::nullopt;
    }
}
