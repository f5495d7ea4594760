// SPDX-License-Identifier: MIT
// The window's session on its own, with no widget at all: Generate, Sample,
// the descriptions and the output read back, as its signals tell them.
#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <string>

#include "choices.h"
#include "fadesession.h"
#include "formats/convert.h"
#include "utf16.h"

Q_DECLARE_METATYPE(lumorra::Method)

namespace {

constexpr lumorra::ColorValue kStart = 0xFF0000;
constexpr lumorra::ColorValue kEnd = 0x00FFFF;

FadeControls controlsFor(lumorra::Method method, const QString& percent = QStringLiteral("50")) {
    return {method, kStart, kEnd, percent};
}

QString repeated(const QString& piece, int times) {
    QString text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Every signal of one session, in the order they came.
struct Recorder {
    explicit Recorder(FadeSession& session) {
        QObject::connect(&session, &FadeSession::textTooLong, [this](qsizetype n, qsizetype limit) {
            events << QStringLiteral("tooLong %1 %2").arg(n).arg(limit);
        });
        QObject::connect(&session, &FadeSession::generating,
                         [this](const QString&) { events << QStringLiteral("generating"); });
        QObject::connect(&session, &FadeSession::generated,
                         [this](const QString& text, const QString& out) {
                             events << QStringLiteral("generated");
                             generatedText = text;
                             markup = out;
                         });
        QObject::connect(&session, &FadeSession::sampled,
                         [this](const std::array<lumorra::ColorValue, 8>& colors) {
                             events << QStringLiteral("sampled");
                             samples = colors;
                         });
        QObject::connect(&session, &FadeSession::readingBackChanged, [this](bool reading) {
            events << (reading ? QStringLiteral("reading") : QStringLiteral("read"));
        });
        QObject::connect(
            &session, &FadeSession::readBackDone,
            [this](bool toInput, const QString& output, const std::optional<QString>& result) {
                events << (toInput ? QStringLiteral("done input") : QStringLiteral("done convert"));
                readOutput = output;
                readResult = result;
            });
        QObject::connect(&session, &FadeSession::readingsChanged, [this, &session] {
            events << QStringLiteral("readings %1").arg(session.readings().size());
        });
    }
    QStringList events;
    QString generatedText;
    QString markup;
    std::array<lumorra::ColorValue, 8> samples{};
    QString readOutput;
    std::optional<QString> readResult;
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void noWidgets();
    void generateAsTheTextEntryPoint_data();
    void generateAsTheTextEntryPoint();
    void lengthLimit_data();
    void lengthLimit();
    void oneRandomSourceForGenerateAndSample();
    void sampleWithoutMethod();
    void stopsBelongToTheOriginalFade();
    void descriptions_data();
    void descriptions();
    void readBackInPlace();
    void readBackAside();
    void readBackWithoutColouredText();
    void tiedReadingsToChoose_data();
    void tiedReadingsToChoose();
    void tiedReadingsAside();
    void readingsEnd();
};

// The session runs under a QCoreApplication: a widget would abort the test.
void TestSession::noWidgets() {
    QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
}

// With no option changed, the controls' values give the markup that the
// caption and percentage texts give the engine's classic entry point.
void TestSession::generateAsTheTextEntryPoint_data() {
    QTest::addColumn<lumorra::Method>("method");
    QTest::addColumn<QString>("percent");
    for (const lumorra::MethodEntry& entry : lumorra::Methods())
        QTest::newRow(qPrintable(fromUtf16(entry.caption))) << entry.method << QStringLiteral("50");
    QTest::newRow("middle at 25 with blanks")
        << lumorra::Method::kMiddleFade << QStringLiteral(" 25 ");
    QTest::newRow("middle, no number") << lumorra::Method::kMiddleFade << QStringLiteral("abc");
    QTest::newRow("no method") << lumorra::Method::kNone << QStringLiteral("50");
}

void TestSession::generateAsTheTextEntryPoint() {
    QFETCH(lumorra::Method, method);
    QFETCH(QString, percent);
    const QString text = QStringLiteral("Hello, w\u00F6rld \U0001F600 again");
    FadeSession session;
    Recorder recorder(session);
    session.generate(text, controlsFor(method, percent));
    QCOMPARE(recorder.events, QStringList({"generating", "generated"}));
    QCOMPARE(recorder.generatedText, text);

    lumorra::RandomSource random;
    const std::u16string expected = lumorra::GenerateFade(
        utf16(text), kStart, kEnd, lumorra::MethodName(method), utf16(percent), random);
    QCOMPARE(recorder.markup, fromUtf16(expected));
    QCOMPARE(fromUtf16(session.output().markup), recorder.markup);
    QCOMPARE(session.outputSettings().method, method);
}

void TestSession::lengthLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("refused"); // 0: generated
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("at the limit") << QString(32767, u'a') << qsizetype(0);
    QTest::newRow("one over") << QString(32768, u'a') << qsizetype(32768);
    // An emoji is two code units and one character.
    QTest::newRow("emoji at the limit") << repeated(emoji, 32767) << qsizetype(0);
    QTest::newRow("emoji one over") << repeated(emoji, 32768) << qsizetype(32768);
}

void TestSession::lengthLimit() {
    QFETCH(QString, text);
    QFETCH(qsizetype, refused);
    FadeSession session;
    Recorder recorder(session);
    session.generate(text, controlsFor(lumorra::Method::kOriginalFade));
    if (refused)
        QCOMPARE(recorder.events, QStringList({QStringLiteral("tooLong %1 32767").arg(refused)}));
    else
        QCOMPARE(recorder.events, QStringList({"generating", "generated"}));
}

// Generate and Sample draw from one source for the whole run, as the
// classic program does: the sample after a Random Colors fade differs from
// the first one a fresh source gives.
void TestSession::oneRandomSourceForGenerateAndSample() {
    FadeSession session;
    Recorder recorder(session);
    const FadeControls random = controlsFor(lumorra::Method::kRandomColors);
    session.generate(QStringLiteral("abcdef"), random);
    session.sample(random);
    session.generate(QStringLiteral("abcdef"), random);
    QCOMPARE(recorder.events,
             QStringList({"generating", "generated", "sampled", "generating", "generated"}));

    lumorra::RandomSource source;
    const std::u16string first =
        lumorra::GenerateFade(u"abcdef", kStart, kEnd, lumorra::kRandomColors, u"50", source);
    const auto sample = lumorra::SampleFade(lumorra::kRandomColors, kStart, kEnd, source);
    const std::u16string second =
        lumorra::GenerateFade(u"abcdef", kStart, kEnd, lumorra::kRandomColors, u"50", source);
    QVERIFY(sample);
    QCOMPARE(recorder.samples, *sample);
    QCOMPARE(recorder.markup, fromUtf16(second));
    QVERIFY(first != second);
}

void TestSession::sampleWithoutMethod() {
    FadeSession session;
    Recorder recorder(session);
    session.sample(controlsFor(lumorra::Method::kNone));
    QVERIFY(recorder.events.isEmpty());
    session.sample(controlsFor(lumorra::Method::kOriginalFade));
    QCOMPARE(recorder.events, QStringList({"sampled"}));
    lumorra::RandomSource random;
    QCOMPARE(recorder.samples, *lumorra::SampleFade(lumorra::kOriginalFade, kStart, kEnd, random));
}

// The Colour Stops dialog's stops run the Original Fade only; the Middle
// Fade keeps its two colours.
void TestSession::stopsBelongToTheOriginalFade() {
    FadeSession session;
    session.choices().innerStops = {{lumorra::Color(0x00FF00), std::nullopt}};
    const lumorra::FadeSettings original =
        session.settings(controlsFor(lumorra::Method::kOriginalFade));
    QCOMPARE(original.stops.size(), std::size_t(3));
    QVERIFY(!original.Classic());
    const lumorra::FadeSettings middle =
        session.settings(controlsFor(lumorra::Method::kMiddleFade, QStringLiteral("30")));
    QVERIFY(middle.stops.empty());
    QCOMPARE(middle.percent, 30.0);
    QVERIFY(session.settings(controlsFor(lumorra::Method::kNewFade)).Classic());
}

void TestSession::descriptions_data() {
    QTest::addColumn<lumorra::Method>("method");
    QTest::addColumn<int>("stops");
    QTest::addColumn<lumorra::Blend>("blend");
    QTest::addColumn<QString>("added");
    using lumorra::Blend;
    using lumorra::Method;
    QTest::newRow("classic") << Method::kOriginalFade << 0 << Blend::kChannels << QString();
    QTest::newRow("one stop") << Method::kOriginalFade << 1 << Blend::kChannels
                              << QStringLiteral(" It passes through one colour stop on the way.");
    QTest::newRow("two stops") << Method::kOriginalFade << 2 << Blend::kChannels
                               << QStringLiteral(" It passes through 2 colour stops on the way.");
    QTest::newRow("stops are the original's")
        << Method::kMiddleFade << 2 << Blend::kChannels << QString();
    QTest::newRow("blend") << Method::kMiddleFade << 0 << Blend::kOklab
                           << QStringLiteral(" The fade and its sample mix the colours in %1.")
                                  .arg(QLatin1String(lumorra::BlendOf(Blend::kOklab).spoken));
    QTest::newRow("random colours mix nothing")
        << Method::kRandomColors << 0 << Blend::kOklab << QString();
}

// Each description is its method's row, with what the choices change.
void TestSession::descriptions() {
    QFETCH(lumorra::Method, method);
    QFETCH(int, stops);
    QFETCH(lumorra::Blend, blend);
    QFETCH(QString, added);
    FadeSession session;
    session.choices().innerStops.assign(static_cast<std::size_t>(stops),
                                        {lumorra::Color(0x00FF00), std::nullopt});
    session.choices().options.blend = blend;
    QCOMPARE(session.describe(method),
             QString::fromUtf8(lumorra::MethodOf(method).description) + added);
}

// A short output is read at once, within the call, with no busy state.
void TestSession::readBackInPlace() {
    FadeSession session;
    Recorder recorder(session);
    session.generate(QStringLiteral("Hello"), controlsFor(lumorra::Method::kOriginalFade));
    const QString markup = recorder.markup;
    recorder.events.clear();

    session.readBack(markup, true);
    QCOMPARE(recorder.events, QStringList({"done input"}));
    QCOMPARE(recorder.readOutput, markup);
    QCOMPARE(recorder.readResult, std::optional<QString>(QStringLiteral("Hello")));

    // Convert writes in the format chosen at the moment of the call.
    session.choices().options.format = lumorra::Format::kBbcode;
    session.readBack(markup, false);
    const lumorra::ColoredText read = lumorra::ReadColored(utf16(markup), std::nullopt);
    QCOMPARE(recorder.readResult,
             std::optional<QString>(fromUtf16(
                 lumorra::WriteColored(read.runs, lumorra::Format::kBbcode, {}, false).markup)));
}

// A long output is read on another thread: busy at once, the result later,
// and a second request while busy is ignored.
void TestSession::readBackAside() {
    FadeSession session;
    Recorder recorder(session);
    const QString text = QString(32767, u'x');
    session.generate(text, controlsFor(lumorra::Method::kOriginalFade));
    const QString markup = recorder.markup;
    QVERIFY(markup.size() > kReadInPlace);
    recorder.events.clear();

    session.readBack(markup, true);
    QCOMPARE(recorder.events, QStringList({"reading"}));
    QVERIFY(session.readingBack());
    session.readBack(markup, false);
    QCOMPARE(recorder.events, QStringList({"reading"}));

    QTRY_VERIFY_WITH_TIMEOUT(!session.readingBack(), 60000);
    QCOMPARE(recorder.events, QStringList({"reading", "read", "done input"}));
    QCOMPARE(recorder.readOutput, markup);
    QCOMPARE(recorder.readResult, std::optional<QString>(text));

    // Free again for the next read.
    session.readBack(markup, false);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 6, 60000);
    QCOMPARE(recorder.events.back(), QStringLiteral("done convert"));
    QCOMPARE(recorder.readResult, std::optional<QString>(markup));
}

