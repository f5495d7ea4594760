// SPDX-License-Identifier: MIT
// The text box's pieces without a widget: where the cursor may stop, and
// the buffer whose every edit is one replace() with its undo step.
#include <QApplication>
#include <QTest>
#include <QTextLayout>

#include "boundaries.h"
#include "textbuffer.h"

using namespace textboundaries;

class TestTextBuffer : public QObject {
    Q_OBJECT

private slots:
    void stops_data();
    void stops();
    void searchesAreBounded();
    void arrowMovesFollowTheParagraphDirection();
    void replaceUndoRedo();
    void largeTextSharedWithAReader();
    void deletionsJoinAsInQtBoxes_data();
    void deletionsJoinAsInQtBoxes();
};

namespace {

// Names the function a table row calls. It travels through the table as an int and is cast back in
// stops().
enum class Stop {
    NextGrapheme,
    PreviousGrapheme,
    PreviousCodePoint,
    NextWord,
    PreviousWord,
    ParagraphStart,
    ParagraphEnd,
    AfterBreak
};

qsizetype stopOf(Stop stop, QStringView text, qsizetype position) {
    switch (stop) {
    case Stop::NextGrapheme:
        return nextGrapheme(text, position);
    case Stop::PreviousGrapheme:
        return previousGrapheme(text, position);
    case Stop::PreviousCodePoint:
        return previousCodePoint(text, position);
    case Stop::NextWord:
        return nextWord(text, position);
    case Stop::PreviousWord:
        return previousWord(text, position);
    case Stop::ParagraphStart:
        return paragraphStart(text, position);
    case Stop::ParagraphEnd:
        return paragraphEnd(text, position);
    case Stop::AfterBreak:
        return afterBreak(text, position);
    }
    // No row expects -1, so a value outside the enum fails its comparison.
    return -1;
}

} // namespace

void TestTextBuffer::stops_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // QTest checks each streamed value against its column's type, so the enum has to be cast to
    // int here.
    const auto row = [](const char* name, const QString& text, Stop stop, int position,
                        int expected) {
        QTest::newRow(name) << text << int(stop) << position << expected;
    };
    // Positions count UTF-16 units: a is 0, e is 1, the combining accent is 2 and b is 3, so the
    // text ends at 4.
    const QString accent = QStringLiteral("ae\u0301b");
    // Each half of the flag is a surrogate pair: units 1 and 2, then 3 and 4, with b at 5. The
    // whole flag is one grapheme, yet two code points.
    const QString flag = QStringLiteral("a\U0001F1E9\U0001F1EAb");
    row("grapheme over an accent", accent, Stop::NextGrapheme, 1, 3);
    row("grapheme back over an accent", accent, Stop::PreviousGrapheme, 3, 1);
    // Stopping at 2 splits the grapheme: a deletion from 3 back to here would take the accent and
    // leave the e.
    row("code point back into an accent", accent, Stop::PreviousCodePoint, 3, 2);
    row("grapheme over a flag", flag, Stop::NextGrapheme, 1, 5);
    row("code point back over a surrogate pair", flag, Stop::PreviousCodePoint, 5, 3);
    row("grapheme over CR LF", QStringLiteral("a\r\nb"), Stop::NextGrapheme, 1, 3);
    row("grapheme back over CR LF", QStringLiteral("a\r\nb"), Stop::PreviousGrapheme, 3, 1);
    // CR and LF are two code points, but the step back treats them as one and skips position 2.
    row("code point back over CR LF", QStringLiteral("a\r\nb"), Stop::PreviousCodePoint, 3, 1);
    row("grapheme at the end stays", accent, Stop::NextGrapheme, 4, 4);
    row("grapheme back at the start stays", accent, Stop::PreviousGrapheme, 0, 0);
    row("word to the next word's start", QStringLiteral("hello wide world"), Stop::NextWord, 0, 6);
    // Spaces after a word are passed over, as in the row above, but punctuation is a stop: world
    // fills 6 to 10 and the comma sits at 11.
    row("word stops at a comma", QStringLiteral("hello world, again"), Stop::NextWord, 6, 11);
    row("word back to the word's start", QStringLiteral("hello wide world"), Stop::PreviousWord, 16,
        11);
    row("word over a line break", QStringLiteral("ab\ncd"), Stop::NextWord, 2, 3);
    row("word back over a line break", QStringLiteral("ab\ncd"), Stop::PreviousWord, 3, 2);
    row("paragraph start after CR LF", QStringLiteral("ab\r\ncd"), Stop::ParagraphStart, 5, 4);
    row("paragraph end before CR LF", QStringLiteral("ab\r\ncd"), Stop::ParagraphEnd, 1, 2);
    // Position 3 is already past the separator, so the search runs on to the end of the text at 5.
    row("paragraph end after U+2029", QStringLiteral("ab\u2029cd"), Stop::ParagraphEnd, 3, 5);
    row("after a CR LF break", QStringLiteral("ab\r\ncd"), Stop::AfterBreak, 2, 4);
    row("after a lone CR", QStringLiteral("ab\rcd"), Stop::AfterBreak, 2, 3);
}

