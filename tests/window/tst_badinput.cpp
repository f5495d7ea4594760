// SPDX-License-Identifier: MIT
// The window under bad input: megabyte pastes, control characters, NULs,
// broken surrogates, emoji and right-to-left script in the text boxes, and
// junk of every kind in the percentage box.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <memory>

#include "colorswatch.h"
#include "fadewindow.h"
#include "largetextedit.h"
#include "windowtest.h"

namespace {

constexpr qsizetype kLimit = 32767;
constexpr qsizetype kMegabyte = 1 << 20;

// One of everything a careless paste brings along.
QString nastyBlock() {
    QString block;
    for (char16_t c = 0; c < 0x20; ++c) // every C0 control, NUL first
        block += QChar(c);
    block += QChar(0x7F);
    block += QChar(0x85);
    block += QChar(0x9F);
    block += QChar(0); // NULs in the middle of words
    block += u'a';
    block += QChar(0);
    block += QChar(0xD800); // high surrogate followed by a letter
    block += u'x';
    block += QChar(0xDFFF); // low surrogate on its own
    block += QChar(0xDC00); // a pair the wrong way round
    block += QChar(0xD83D);
    // An emoji, a joined sequence, a flag and a skin tone.
    block += QString::fromUtf16(u"\U0001F600\U0001F469\u200D\U0001F4BB\U0001F1EE\U0001F1F1"
                                u"\U0001F44D\U0001F3FD");
    // Hebrew and Arabic inside bidi overrides, with a mark and an Arabic digit.
    block += QString::fromUtf16(u"\u202E\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"
                                u"\u202C\u200F\u0665 ");
    // Separators, byte order mark, non-characters, a combining accent.
    block += QString::fromUtf16(u"\u2028\u2029\uFEFF\uFFFE\uFFFFe\u0301<&>\"\r\n");
    block += QChar(0xDBFF); // high surrogate at the block's end
    return block;
}

QString repeatedTo(const QString& block, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += block;
    text.truncate(length);
    return text;
}

enum class Kind { MegabyteProse, MegabyteNasty, NastyAtLimit };

const QString& textOf(Kind kind) {
    static const QString prose = repeatedTo(
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.\r\n"),
        kMegabyte);
    static const QString nasty = repeatedTo(nastyBlock(), kMegabyte);
    static const QString atLimit = repeatedTo(nastyBlock(), kLimit);
    switch (kind) {
    case Kind::MegabyteProse:
        return prose;
    case Kind::MegabyteNasty:
        return nasty;
    case Kind::NastyAtLimit:
        break;
    }
    return atLimit;
}

const QList<QPair<const char*, Kind>> kKinds = {
    {"1 MB prose", Kind::MegabyteProse},
    {"1 MB nasty", Kind::MegabyteNasty},
    {"nasty at the limit", Kind::NastyAtLimit},
};

// Empty when the texts are equal; else where they part, without printing
// a megabyte.
QString difference(const QString& actual, const QString& expected) {
    if (actual == expected)
        return {};
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    auto unitAt = [](const QString& text, qsizetype k) {
        return k < text.size() ? QStringLiteral("U+%1").arg(text[k].unicode(), 4, 16, QChar(u'0'))
                               : QStringLiteral("end");
    };
    return QStringLiteral("lengths %1 and %2 (expected), first difference at %3: %4 vs %5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(unitAt(actual, at), unitAt(expected, at));
}

#define COMPARE_TEXT(actual, expected)                                                             \
    do {                                                                                           \
        const QString why = difference((actual), (expected));                                      \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                  \
    } while (false)

// Characters as the markup counts them: a valid surrogate pair is one.
qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype k = 0; k < text.size(); ++k, ++count) {
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            ++k;
    }
    return count;
}

// Reads markup tag by tag. Returns the text inside the tags, or an error;
// codes must be uppercase hex of the given length range.
struct Untagged {
    QString text;
    QStringList codes;
    qsizetype tags = 0;
    QString error;
};