void TestSession::readBackWithoutColouredText() {
    FadeSession session;
    Recorder recorder(session);
    for (const QString& output : {QString(), QStringLiteral("plain words, no colour")}) {
        recorder.readResult = QStringLiteral("stale");
        session.readBack(output, false);
        QCOMPARE(recorder.readResult, std::nullopt);
    }
    // Plain text too long to read in place goes aside and still reads as none.
    session.readBack(QString(kReadInPlace + 1, u'y'), true);
    QTRY_VERIFY_WITH_TIMEOUT(!session.readingBack(), 60000);
    QCOMPARE(recorder.events.back(), QStringLiteral("done input"));
    QCOMPARE(recorder.readResult, std::nullopt);
}

namespace {

// Ampersand codes leave "\u00A7ax\u00A7r" uncoloured and colour "yzw"
// green (&a); section codes colour "x" green (\u00A7a), reset (\u00A7r)
// and leave "&ayzw" uncoloured. Each leaves five characters unexplained
// and sets one colour: a tie that ampersand, listed first, wins.
const QString kTied = QStringLiteral("\u00A7ax\u00A7r&ayzw");
const QStringList kTiedCaptions = {QStringLiteral("Ampersand Hex Codes"),
                                   QStringLiteral("Legacy Hex Codes (\u00A7)")};

// What Convert writes of text read as the named reader.
QString convertedAs(const QString& text, const char* reader, lumorra::Format format) {
    const lumorra::ColoredText read =
        lumorra::ReadColored(utf16(text), lumorra::FormatByName(reader));
    return fromUtf16(lumorra::WriteColored(read.runs, format, {}, false).markup);
}

} // namespace