void TestTextBuffer::stops() {
    QFETCH(QString, text);
    QFETCH(int, stop);
    QFETCH(int, position);
    QFETCH(int, expected);
    // QCOMPARE needs both sides to have the same type, hence the widening of expected.
    QCOMPARE(stopOf(Stop(stop), text, position), qsizetype(expected));
}

// A run with no word end, a grapheme of a million marks: a word move goes
// a bounded stretch and lands between graphemes; paragraph queries stop at
// their reach.
void TestTextBuffer::searchesAreBounded() {
    const QString letters(4 << 20, u'a');
    // The result must also be above 0, since a move that gave up without advancing would leave the
    // cursor stuck.
    const qsizetype next = nextWord(letters, 0);
    QVERIFY(next > 0 && next <= kWordReach);
    const qsizetype back = previousWord(letters, letters.size());
    QVERIFY(back < letters.size() && back >= letters.size() - kWordReach);
    // The third argument is the reach: 10 + 100 gives 110, and below 1000 - 100 gives 900, though
    // no break lies at either place.
    QCOMPARE(paragraphEnd(letters, 10, 100), qsizetype(110));
    QCOMPARE(paragraphStart(letters, 1000, 100), qsizetype(900));

    const QString marks = QStringLiteral("e") + QString(1'000'000, QChar(0x0301));
    QCOMPARE(nextGrapheme(marks, 0), kMaxGrapheme);
    const qsizetype wordEnd = nextWord(marks, 0);
    QVERIFY(wordEnd > 0 && wordEnd <= kWordReach);
}

void TestTextBuffer::arrowMovesFollowTheParagraphDirection() {
    // Right goes on in reading order in a left-to-right paragraph and back in
    // a right-to-left one, whatever the letters at the cursor, a whole
    // grapheme at a time.
    const QString mixed = QStringLiteral("\u05D0he\u0301llo");
    for (const bool rightToLeft : {false, true}) {
        QCOMPARE(logicalMove(mixed, rightToLeft, 2, true), qsizetype(rightToLeft ? 1 : 4));
        QCOMPARE(logicalMove(mixed, rightToLeft, 2, false), qsizetype(rightToLeft ? 4 : 1));
    }
}

void TestTextBuffer::replaceUndoRedo() {
    TextBuffer buffer(QStringLiteral("hello\r\nworld"));
    // An empty range with an empty replacement returns no change and must not leave an undo step
    // behind.
    QVERIFY(!buffer.replace(3, 3, QString())); // nothing to change
    QVERIFY(!buffer.canUndo());
    // The end is exclusive: 5 to 7 covers CR at 5 and LF at 6.
    const auto change = buffer.replace(5, 7, QStringLiteral(" "));
    QVERIFY(change);
    QCOMPARE(change->position, qsizetype(5));
    QCOMPARE(change->removed, QStringLiteral("\r\n"));
    QCOMPARE(buffer.text(), QStringLiteral("hello world"));
    // Out of range ends are brought inside the text.
    buffer.replace(-4, 1, QStringLiteral("J"));
    // The text is 11 units long here, so both ends land on 11 and this becomes a plain insertion
    // at the end.
    buffer.replace(11, 99, QStringLiteral("!"));
    QCOMPARE(buffer.text(), QStringLiteral("Jello world!"));

    // undo() reports the edit it has just made, not the one it reverses: the exclamation mark was
    // inserted before and now counts as removed.
    auto undone = buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("Jello world"));
    QCOMPARE(undone->removed, QStringLiteral("!"));
    undone = buffer.undo();
    QCOMPARE(undone->position, qsizetype(0));
    QCOMPARE(undone->inserted, QStringLiteral("h"));
    buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("hello\r\nworld"));
    QVERIFY(!buffer.undo());
    const auto redone = buffer.redo();
    QCOMPARE(redone->inserted, QStringLiteral(" "));
    QCOMPARE(buffer.text(), QStringLiteral("hello world"));
    // The count takes in removed and inserted units of all three steps, including the two still
    // waiting for redo: 2 + 1 for the line break, 1 + 1 for the J, 0 + 1 for the exclamation mark.
    QCOMPARE(buffer.historyUnits(), qsizetype(6));
    // Two steps can still be redone at this point, so the check below shows that setText() drops
    // both directions.
    buffer.setText(QStringLiteral("new"));
    QVERIFY(!buffer.canUndo() && !buffer.canRedo());
}

