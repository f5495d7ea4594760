#include "keytables.h"

#include <QKeyEvent>

#include <algorithm>

namespace keytables {

std::optional<Move> movementOf(const QKeyEvent* event) {
    const auto keys = std::find_if(std::begin(kMovementKeys), std::end(kMovementKeys),
                                   [event](const MovementKeys& k) {
                                       return event->matches(k.move) || event->matches(k.select);
                                   });
    if (keys == std::end(kMovementKeys))
        return std::nullopt;
    return Move{keys->movement, event->matches(keys->select)};
}

std::optional<Edit> editOf(const QKeyEvent* event) {
    const auto keys = std::find_if(std::begin(kEditingKeys), std::end(kEditingKeys),
                                   [event](const EditingKeys& k) { return event->matches(k.key); });
    if (keys != std::end(kEditingKeys))
        return keys->edit;
    if (event->key() != Qt::Key_Backspace)
        return std::nullopt;
    return event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier) ? Edit::ModifiedBackspace
                                                                          : Edit::Backspace;
}

bool needsCursorLine(Movement movement) {
    switch (movement) {
    case Movement::StartOfBlock:
    case Movement::EndOfBlock:
    case Movement::StartOfDocument:
    case Movement::EndOfDocument:
        return false;
    default:
        return true;
    }
}

bool needsCursorLine(const QKeyEvent* event) {
    const auto move = movementOf(event);
    return move && needsCursorLine(move->movement);
}

bool isAcceptableInput(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text[0];
    if (c.category() == QChar::Other_Format)
        return true;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

bool overridesShortcut(const QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return (isAcceptableInput(event) && !modifiers) || movementOf(event) || editOf(event);
}

} // namespace keytables
