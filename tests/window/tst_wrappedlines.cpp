// Lines rewrapped after an edit are the lines a fresh wrap of the new text
// gives: random edits of texts that mix wrapping prose, long words, line
// breaks of every kind and right-to-left paragraphs, checked line by line.
#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include "wrappedlines.h"

namespace {

using Lines = std::vector<WrappedLines::Line>;

Lines allLines(WrappedLines& lines) {
    Lines all;
    for (int i = 0; i < lines.count(); ++i)
        all.push_back(lines.line(i));
    return all;
}

bool operator==(const WrappedLines::Line& a, const WrappedLines::Line& b) {
    return a.start == b.start && a.length == b.length && a.rightToLeft == b.rightToLeft;
}

const QStringList kPieces = {QStringLiteral("word "),
                             QStringLiteral("longerword "),
                             QStringLiteral("\n"),
                             QStringLiteral("\r\n"),
                             QStringLiteral("\r"),
                             QStringLiteral("\u2029"),
                             QStringLiteral("\u05E9\u05DC\u05D5\u05DD "),
                             QStringLiteral("x"),
                             QString(120, u'y'),
                             QStringLiteral("\t"),
                             QStringLiteral("e\u0301"),
                             QStringLiteral("\U0001F600"),
                             QStringLiteral("<FONT COLOR=#0000FF>a</FONT>")};

QString randomText(QRandomGenerator& random, int pieces) {
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[random.bounded(int(kPieces.size()))];
    return text;
}

// The line where lines, rewrapped after edits, part from a fresh wrap of
// the same text, or -1.
int firstDifference(WrappedLines& lines, const TextBuffer& buffer) {
    WrappedLines fresh(std::make_shared<TextBuffer>(buffer.text()));
    fresh.setFont(QApplication::font());
    fresh.setWidth(lines.width());
    const Lines expected = allLines(fresh);
    const Lines actual = allLines(lines);
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (i >= expected.size() || i >= actual.size() || !(actual[i] == expected[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

class TestWrappedLines : public QObject {
    Q_OBJECT

private slots:
    void editsRewrapAsAFreshWrap_data();
    void editsRewrapAsAFreshWrap();
    void everyPositionHasItsLine();
    void editsDeepInALongParagraph_data();
    void editsDeepInALongParagraph();
};

void TestWrappedLines::editsRewrapAsAFreshWrap_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("wrapAllFirst"); // else only part of the text is wrapped when edited
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QTest::addRow("seed %u, all wrapped", seed) << seed << true;
        QTest::addRow("seed %u, partly wrapped", seed) << seed << false;
    }
}

void TestWrappedLines::editsRewrapAsAFreshWrap() {
    QFETCH(quint32, seed);
    QFETCH(bool, wrapAllFirst);
    QRandomGenerator random(seed);
    const auto buffer = std::make_shared<TextBuffer>(randomText(random, 200));
    WrappedLines lines(buffer);
    lines.setFont(QApplication::font());
    lines.setWidth(240);
    for (int edit = 0; edit < 60; ++edit) {
        if (wrapAllFirst)
            lines.count();
        else
            lines.line(random.bounded(40));
        const qsizetype position = random.bounded(buffer->size() + 1);
        const qsizetype removed =
            std::min<qsizetype>(random.bounded(30), buffer->size() - position);
        const QString inserted = randomText(random, random.bounded(4));
        buffer->replace(position, position + removed, inserted);
        lines.edit(position, removed, inserted.size());
        const int differs = firstDifference(lines, *buffer);
        QVERIFY2(differs < 0,
                 qPrintable(QStringLiteral("edit %1, line %2").arg(edit).arg(differs)));
    }
}

// Lines follow each other without gaps or overlaps, and lineOf finds the
// line of every position: a wrapped line's end belongs to the next line.
void TestWrappedLines::everyPositionHasItsLine() {
    QRandomGenerator random(7);
    const QString text = randomText(random, 300);
    const auto buffer = std::make_shared<TextBuffer>(text);
    WrappedLines lines(buffer);
    lines.setFont(QApplication::font());
    lines.setWidth(200);
    const Lines all = allLines(lines);
    QCOMPARE(all.front().start, 0);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        const qsizetype next =
            lines.isLastOfParagraph(all[i]) ? buffer->afterBreak(all[i].end()) : all[i].end();
        QCOMPARE(all[i + 1].start, next);
        QVERIFY(all[i].length <= WrappedLines::kMaxLineLength);
    }
    QCOMPARE(all.back().end(), text.size());
    for (qsizetype position = 0; position <= text.size(); ++position) {
        const auto& line = all[static_cast<std::size_t>(lines.lineOf(position))];
        QVERIFY(position >= line.start);
        QVERIFY(position < line.end() ||
                (position == line.end() && lines.isLastOfParagraph(line)) ||
                textboundaries::isParagraphBreak(text[position - 1]) || position - 1 >= line.end());
    }
}

// A paragraph far longer than what is scanned around an edit: lines
// rewrapped deep inside it keep the direction of its first strong letter.
void TestWrappedLines::editsDeepInALongParagraph_data() {
    QTest::addColumn<QString>("first");
    QTest::newRow("left to right") << QStringLiteral("word ");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ");
}

void TestWrappedLines::editsDeepInALongParagraph() {
    QFETCH(QString, first);
    const QString text = first + QStringLiteral("fade ").repeated(40000) + QStringLiteral("\nend");
    const auto buffer = std::make_shared<TextBuffer>(text);
    WrappedLines lines(buffer);
    lines.setFont(QApplication::font());
    lines.setWidth(240);
    lines.count();
    for (const qsizetype position : {qsizetype(150000), qsizetype(199990), qsizetype(5)}) {
        buffer->replace(position, position + 3, QStringLiteral("longerword "));
        lines.edit(position, 3, 11);
        QCOMPARE(firstDifference(lines, *buffer), -1);
    }
}

QTEST_MAIN(TestWrappedLines)
#include "tst_wrappedlines.moc"
