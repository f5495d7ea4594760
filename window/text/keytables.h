// Which key does what in a text box, as data. Keys are the platform's
// standard keys (QKeySequence::StandardKey), so the box answers the same
// keys as Qt's own boxes on every desktop; a key is looked up once and
// becomes a move or an edit, which the control carries out.
#pragma once

#include <QKeySequence>

#include <optional>

class QKeyEvent;

namespace keytables {

// Where a cursor key takes the cursor; with the select key of the pair the
// selection stretches along.
enum class Movement {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    StartOfLine,
    EndOfLine,
    StartOfBlock,
    EndOfBlock,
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

inline constexpr MovementKeys kMovementKeys[] = {
    {Movement::NextChar, QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar},
    {Movement::PreviousChar, QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar},
    {Movement::NextWord, QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord},
    {Movement::PreviousWord, QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord},
    {Movement::StartOfLine, QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine},
    {Movement::EndOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine},
    {Movement::StartOfBlock, QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock},
    {Movement::EndOfBlock, QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock},
    {Movement::StartOfDocument, QKeySequence::MoveToStartOfDocument,
     QKeySequence::SelectStartOfDocument},
    {Movement::EndOfDocument, QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument},
    {Movement::NextLine, QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine},
    {Movement::PreviousLine, QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
    {Movement::NextPage, QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage},
    {Movement::PreviousPage, QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage},
};

// The edits a key may ask for.
enum class Edit {
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    NewLine,
    Delete,            // the grapheme after the cursor
    DeleteEndOfWord,   // to the end of the word
    DeleteStartOfWord, // to the start of the word
    Backspace,         // the code point before the cursor
    ModifiedBackspace, // Backspace with Ctrl, Alt or Meta: only a selection
};

struct EditingKeys {
    Edit edit;
    QKeySequence::StandardKey key;
};

// In the order they are tried: the first that matches decides. Backspace
// is no standard key on every desktop; it is told by its key code.
inline constexpr EditingKeys kEditingKeys[] = {
    {Edit::SelectAll, QKeySequence::SelectAll},
    {Edit::Copy, QKeySequence::Copy},
    {Edit::Cut, QKeySequence::Cut},
    {Edit::Paste, QKeySequence::Paste},
    {Edit::Undo, QKeySequence::Undo},
    {Edit::Redo, QKeySequence::Redo},
    {Edit::NewLine, QKeySequence::InsertParagraphSeparator},
    {Edit::NewLine, QKeySequence::InsertLineSeparator},
    {Edit::Delete, QKeySequence::Delete},
    {Edit::DeleteEndOfWord, QKeySequence::DeleteEndOfWord},
    {Edit::DeleteStartOfWord, QKeySequence::DeleteStartOfWord},
};

struct Move {
    Movement movement;
    bool select; // the selection stretches along
};

std::optional<Move> movementOf(const QKeyEvent* event);
std::optional<Edit> editOf(const QKeyEvent* event);

// Whether a move starts from the cursor's line on screen (which the
// background wrap may not have reached yet), rather than from its
// paragraph or the whole text.
bool needsCursorLine(Movement movement);
bool needsCursorLine(const QKeyEvent* event);

// Which typed text a text box takes. Qt's own boxes decide this in a private
// class; this is the same rule: format characters (ZWNJ, direction marks),
// printable and private-use characters and whole surrogate pairs, but not
// Ctrl combinations.
bool isAcceptableInput(const QKeyEvent* event);

// Keys the box handles itself, which must not trigger the window's
// shortcuts.
bool overridesShortcut(const QKeyEvent* event);

} // namespace keytables