Untagged untag(const QString& markup, int minDigits, int maxDigits) {
    static const QString open = QStringLiteral("<FONT COLOR=#");
    static const QString close = QStringLiteral("</FONT>");
    Untagged result;
    qsizetype at = 0;
    while (at < markup.size()) {
        const auto fail = [&](const char* what) {
            result.error = QStringLiteral("tag %1 at %2: %3").arg(result.tags).arg(at).arg(what);
            return result;
        };
        if (QStringView(markup).mid(at, open.size()) != open)
            return fail("no opening");
        at += open.size();
        int digits = 0;
        while (at < markup.size() && ((markup[at] >= u'0' && markup[at] <= u'9') ||
                                      (markup[at] >= u'A' && markup[at] <= u'F'))) {
            ++at;
            ++digits;
        }
        if (digits < minDigits || digits > maxDigits)
            return fail("bad code length");
        result.codes << markup.mid(at - digits, digits);
        if (at >= markup.size() || markup[at] != u'>')
            return fail("code not closed");
        ++at;
        if (at >= markup.size())
            return fail("no character");
        const qsizetype width = markup[at].isHighSurrogate() && at + 1 < markup.size() &&
                                        markup[at + 1].isLowSurrogate()
                                    ? 2
                                    : 1;
        result.text += QStringView(markup).mid(at, width);
        at += width;
        if (QStringView(markup).mid(at, close.size()) != close)
            return fail("no closing");
        at += close.size();
        ++result.tags;
    }
    return result;
}

// A shown window whose dialogs are stand-ins.
struct Fixture {
    Fixture() {
        window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
        window.setColorChooser(std::make_unique<PlannedColors>(&colors, &asked));
        window.show();
        window.activateWindow();
    }

    LargeTextEdit* box(const QString& name) const { return child<LargeTextEdit>(window, name); }
    QString input() const { return box("txtEnter")->toPlainText(); }
    QString output() const { return window.outputText(); }
    void click(const char* name) { child<QPushButton>(window, name)->click(); }
    void choose(const char* name) { child<QAction>(window, name)->trigger(); }
    void selectMethod(const QString& method) {
        auto* list = child<QListWidget>(window, "listMethod");
        const auto found = list->findItems(method, Qt::MatchExactly);
        if (found.isEmpty())
            list->clearSelection();
        else
            list->setCurrentItem(found.first());
    }

    // As a user does it: select what is there, then the Paste key.
    void pasteByKey(const QString& boxName, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        LargeTextEdit* target = box(boxName);
        target->setFocus();
        QTest::keySequence(target, QKeySequence::SelectAll);
        QTest::keySequence(target, QKeySequence::Paste);
    }

    QList<Message> messages;
    std::deque<std::optional<lumorra::ColorValue>> colors;
    int asked = 0;
    FadeWindow window;
};

// Sends the character at position k as one key press, the way a keyboard
// or input method delivers it; returns the units it took.
qsizetype typeCharacter(QWidget* widget, const QString& text, qsizetype k) {
    const QChar c = text[k];
    if (c == u'\t' || c == u'\r' || c == u'\n') {
        QTest::keyClick(widget, c == u'\t' ? Qt::Key_Tab : Qt::Key_Return);
        return 1;
    }
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
        QTest::keyClick(widget, c.toLatin1());
        return 1;
    }
    const qsizetype width =
        c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(k, width), Qt::NoModifier);
    return width;
}

bool validPercent(const QLineEdit* box, const QScrollBar* bar, QString* why) {
    static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]?$"));
    if (!whole.match(box->text()).hasMatch()) {
        *why = QStringLiteral("box holds \"%1\"").arg(box->text().left(40));
        return false;
    }
    if (box->text().toInt() != bar->value()) {
        *why = QStringLiteral("box %1, slider %2").arg(box->text()).arg(bar->value());
        return false;
    }
    return true;
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pasteKeepsText_data();
    void pasteKeepsText();
    void commands_data();
    void commands();
    void everyCommandInTurn_data();
    void everyCommandInTurn();
    void percentJunk_data();
    void percentJunk();
};

