// The limits a person meets in the text boxes: the length Generate takes,
// counted as the fade counts characters, the length a box takes, and the
// undo history's memory.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "fadewindow.h"
#include "largetextedit.h"
#include "windowtest.h"

class TestLimits : public QObject {
    Q_OBJECT

private slots:
    void generateCountsCharactersAsTheFade_data();
    void generateCountsCharactersAsTheFade();
    void boxesRefuseTextsPastTheirMaximum();
    void undoHistoryStaysBounded();
};

void TestLimits::generateCountsCharactersAsTheFade_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty when Generate runs
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("20,000 emoji") << emoji.repeated(20000) << QString();
    QTest::newRow("32,767 emoji") << emoji.repeated(32767) << QString();
    QTest::newRow("32,768 emoji")
        << emoji.repeated(32768)
        << "The text has 32,768 characters.\nThe limit is 32,767 characters.";
    QTest::newRow("32,768 letters")
        << QString(32768, u'a')
        << "The text has 32,768 characters.\nThe limit is 32,767 characters.";
    // A lone surrogate counts as a character of its own, as in the fade.
    QTest::newRow("32,767 emoji and a lone half")
        << emoji.repeated(32767) + QChar(0xD800)
        << "The text has 32,768 characters.\nThe limit is 32,767 characters.";
}

void TestLimits::generateCountsCharactersAsTheFade() {
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    auto* list = child<QListWidget>(window, "listMethod");
    list->setCurrentRow(0); // Original Fade
    child<LargeTextEdit>(window, "txtEnter")->setPlainText(text);
    child<QPushButton>(window, "cmdGenerate")->click();
    const QString output = child<LargeTextEdit>(window, "txtBox")->toPlainText();
    if (refusal.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QVERIFY(output.startsWith(QStringLiteral("<FONT COLOR=#0000FF>\U0001F600</FONT>")));
    } else {
        QCOMPARE(messages, QList<Message>({{QStringLiteral("Text Too Long"), refusal}}));
    }
}

// An edit or a new text that would take a box past its maximum is refused
// whole: the text and its history stay as they were, and the window says
// why. Deleting is never refused, nor an edit that ends at the maximum.
void TestLimits::boxesRefuseTextsPastTheirMaximum() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    const Message refusal = {QStringLiteral("Text Too Long"),
                             "The text would have 11 characters.\nThe limit is 10 characters."};
    for (const char* name : {"txtEnter", "txtBox"}) {
        messages.clear();
        auto* box = child<LargeTextEdit>(window, name);
        QCOMPARE(box->maximumLength(), LargeTextEdit::kDefaultMaximumLength);
        box->setMaximumLength(10);
        box->setPlainText(QStringLiteral("12345"));
        box->setCursorPosition(5);
        box->insertPlainText(QStringLiteral("678901")); // a paste
        QCOMPARE(box->toPlainText(), QStringLiteral("12345"));
        box->insertPlainText(QStringLiteral("67890"));
        QCOMPARE(box->toPlainText(), QStringLiteral("1234567890"));
        QTest::keyClick(box, Qt::Key_X); // typing
        box->setPlainText(QString(11, u'c'));
        QCOMPARE(box->toPlainText(), QStringLiteral("1234567890"));
        box->setSelection(0, 2);
        box->insertPlainText(QStringLiteral("abc")); // replacing a selection counts its length
        QCOMPARE(box->toPlainText(), QStringLiteral("1234567890"));
        QCOMPARE(messages, QList<Message>(4, refusal));
        box->setSelection(0, 2);
        box->insertPlainText(QStringLiteral("ab"));
        QCOMPARE(box->toPlainText(), QStringLiteral("ab34567890"));
        box->undo();
        QCOMPARE(box->toPlainText(), QStringLiteral("1234567890"));
        box->setMaximumLength(4); // below the text: deleting still works
        box->setCursorPosition(10);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->toPlainText(), QStringLiteral("123456789"));
    }
}

// Select-all-and-paste over a big text, again and again: the history keeps
// the newest steps and never more than its bound, but for a newest step
// larger than the bound on its own, which is kept.
void TestLimits::undoHistoryStaysBounded() {
    LargeTextEdit edit;
    const qsizetype size = 5'000'000;
    edit.setPlainText(QString(size, u'a'));
    for (int i = 0; i < 8; ++i) {
        edit.selectAll();
        edit.insertPlainText(QString(size, QChar(u'b' + i)));
        QVERIFY(edit.undoHistoryUnits() <= EditHistory::kMaxUnits);
    }
    QVERIFY(edit.isUndoAvailable());
    edit.undo(); // the newest step is always kept
    QCOMPARE(edit.toPlainText(), QString(size, QChar(u'b' + 6)));

    // Even a step larger than the bound on its own, which drops every other.
    const QString whole(EditHistory::kMaxUnits + 1, u'c');
    edit.setPlainText(whole);
    edit.insertPlainText(QStringLiteral("x"));
    edit.selectAll();
    edit.insertPlainText(QString());
    QVERIFY(edit.toPlainText().isEmpty());
    edit.undo();
    QCOMPARE(edit.toPlainText(), QStringLiteral("x") + whole);
    QVERIFY(!edit.isUndoAvailable());
}

QTEST_MAIN(TestLimits)
#include "tst_limits.moc"