// A read that two readers explain as well is offered as a choice: the taken
// one first, by the Format menu's captions. Choosing reads the same output
// again, with the format of the first read, into the box as it was left.
void TestSession::tiedReadingsToChoose_data() {
    QTest::addColumn<bool>("toInput");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("other");
    QTest::newRow("use as input") << true << QStringLiteral("\u00A7ax\u00A7ryzw")
                                  << QStringLiteral("x&ayzw");
    QTest::newRow("convert") << false
                             << convertedAs(kTied, "ampersand", lumorra::Format::kMiniMessage)
                             << convertedAs(kTied, "section", lumorra::Format::kMiniMessage);
}

void TestSession::tiedReadingsToChoose() {
    QFETCH(bool, toInput);
    QFETCH(QString, taken);
    QFETCH(QString, other);
    QVERIFY(taken != other);
    const QString done = toInput ? QStringLiteral("done input") : QStringLiteral("done convert");

    FadeSession session;
    Recorder recorder(session);
    session.choices().options.format = lumorra::Format::kMiniMessage;
    session.readBack(kTied, toInput);
    QCOMPARE(recorder.events, (QStringList{done, "readings 2"}));
    QCOMPARE(recorder.readResult, std::optional(taken));
    QCOMPARE(session.readings(), kTiedCaptions);
    QCOMPARE(session.chosenReading(), 0);

    // The Format menu changed since: the reading keeps to the first read's.
    session.choices().options.format = lumorra::Format::kBbcode;
    recorder.events.clear();
    session.chooseReading(1);
    QCOMPARE(recorder.events, QStringList{done});
    QCOMPARE(recorder.readOutput, toInput ? kTied : taken);
    QCOMPARE(recorder.readResult, std::optional(other));
    QCOMPARE(session.chosenReading(), 1);
    QCOMPARE(session.readings(), kTiedCaptions);

    // The reading already chosen, or none at all, is no new read.
    for (const int index : {1, 2, -1})
        session.chooseReading(index);
    QCOMPARE(recorder.events, QStringList{done});

    session.chooseReading(0);
    QCOMPARE(recorder.events, (QStringList{done, done}));
    QCOMPARE(recorder.readOutput, toInput ? kTied : other);
    QCOMPARE(recorder.readResult, std::optional(taken));
}

