// SPDX-License-Identifier: MIT
#include "largetextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

namespace {

// Each character becomes 28 characters of markup: 20 for the opening tag, the letter itself and 7
// for the closing tag. Sizes and positions in the tests below rest on this 28.
QString markupOf(int characters) {
    QString markup;
    for (int i = 0; i < characters; ++i)
        markup += QStringLiteral("<FONT COLOR=#0000FF>a</FONT>");
    return markup;
}

// Lets the background wrap finish and what waits for it run.
void wrapInBackground(LargeTextEdit* edit) {
    edit->visualLineCount(); // wraps the rest at once
    // Waiting keys run one a pass of the loop.
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents();
}

} // namespace

// Each test drives a fresh, visible box with simulated keys and mouse events and reads the result
// through its public methods. Wrapping of long text may be finished in the background, so tests
// that depend on lines call visualLineCount(), which wraps the rest at once, or
// wrapInBackground(), which also lets waiting keys run.
class LargeTextEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsTextExactly_data();
    void keepsTextExactly();
    void wrapsWithinWidthAndCoversText();
    void typingEditsAtCursor_data();
    void typingEditsAtCursor();
    void selectAllCopyCutPaste();
    void undoGroupsTyping();
    void verticalMovesFollowWrappedLines();
    void endOfDocumentScrollsToLastLine();
    void keysWaitingForTheWrapKeepTheirOrder_data();
    void keysWaitingForTheWrapKeepTheirOrder();
    void mouseClickDragAndDoubleClick();
    void readOnlyAllowsOnlySelectingAndCopying();
    void drawsColouredStretches();

private:
    // Owned by the test object, and valid from init() to cleanup().
    LargeTextEdit* edit_ = nullptr;
};

// Runs before each test and each data row, so no text, history or read-only state carries over.
// The fixed size sets where lines wrap, and so the line counts the tests expect.
void LargeTextEditTest::init() {
    edit_ = new LargeTextEdit;
    edit_->resize(577, 97);
    edit_->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit_));
    edit_->setFocus();
}

void LargeTextEditTest::cleanup() {
    delete edit_;
    edit_ = nullptr;
}

void LargeTextEditTest::keepsTextExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QStringLiteral("HTML Code Will Appear Here\r\n");
    QTest::newRow("lone CR and LF") << QStringLiteral("a\rb\nc\n\n");
    QTest::newRow("emoji and right-to-left")
        << QStringLiteral("x\U0001F600y \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627");
    // These are nine units with a NUL among them, so the length is passed explicitly, less one for
    // the terminator; a string built up to the first NUL would hold just "a".
    static const char16_t junk[] = u"a\0b\x01\x1b\t\xD800z\xDC00";
    QTest::newRow("NUL, controls, lone surrogates")
        << QString(reinterpret_cast<const QChar*>(junk), std::size(junk) - 1);
    QTest::newRow("long markup") << markupOf(5000);
}

void LargeTextEditTest::keepsTextExactly() {
    QFETCH(QString, text);
    // The spy is attached before the text is set, so that it sees the signal; setting a text must
    // send it exactly once, whatever the length.
    QSignalSpy changed(edit_, &LargeTextEdit::textChanged);
    edit_->setPlainText(text);
    QCOMPARE(edit_->toPlainText(), text);
    QCOMPARE(changed.count(), 1);
    edit_->selectAll();
    QCOMPARE(edit_->selectedText(), text);
    edit_->repaint(); // paints every kind of text without trouble
}