void TestBadInput::init() {
    QGuiApplication::clipboard()->clear();
}

void TestBadInput::pasteKeepsText_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("route"); // box and how the text gets there
    for (const auto& [name, kind] : kKinds) {
        for (const char* route : {"txtEnter by key", "txtEnter by button", "txtBox by key"})
            QTest::addRow("%s into %s", name, route) << kind << QString::fromLatin1(route);
    }
}

// The box holds exactly what was on the clipboard, unit for unit; the other
// box is untouched.
void TestBadInput::pasteKeepsText() {
    QFETCH(Kind, kind);
    QFETCH(QString, route);
    const QString& text = textOf(kind);

    Fixture f;
    const QString input = f.input();
    const QString output = f.output();
    if (route == "txtEnter by button") {
        QGuiApplication::clipboard()->setText(text);
        f.click("cmdPaste");
    } else {
        f.pasteByKey(route.section(u' ', 0, 0), text);
    }
    COMPARE_TEXT(QGuiApplication::clipboard()->text(), text);
    if (route.startsWith("txtEnter")) {
        COMPARE_TEXT(f.input(), text);
        COMPARE_TEXT(f.output(), output);
    } else {
        COMPARE_TEXT(f.input(), input);
        COMPARE_TEXT(f.output(), text);
    }
    // The boxes still take keys after the paste.
    LargeTextEdit* box = f.box(route.section(u' ', 0, 0));
    QTest::keySequence(box, QKeySequence::MoveToEndOfDocument);
    QTest::keyClicks(box, "!");
    COMPARE_TEXT(box->toPlainText(), text + u'!');
}

void TestBadInput::commands_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("command");

    const char* commands[] = {
        "Generate, no method",
        "Generate, Original Fade",
        "Generate, Middle Fade",
        "Generate, New Fade",
        "Generate, Random Colors",
        "Sample Fade",
        "Copy button",
        "Copy menu",
        "Paste button",
        "Paste menu",
        "Clear Text button",
        "Clear Text menu",
        "Toggle Arrows",
        "About",
        "Preview",
        "Start Color",
        "End Color",
        "Percentage",
    };
    for (const auto& [name, kind] : kKinds) {
        for (const char* target : {"txtEnter", "txtBox"}) {
            for (const char* command : commands)
                QTest::addRow("%s in %s, %s", name, target, command)
                    << kind << QString::fromLatin1(target) << QString::fromLatin1(command);
        }
    }
}

