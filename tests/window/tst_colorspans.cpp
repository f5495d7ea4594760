// The colour spans' lookups at their edges: a span ending where a line
// starts, one starting where it ends, gaps with no colour and empty
// stretches. A span too many or too few here is a letter drawn in the
// wrong colour, or not drawn, at the edge of a line.
#include <QTest>

#include "colorspans.h"

namespace {

// [0,3) [3,5), a gap, [7,10)
ColorSpans sample() {
    return ColorSpans({{0, 3, Qt::red, {}}, {3, 2, Qt::green, {}}, {7, 3, Qt::blue, {}}});
}

QList<qsizetype> startsOf(std::span<const ColorSpan> spans) {
    QList<qsizetype> starts;
    for (const ColorSpan& span : spans)
        starts.append(span.start);
    return starts;
}

} // namespace

class TestColorSpans : public QObject {
    Q_OBJECT

private slots:
    void spanAtAPosition_data();
    void spanAtAPosition();
    void spansReachingIntoAStretch_data();
    void spansReachingIntoAStretch();
};

void TestColorSpans::spanAtAPosition_data() {
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("start"); // -1: no span

    QTest::newRow("first letter") << qsizetype(0) << qsizetype(0);
    QTest::newRow("last letter of a span") << qsizetype(2) << qsizetype(0);
    QTest::newRow("first letter of the next") << qsizetype(3) << qsizetype(3);
    QTest::newRow("in the gap") << qsizetype(5) << qsizetype(-1);
    QTest::newRow("last of the gap") << qsizetype(6) << qsizetype(-1);
    QTest::newRow("after the gap") << qsizetype(7) << qsizetype(7);
    QTest::newRow("past the end") << qsizetype(10) << qsizetype(-1);
}

void TestColorSpans::spanAtAPosition() {
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, start);
    const ColorSpans spans = sample();
    const ColorSpan* span = spans.at(position);
    QCOMPARE(span ? span->start : -1, start);
}

void TestColorSpans::spansReachingIntoAStretch_data() {
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QList<qsizetype>>("starts");

    QTest::newRow("whole text") << qsizetype(0) << qsizetype(10) << QList<qsizetype>{0, 3, 7};
    QTest::newRow("starts where a span ends")
        << qsizetype(3) << qsizetype(5) << QList<qsizetype>{3};
    QTest::newRow("ends where a span starts")
        << qsizetype(0) << qsizetype(3) << QList<qsizetype>{0};
    QTest::newRow("inside one span") << qsizetype(1) << qsizetype(2) << QList<qsizetype>{0};
    QTest::newRow("across the gap") << qsizetype(4) << qsizetype(8) << QList<qsizetype>{3, 7};
    QTest::newRow("only the gap") << qsizetype(5) << qsizetype(7) << QList<qsizetype>{};
    QTest::newRow("an empty line at a span's start")
        << qsizetype(3) << qsizetype(3) << QList<qsizetype>{};
    QTest::newRow("past the end") << qsizetype(10) << qsizetype(12) << QList<qsizetype>{};
}

void TestColorSpans::spansReachingIntoAStretch() {
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(QList<qsizetype>, starts);
    QCOMPARE(startsOf(sample().overlapping(from, to)), starts);
}

QTEST_APPLESS_MAIN(TestColorSpans)
#include "tst_colorspans.moc"