void LargeTextEditTest::wrapsWithinWidthAndCoversText() {
    // The markup has spaces to break at, while the 400 letters x have none and must be broken in
    // mid-word. In all the text is 8400 + 1 + 400 = 8801 characters.
    const QString text = markupOf(300) + QStringLiteral("\n") + QString(400, u'x');
    edit_->setPlainText(text);
    // 300 times 28 is 8400 characters, so more than 84 lines means fewer than 100 characters of
    // markup a line on average.
    QVERIFY(edit_->visualLineCount() > 300 * 28 / 100);

    // Walking the lines with End and Right visits every position once, in
    // order, so no line overlaps another or drops text.
    QTest::keyClick(edit_, Qt::Key_Home, Qt::ControlModifier);
    // Starting at -1 lets the first line begin at position 0 and still pass the strict comparison.
    qsizetype previousEnd = -1;
    for (int line = 0; line < edit_->visualLineCount(); ++line) {
        const qsizetype start = edit_->cursorPosition();
        QVERIFY(start > previousEnd);
        QTest::keyClick(edit_, Qt::Key_End);
        previousEnd = edit_->cursorPosition();
        const QString shown = text.mid(start, previousEnd - start);
        // Blanks at the ends are left out, so a space at a wrap may reach past the edge without
        // failing the check.
        const qreal width = QFontMetricsF(edit_->font()).horizontalAdvance(shown.trimmed());
        QVERIFY2(width <= edit_->viewport()->width(), qPrintable(shown));
        QTest::keyClick(edit_, Qt::Key_Right);
    }
    // The last line must end at the end of the text; otherwise a dropped tail would go unnoticed.
    QCOMPARE(previousEnd, text.size());
}

void LargeTextEditTest::typingEditsAtCursor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // A key of 0 means that the typed column is sent as text; otherwise the key alone is pressed
    // and that column is ignored.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Positions count UTF-16 units: a is at 0, the emoji takes 1 and 2, and b is at 3. Backspace
    // at 3 and Delete at 1 must both remove two units, or half a pair would be left behind.
    const QString emoji = QStringLiteral("a\U0001F600b");
    QTest::newRow("type in the middle") << "ac" << 1 << 0 << "b"
                                        << "abc";
    QTest::newRow("backspace a surrogate pair whole") << emoji << 3 << int(Qt::Key_Backspace) << ""
                                                      << "ab";
    QTest::newRow("delete a surrogate pair whole") << emoji << 1 << int(Qt::Key_Delete) << ""
                                                   << "ab";
    // The cursor at 3 is just after the line feed; a single Backspace removes it together with the
    // carriage return before it.
    QTest::newRow("backspace CR LF whole") << "a\r\nb" << 3 << int(Qt::Key_Backspace) << ""
                                           << "ab";
    QTest::newRow("enter inserts a line feed") << "ab" << 1 << int(Qt::Key_Return) << ""
                                               << "a\nb";
    QTest::newRow("tab inserts a tab") << "ab" << 1 << int(Qt::Key_Tab) << ""
                                       << "a\tb";
    QTest::newRow("backspace at start does nothing") << "ab" << 0 << int(Qt::Key_Backspace) << ""
                                                     << "ab";
}

void LargeTextEditTest::typingEditsAtCursor() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    edit_->setPlainText(text);
    edit_->setCursorPosition(cursor);
    if (key)
        QTest::keyClick(edit_, Qt::Key(key));
    else
        QTest::keyClicks(edit_, typed);
    QCOMPARE(edit_->toPlainText(), expected);
}

void LargeTextEditTest::selectAllCopyCutPaste() {
    const QString markup = markupOf(2000);
    edit_->setPlainText(markup);
    QTest::keySequence(edit_, QKeySequence::SelectAll);
    QTest::keySequence(edit_, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), markup);

    // Cut works on the selection made by Select All, so Copy must have left it in place. It also
    // fills the clipboard for the two pastes.
    QTest::keySequence(edit_, QKeySequence::Cut);
    QCOMPARE(edit_->toPlainText(), QString());
    QTest::keySequence(edit_, QKeySequence::Paste);
    QTest::keySequence(edit_, QKeySequence::Paste);
    QCOMPARE(edit_->toPlainText(), markup + markup);
    // The second paste goes in where the first ended, so the cursor finishes at 2 times 56,000 =
    // 112,000.
    QCOMPARE(edit_->cursorPosition(), 2 * markup.size());
}