// Each command on a box full of bad text: no crash, and each box ends up
// as the command says, which for most commands is as it was.
void TestBadInput::commands() {
    QFETCH(Kind, kind);
    QFETCH(QString, target);
    QFETCH(QString, command);

    Fixture f;
    f.pasteByKey(target, textOf(kind));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString input = f.input();
    const QString output = f.output();
    QString expectedInput = input;
    QString expectedOutput = output;
    QStringList titles;

    if (command.startsWith("Generate")) {
        const QString method = command.section(", ", 1);
        f.selectMethod(method == "no method" ? QString() : method);
        f.click("cmdGenerate");
        if (input.size() > kLimit) {
            titles << "Text Too Long";
        } else if (method == "no method") {
            expectedOutput = input;
        } else {
            const bool sixDigits = method == "Original Fade" || method == "Middle Fade";
            const Untagged read = untag(f.output(), sixDigits ? 6 : 1, sixDigits ? 6 : 7);
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
            const qsizetype n = characterCount(input);
            QCOMPARE(read.tags, n);
            COMPARE_TEXT(read.text, input);
            // Codes worked by hand for blue to yellow. Over more than 510
            // characters a step is under half a unit, so the last character
            // of a run rounds to the run's far colour.
            const QStringList& codes = read.codes;
            const bool longRuns = n > 1020; // both Middle Fade runs above 510
            if (method == "Original Fade") {
                QCOMPARE(codes.first(), "0000FF");
                if (longRuns)
                    QCOMPARE(codes.last(), "FFFF00");
            } else if (method == "Middle Fade") {
                const auto turn = static_cast<qsizetype>(std::nearbyint(n * 50.0 / 100.0));
                QCOMPARE(codes.first(), "0000FF");
                QCOMPARE(codes.at(turn), "FFFF00");
                if (longRuns) {
                    QCOMPARE(codes.at(turn - 1), "FFFF00");
                    QCOMPARE(codes.last(), "0000FF");
                }
            } else if (method == "New Fade") {
                // The packed value steps by (0x00FFFF - 0xFF0000) / n, truncated.
                const qint64 step = (0x00FFFF - 0xFF0000) / n;
                QCOMPARE(codes.first(), "FF0000");
                QCOMPARE(codes.last(), QString::number(0xFF0000 + (n - 1) * step, 16).toUpper());
            } else {
                lumorra::RandomSource fresh;
                QCOMPARE(codes.first(), QString::number(lumorra::RandomColor(fresh), 16).toUpper());
            }
            expectedOutput = f.output(); // checked piece by piece above
        }
    } else if (command == "Sample Fade") {
        // The worked example: the text plays no part in the sample.
        f.selectMethod("Original Fade");
        f.click("cmdSample");
        const QList<lumorra::ColorValue> expected = {0xDF2020, 0xBF4040, 0x9F6060, 0x808080,
                                                     0x609F9F, 0x40BFBF, 0x20DFDF, 0x00FFFF};
        QList<lumorra::ColorValue> samples;
        for (int k = 1; k <= 8; ++k)
            samples << child<ColorSwatch>(f.window, QStringLiteral("sam%1").arg(k))->colorValue();
        QCOMPARE(samples, expected);
    } else if (command == "Copy button" || command == "Copy menu") {
        clipboard->setText(QStringLiteral("old"));
        if (command == "Copy button")
            f.click("cmdCopy");
        else
            f.choose("copy");
        COMPARE_TEXT(clipboard->text(), output);
    } else if (command == "Paste button") {
        f.click("cmdPaste");
        expectedInput = clipboard->text();
    } else if (command == "Paste menu") {
        f.choose("paste");
        expectedOutput = clipboard->text();
    } else if (command == "Clear Text button") {
        f.click("cmdClear");
        expectedInput.clear();
        expectedOutput.clear();
    } else if (command == "Clear Text menu") {
        f.choose("clear");
        expectedOutput.clear();
    } else if (command == "Toggle Arrows") {
        f.choose("Arrows");
        f.choose("Arrows");
        titles << "Follow The Arrows";
    } else if (command == "About") {
        f.choose("About");
        titles << "About Lumorra '99";
    } else if (command == "Preview") {
        f.choose("preview");
        auto* preview = child<QWidget>(f.window, "previewWindow");
        QVERIFY(preview->isVisible());
        // The preview reads the box after the command has finished.
        QCoreApplication::processEvents();
    } else if (command == "Start Color" || command == "End Color") {
        f.colors = {0x123456, std::nullopt};
        const char* button = command == "Start Color" ? "cmdStartCol" : "cmdEndCol";
        f.click(button);
        f.click(button);
        QCOMPARE(f.asked, 2);
        const char* swatch = command == "Start Color" ? "txtStart" : "txtEnd";
        QCOMPARE(child<ColorSwatch>(f.window, swatch)->colorValue(), 0x123456);
    } else if (command == "Percentage") {
        f.selectMethod("Middle Fade");
        auto* bar = child<QScrollBar>(f.window, "percentBar");
        auto* percent = child<QLineEdit>(f.window, "txtPercent");
        bar->setValue(1);
        QCOMPARE(percent->text(), "1");
        percent->selectAll();
        QTest::keyClicks(percent, "150");
        QCOMPARE(percent->text(), "99");
        QCOMPARE(bar->value(), 99);
    } else {
        QFAIL(qPrintable("unknown command " + command));
    }

    COMPARE_TEXT(f.input(), expectedInput);
    COMPARE_TEXT(f.output(), expectedOutput);
    QStringList shown;
    for (const Message& message : f.messages)
        shown << message.first;
    QCOMPARE(shown, titles);
}

