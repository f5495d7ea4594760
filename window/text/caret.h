// Where the cursor and the selection's anchor stand in a text box, and what
// an input method is composing at the cursor. The control moves them; the
// line layouts and the painting read them.
#pragma once

#include <QInputMethodEvent>
#include <QList>
#include <QString>

// The input method's uncommitted text, shown at the cursor and not part of
// the text.
struct Preedit {
    QString text;
    int cursor = 0; // the caret inside it
    QList<QInputMethodEvent::Attribute> formats;
    bool isEmpty() const { return text.isEmpty(); }
};

struct Caret {
    qsizetype cursor = 0;
    qsizetype anchor = 0;
    Preedit preedit;
};