void LargeTextEditTest::undoGroupsTyping() {
    edit_->setPlainText(QStringLiteral("x"));
    edit_->setCursorPosition(1);
    // The three typed letters form one undo step and the Backspace another. The first undo
    // therefore brings back the c, and the second takes the whole of "abc" away.
    QTest::keyClicks(edit_, QStringLiteral("abc"));
    QTest::keyClick(edit_, Qt::Key_Backspace);
    QCOMPARE(edit_->toPlainText(), QStringLiteral("xab"));
    QTest::keySequence(edit_, QKeySequence::Undo);
    QCOMPARE(edit_->toPlainText(), QStringLiteral("xabc"));
    QTest::keySequence(edit_, QKeySequence::Undo);
    QCOMPARE(edit_->toPlainText(), QStringLiteral("x"));
    // Setting the text is not a step of its own, so the history is empty once "x" is back.
    QVERIFY(!edit_->isUndoAvailable());
    QTest::keySequence(edit_, QKeySequence::Redo);
    // One redo replays the typing and not the deletion, which gives "xabc" and not "xab".
    QCOMPARE(edit_->toPlainText(), QStringLiteral("xabc"));

    // A new text starts a new history.
    edit_->setPlainText(QStringLiteral("fresh"));
    QVERIFY(!edit_->isUndoAvailable());
}

