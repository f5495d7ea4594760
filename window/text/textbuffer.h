// The text of a box and its undo history. Every change goes through
// replace(), which records it as an undo step; undo() and redo() give back
// the change they made, so that whoever shows the text can follow. The
// text is kept exactly as given (a CR LF stays CR LF).
#pragma once

#include <QString>

#include <optional>

#include "boundaries.h"
#include "edithistory.h"

class TextBuffer {
public:
    using Kind = EditHistory::Kind;
    // A change made to the text: at position, removed went and inserted came.
    using Change = EditHistory::Edit;

    TextBuffer() = default;
    explicit TextBuffer(const QString& text) : text_(text) {}

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    QChar at(qsizetype position) const { return text_[position]; }

    // A new text, with no history.
    void setText(const QString& text);
    // Replaces from..to with text as one edit, which joins the step before
    // it as its kind allows. Nothing happens (and nothing is returned) when
    // nothing would change.
    std::optional<Change> replace(qsizetype from, qsizetype to, const QString& text,
                                  Kind kind = Kind::Other);
    std::optional<Change> undo();
    std::optional<Change> redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Code units of text that the undo and redo steps hold.
    qsizetype historyUnits() const { return history_.heldUnits(); }

    // Paragraphs: the start and the end (before its break) of the one
    // holding position, looked for at most reach code units away.
    qsizetype paragraphStart(qsizetype position, qsizetype reach = textboundaries::kNoLimit) const {
        return textboundaries::paragraphStart(text_, position, reach);
    }
    qsizetype paragraphEnd(qsizetype position, qsizetype reach = textboundaries::kNoLimit) const {
        return textboundaries::paragraphEnd(text_, position, reach);
    }
    // Where the paragraph break at position ends (CR LF is one break).
    qsizetype afterBreak(qsizetype position) const {
        return textboundaries::afterBreak(text_, position);
    }

private:
    void makeRoom(qsizetype size);

    QString text_;
    EditHistory history_;
};