void TestBadInput::everyCommandInTurn_data() {
    QTest::addColumn<Kind>("kind");
    for (const auto& [name, kind] : kKinds)
        QTest::newRow(name) << kind;
}

// All the commands one after another in one window with the preview open,
// so that each meets what the others left behind.
void TestBadInput::everyCommandInTurn() {
    QFETCH(Kind, kind);
    const QString& text = textOf(kind);
    const bool tooLong = text.size() > kLimit;

    Fixture f;
    f.choose("preview");
    f.choose("Arrows");
    f.pasteByKey("txtEnter", text);
    f.pasteByKey("txtBox", text);
    for (const char* method : {"Middle Fade", "Original Fade", "New Fade", "Random Colors"}) {
        f.selectMethod(method);
        f.click("cmdSample");
        f.click("cmdGenerate");
        QCoreApplication::processEvents();
        COMPARE_TEXT(f.input(), text);
        if (tooLong)
            COMPARE_TEXT(f.output(), text);
        else
            QCOMPARE(untag(f.output(), 1, 7).tags, characterCount(text));
    }
    f.colors = {0x000000, 0xFFFFFF};
    f.click("cmdStartCol");
    f.click("cmdEndCol");
    child<QScrollBar>(f.window, "percentBar")->setValue(99);
    f.choose("copy");
    const QString copied = QGuiApplication::clipboard()->text();
    COMPARE_TEXT(copied, f.output());
    f.choose("clear");
    QCoreApplication::processEvents();
    COMPARE_TEXT(f.input(), text);
    QCOMPARE(f.output(), QString());
    f.choose("paste");
    COMPARE_TEXT(f.output(), copied);
    f.choose("Arrows");
    f.choose("About");
    f.click("cmdCopy");
    f.click("cmdPaste");
    QCoreApplication::processEvents();
    COMPARE_TEXT(f.input(), copied);
    f.click("cmdClear");
    QCoreApplication::processEvents();
    QCOMPARE(f.input(), QString());
    QCOMPARE(f.output(), QString());

    QStringList shown;
    for (const Message& message : f.messages)
        shown << message.first;
    QStringList expected = {"Follow The Arrows"};
    if (tooLong)
        expected << QStringList(4, "Text Too Long");
    expected << "About Lumorra '99";
    QCOMPARE(shown, expected);
}