void LargeTextEditTest::verticalMovesFollowWrappedLines() {
    edit_->setPlainText(markupOf(100));
    QVERIFY(edit_->visualLineCount() > 3);
    edit_->setCursorPosition(5);
    QTest::keyClick(edit_, Qt::Key_Down);
    QTest::keyClick(edit_, Qt::Key_Down);
    const qsizetype twoDown = edit_->cursorPosition();
    // Two lines down from position 5 is past 100, so Down follows the wrapped lines; the text has
    // no line feed and is a single paragraph.
    QVERIFY(twoDown > 100);
    // With Shift held the anchor stays at twoDown while the cursor moves up, which the two checks
    // below tell apart.
    QTest::keyClick(edit_, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(edit_, Qt::Key_Up, Qt::ShiftModifier);
    // Back in the column it started from, with the two lines selected.
    QCOMPARE(edit_->cursorPosition(), 5);
    QCOMPARE(edit_->anchorPosition(), twoDown);
}

void LargeTextEditTest::endOfDocumentScrollsToLastLine() {
    edit_->setPlainText(markupOf(32767));
    QCOMPARE(edit_->firstVisibleLine(), 0);
    QTest::keyClick(edit_, Qt::Key_End, Qt::ControlModifier);
    // The cursor must be at 32767 times 28 = 917,476 at once, even while the lines there are still
    // to be wrapped.
    QCOMPARE(edit_->cursorPosition(), 32767 * 28);
    // The key may leave the wrap to the background; the view follows it.
    wrapInBackground(edit_);
    QCOMPARE(edit_->verticalScrollBar()->value(), edit_->verticalScrollBar()->maximum());
    // Without this, a scroll bar with no range would pass the check above as 0 equal to 0.
    QVERIFY(edit_->verticalScrollBar()->maximum() > 0);
    QTest::keyClicks(edit_, QStringLiteral("!"));
    QVERIFY(edit_->toPlainText().endsWith(QStringLiteral("</FONT>!")));
}

// Keys that need the cursor's line may wait for the background wrap when
// the text is long; whether they wait or not, they must end as keys given
// to a box that has wrapped everything first.
void LargeTextEditTest::keysWaitingForTheWrapKeepTheirOrder_data() {
    QTest::addColumn<QString>("text");
    // 4 << 20 is 4,194,304 letters without a place to break. The next row is one letter with all
    // its marks, a single character to the reader, and the last is 40,000 times 28 = 1,120,000
    // characters of markup.
    QTest::addRow("4 MB of one letter") << QString(4 << 20, u'a');
    QTest::addRow("a letter under 300,000 combining marks")
        << QStringLiteral("e") + QString(300'000, QChar(0x0301));
    QTest::addRow("long markup") << markupOf(40000);
}

void LargeTextEditTest::keysWaitingForTheWrapKeepTheirOrder() {
    QFETCH(QString, text);
    // This box is the reference. It has the same size, so its lines break at the same places, and
    // visualLineCount() wraps it fully before the first key.
    LargeTextEdit wrapped;
    wrapped.resize(edit_->size());
    wrapped.show();
    wrapped.setPlainText(text);
    wrapped.visualLineCount();
    edit_->setPlainText(text);
    for (LargeTextEdit* box : {edit_, &wrapped}) {
        // The keys mix moves that depend on lines with edits, so an edit that overtook a waiting
        // move would land elsewhere and change the final text or cursor.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("xy"));
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("z"));
        wrapInBackground(box);
    }
    QCOMPARE(edit_->cursorPosition(), wrapped.cursorPosition());
    QVERIFY(edit_->toPlainText() == wrapped.toPlainText());
    // Three letters are typed and one character is deleted, which leaves the text two longer.
    QCOMPARE(edit_->toPlainText().size(), text.size() + 2);
    QCOMPARE(edit_->firstVisibleLine(), wrapped.firstVisibleLine());
}

void LargeTextEditTest::mouseClickDragAndDoubleClick() {
    edit_->setPlainText(QStringLiteral("hello wide world"));
    QWidget* viewport = edit_->viewport();
    // The text is taken to start 4 pixels in from the viewport's left and top edges; y is the
    // middle of the first line, and x the boundary after "hello wi", position 8.
    const int y = 4 + edit_->fontMetrics().height() / 2;
    const int x = 4 + edit_->fontMetrics().horizontalAdvance(QStringLiteral("hello wi"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(edit_->cursorPosition(), 8);

    // The press at x = 2 is left of the text and counts as position 0, so dragging to x selects
    // the first eight characters.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(2, y));
    QTest::mouseMove(viewport, QPoint(x, y));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(edit_->selectedText(), QStringLiteral("hello wi"));

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(x, y));
    // The double click falls inside the word and selects it without the spaces on either side.
    QCOMPARE(edit_->selectedText(), QStringLiteral("wide"));
}

void LargeTextEditTest::readOnlyAllowsOnlySelectingAndCopying() {
    edit_->setPlainText(QStringLiteral("fixed"));
    edit_->setReadOnly(true);
    // The clipboard gets a text of its own so that Paste would have something to insert if the box
    // let it through.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(edit_, QStringLiteral("typed"));
    QTest::keyClick(edit_, Qt::Key_Backspace);
    QTest::keySequence(edit_, QKeySequence::Paste);
    QTest::keySequence(edit_, QKeySequence::SelectAll);
    // Everything is selected at this point, so a Cut that took effect would empty the box. The
    // selection must also survive it, as Copy relies on it next.
    QTest::keySequence(edit_, QKeySequence::Cut);
    QCOMPARE(edit_->toPlainText(), QStringLiteral("fixed"));
    QTest::keySequence(edit_, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fixed"));
}

void LargeTextEditTest::drawsColouredStretches() {
    QFont font = edit_->font();
    // Large bold letters give strokes wide enough to hold pixels of pure colour, which the
    // counting below depends on.
    font.setPixelSize(24);
    font.setBold(true);
    edit_->setFont(font);
    // Each stretch is a start, a length and a colour: characters 0 to 3 are red, 4 to 7 blue.
    edit_->setColoredText(QStringLiteral("MMMMMMMM"),
                          {{0, 4, QColor(255, 0, 0)}, {4, 4, QColor(0, 0, 255)}});
    const QImage image = edit_->viewport()->grab().toImage();
    // The border between the colours lies after four letters, plus the 4 pixels before the text
    // starts.
    const int half = 4 + edit_->fontMetrics().horizontalAdvance(QStringLiteral("MMMM"));
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits take in nearly pure colours only. White fails because its other channels
            // are high too, and blended edge pixels mostly drop out.
            const bool red = c.red() > 200 && c.blue() < 80 && c.green() < 80;
            const bool blue = c.blue() > 200 && c.red() < 80 && c.green() < 80;
            (x < half ? redLeft : redRight) += red;
            (x < half ? blueLeft : blueRight) += blue;
        }
    QVERIFY(redLeft > 20);
    QVERIFY(blueRight > 20);
    // Not a single pixel may fall on the wrong side, so a stretch drawn even slightly out of place
    // fails.
    QCOMPARE(blueLeft, 0);
    QCOMPARE(redRight, 0);
}

QTEST_MAIN(LargeTextEditTest)
#include "tst_largetextedit.moc"