// A text of megabytes, moved by the buffer itself when a reader elsewhere
// holds it or it outgrows its room: the reader's copy stays as it was.
void TestTextBuffer::largeTextSharedWithAReader() {
    const QString original(16 << 20, u'a');
    TextBuffer buffer(original);
    const QString reader = buffer.text();
    buffer.replace(5, 5, QStringLiteral("b"));
    QCOMPARE(buffer.text().mid(4, 3), QStringLiteral("aba"));
    buffer.replace(0, 1, QString(6 << 20, u'c')); // past the room it was given
    const QString grown = buffer.text();
    // The first edit added one unit and the second swapped one for 6 << 20, so the net growth is
    // exactly 6 << 20.
    QCOMPARE(grown.size(), original.size() + (6 << 20));
    // Starts at the last c: the first a was replaced, so four remain before the b.
    QCOMPARE(grown.mid((6 << 20) - 1, 7), QStringLiteral("caaaaba"));
    buffer.undo();
    QCOMPARE(buffer.text().size(), original.size() + 1);
    QCOMPARE(buffer.text().mid(4, 3), QStringLiteral("aba"));
    buffer.redo();
    QCOMPARE(buffer.text(), grown);
    QCOMPARE(reader, original);
}

// Steps as edits of a kind at a place; one undo takes back the last group.
void TestTextBuffer::deletionsJoinAsInQtBoxes_data() {
    QTest::addColumn<QList<int>>("deletions"); // position, then 0 for Delete, 1 for Backspace
    QTest::addColumn<QString>("afterOneUndo");
    // "abcdef": Delete at 2 takes c; Backspace at 2 takes b.
    QTest::addRow("Delete twice in place") << QList<int>{2, 0, 2, 0} << QStringLiteral("abcdef");
    QTest::addRow("Backspace run") << QList<int>{3, 1, 2, 1} << QStringLiteral("abcdef");
    // Different kinds still join when they meet at one place: c goes, then b, and one undo brings
    // back both.
    QTest::addRow("Delete then Backspace") << QList<int>{2, 0, 2, 1} << QStringLiteral("abcdef");
    QTest::addRow("Backspace then Delete") << QList<int>{3, 1, 2, 0} << QStringLiteral("abcdef");
    // The first Delete takes b, leaving acdef, and the second takes e from index 3. They do not
    // touch, so one undo restores just the e.
    QTest::addRow("Delete at two places") << QList<int>{1, 0, 3, 0} << QStringLiteral("acdef");
}

void TestTextBuffer::deletionsJoinAsInQtBoxes() {
    QFETCH(QList<int>, deletions);
    QFETCH(QString, afterOneUndo);
    TextBuffer buffer(QStringLiteral("abcdef"));
    // Takes the list two numbers at a time; each position refers to the text as the earlier
    // deletions left it.
    for (qsizetype i = 0; i + 1 < deletions.size(); i += 2) {
        const int at = deletions[i];
        if (deletions[i + 1] == 0)
            buffer.replace(at, at + 1, QString(), TextBuffer::Kind::DeleteForward);
        else
            buffer.replace(at - 1, at, QString(), TextBuffer::Kind::DeleteBackward);
    }
    buffer.undo();
    QCOMPARE(buffer.text(), afterOneUndo);
}

QTEST_MAIN(TestTextBuffer)
#include "tst_textbuffer.moc"
