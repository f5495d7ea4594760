// The limits a person meets in the text boxes: the length Generate takes,
// counted as the fade counts characters, and the undo history's memory.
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

// Select-all-and-paste over a big text, again and again: the history keeps
// the newest steps and never more than its bound.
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
}

QTEST_MAIN(TestLimits)
#include "tst_limits.moc"