// A long tie is read aside, and so is the reading chosen; of the choices
// made while a read runs, the last is read once it ends.
void TestSession::tiedReadingsAside() {
    FadeSession session;
    Recorder recorder(session);
    // White space changes no count: still the tie.
    const QString tied = kTied + QString(kReadInPlace, u' ');
    session.readBack(tied, true);
    QCOMPARE(recorder.events, QStringList{"reading"});
    QTRY_VERIFY_WITH_TIMEOUT(!session.readingBack(), 60000);
    QCOMPARE(recorder.events, (QStringList{"reading", "read", "done input", "readings 2"}));
    QCOMPARE(session.readings(), kTiedCaptions);

    const QString asSection = QStringLiteral("x&ayzw") + QString(kReadInPlace, u' ');
    recorder.events.clear();
    session.chooseReading(1);
    QCOMPARE(recorder.events, QStringList{"reading"});
    QTRY_VERIFY_WITH_TIMEOUT(!session.readingBack(), 60000);
    QCOMPARE(recorder.events, (QStringList{"reading", "read", "done input"}));
    QCOMPARE(recorder.readOutput, tied);
    QCOMPARE(recorder.readResult, std::optional(asSection));
    QCOMPARE(session.chosenReading(), 1);

    // Back and forth during a read: the last choice, the reading being
    // read, needs no second read.
    recorder.events.clear();
    session.chooseReading(0);
    session.chooseReading(1);
    session.chooseReading(0);
    session.chooseReading(1);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 6, 120000);
    QVERIFY(!session.readingBack());
    QCOMPARE(recorder.events,
             (QStringList{"reading", "read", "done input", "reading", "read", "done input"}));
    QCOMPARE(recorder.readResult, std::optional(asSection));
    QCOMPARE(session.chosenReading(), 1);

    // A choice made during a new read of the output was among the readings
    // before: the new read's are offered afresh, at the one taken.
    recorder.events.clear();
    session.readBack(tied, true);
    session.chooseReading(1);
    QTRY_VERIFY_WITH_TIMEOUT(!session.readingBack(), 60000);
    QCOMPARE(recorder.events, (QStringList{"reading", "read", "done input", "readings 2"}));
    QCOMPARE(session.chosenReading(), 0);
    QCOMPARE(recorder.readResult,
             std::optional(QStringLiteral("\u00A7ax\u00A7ryzw") + QString(kReadInPlace, u' ')));
}

// The choice ends when the user is done with it, and with the next read
// that has no tie; a read without a tie never speaks of readings.
void TestSession::readingsEnd() {
    FadeSession session;
    Recorder recorder(session);
    session.generate(QStringLiteral("Hello"), controlsFor(lumorra::Method::kOriginalFade));
    const QString fade = recorder.markup;
    recorder.events.clear();
    session.readBack(fade, false);
    session.forgetReadings();
    QCOMPARE(recorder.events, QStringList{"done convert"});
    QVERIFY(session.readings().isEmpty());
    QCOMPARE(session.chosenReading(), -1);

    session.readBack(kTied, false);
    session.forgetReadings();
    QCOMPARE(recorder.events,
             (QStringList{"done convert", "done convert", "readings 2", "readings 0"}));
    QVERIFY(session.readings().isEmpty());
    session.chooseReading(1);
    QCOMPARE(recorder.events.size(), 4);

    session.readBack(kTied, true);
    session.readBack(fade, true);
    QCOMPARE(recorder.events.mid(4),
             (QStringList{"done input", "readings 2", "done input", "readings 0"}));
    QVERIFY(session.readings().isEmpty());
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