void TestBadInput::percentJunk_data() {
    QTest::addColumn<QString>("junk");
    QTest::addColumn<QString>("how");
    // What pasting over the whole box must leave, where the reading of a
    // number is fixed; empty where any value from 1 to 99 will do.
    QTest::addColumn<QString>("pasted");

    const QString paragraph =
        QStringLiteral("Lorem ipsum dolor sit amet, 42 consectetur adipiscing elit.\n"
                       "Sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.\r\n\t7");
    const struct {
        const char* name;
        QString junk;
        QString pasted;
    } rows[] = {
        {"letters", QStringLiteral("abc"), {}},
        {"plus", QStringLiteral("+"), {}},
        {"minus", QStringLiteral("-"), {}},
        {"double minus", QStringLiteral("--5"), {}},
        {"huge", QStringLiteral("99999999999999999999"), QStringLiteral("99")},
        {"huge negative exponent form", QStringLiteral("-1e300"), QStringLiteral("1")},
        {"beyond double", QStringLiteral("1e400"), QStringLiteral("99")},
        {"beyond double, negative", QStringLiteral("-1e400"), QStringLiteral("1")},
        {"12.6", QStringLiteral("12.6"), QStringLiteral("13")},
        {"2.5", QStringLiteral("2.5"), QStringLiteral("2")},
        {"0.4", QStringLiteral("0.4"), QStringLiteral("1")},
        {"150", QStringLiteral("150"), QStringLiteral("99")},
        {"zero", QStringLiteral("0"), QStringLiteral("1")},
        {"negative", QStringLiteral("-7"), QStringLiteral("1")},
        {"32768", QStringLiteral("32768"), QStringLiteral("99")},
        {"nan", QStringLiteral("nan"), {}},
        {"inf", QStringLiteral("inf"), {}},
        {"minus inf", QStringLiteral("-inf"), {}},
        {"hex", QStringLiteral("0x20"), {}},
        {"spaces", QStringLiteral("   "), {}},
        {"padded number", QStringLiteral(" 42 "), {}},
        {"tab and line break", QStringLiteral("\t\r\n"), {}},
        {"paragraph", paragraph, {}},
        {"Arabic-Indic digits", QString::fromUtf16(u"\u0665\u0660"), {}},
        {"fullwidth digits", QString::fromUtf16(u"\uFF14\uFF12"), {}},
        {"NUL", QString(QChar(0)), {}},
        {"digit, NUL, digit", QStringLiteral("4") + QChar(0) + QStringLiteral("2"), {}},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("5"), {}},
        {"emoji", QString::fromUtf16(u"5\U0001F600"), {}},
        {"megabyte", textOf(Kind::MegabyteNasty), {}},
    };
    for (const auto& row : rows) {
        for (const char* how : {"typed over all", "typed at end", "typed in middle",
                                "pasted over all", "pasted in middle"}) {
            // A megabyte is only ever pasted.
            if (row.junk.size() > 1000 && QByteArray(how).startsWith("typed"))
                continue;
            QTest::addRow("%s, %s", row.name, how)
                << row.junk << QString::fromLatin1(how) << row.pasted;
        }
    }
}

// After every key and every paste the box holds a whole number from 1 to
// 99 and the slider agrees with it.
void TestBadInput::percentJunk() {
    QFETCH(QString, junk);
    QFETCH(QString, how);
    QFETCH(QString, pasted);

    Fixture f;
    f.selectMethod("Middle Fade");
    auto* box = child<QLineEdit>(f.window, "txtPercent");
    auto* bar = child<QScrollBar>(f.window, "percentBar");
    QVERIFY(box->isVisible());
    bar->setValue(37);
    box->setFocus();
    QString why;

    if (how.endsWith("over all")) {
        QTest::keySequence(box, QKeySequence::SelectAll);
    } else if (how.endsWith("at end")) {
        QTest::keyClick(box, Qt::Key_End);
    } else {
        // Select the second digit and replace it.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), "7");
    }

    if (how.startsWith("typed")) {
        for (qsizetype k = 0; k < junk.size();) {
            k += typeCharacter(box, junk, k);
            QVERIFY2(validPercent(box, bar, &why),
                     qPrintable(QStringLiteral("after unit %1: ").arg(k - 1) + why));
        }
    } else {
        QGuiApplication::clipboard()->setText(junk);
        QTest::keySequence(box, QKeySequence::Paste);
        QVERIFY2(validPercent(box, bar, &why), qPrintable(why));
        if (how == "pasted over all" && !pasted.isEmpty())
            QCOMPARE(box->text(), pasted);
    }

    // Emptying the box refills it; the number stays whole and in range
    // through every deletion.
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), "50");
    QCOMPARE(bar->value(), 50);
    QTest::keyClick(box, Qt::Key_End);
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY2(validPercent(box, bar, &why), qPrintable(why));
    }
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
