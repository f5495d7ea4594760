// SPDX-License-Identifier: MIT
// The buttons and menu entries that act on the texts and colours, and the
// Exit button's caption.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <memory>

#include "colorswatch.h"
#include "fadewindow.h"
#include "largetextedit.h"
#include "windowtest.h"

namespace {

// The box keeps the line break exactly as it was set.
const QString kInitialOutput = QStringLiteral("HTML Code Will Appear Here\r\n");

// A window whose message boxes are only recorded.
struct Fixture {
    Fixture() { window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages)); }

    // A name that is not in the list leaves the selection as it is. The rows with an empty method
    // rely on this, but a misspelt name would also run without a method instead of failing here.
    void selectMethod(const QString& method) {
        auto* list = child<QListWidget>(window, "listMethod");
        const auto found = list->findItems(method, Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    }
    void setInput(const QString& text) {
        child<LargeTextEdit>(window, "txtEnter")->setPlainText(text);
    }
    QString input() const { return child<LargeTextEdit>(window, "txtEnter")->toPlainText(); }
    void click(const char* name) { child<QPushButton>(window, name)->click(); }
    void choose(const char* name) { child<QAction>(window, name)->trigger(); }
    // The swatches are numbered from 1 and the array from 0, so values[0] comes from sam1 and
    // values[7] from sam8.
    std::array<lumorra::ColorValue, 8> samples() const {
        std::array<lumorra::ColorValue, 8> values{};
        for (int k = 0; k < 8; ++k)
            values[k] =
                child<ColorSwatch>(window, QStringLiteral("sam%1").arg(k + 1))->colorValue();
        return values;
    }

    // Declared before the window, so the list outlives the message recorder that holds its
    // address.
    QList<Message> messages;
    FadeWindow window;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data only supplies rows to its
// namesake. Each row builds its own window, so only process-wide state such as the clipboard and
// the pointer position carries over from one to the next.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void generate_data();
    void generate();
    void generateRandom();
    void generatePutsPlainCopyFirst();
    void generateKeepsCharactersAsTyped();
    void generateLengthLimit_data();
    void generateLengthLimit();
    void generateAfterClearMenu();
    void sample_data();
    void sample();
    void randomSampleKeepsFullValues();
    void clipboard_data();
    void clipboard();
    void clear_data();
    void clear();
    void exitCloses();
    void exitCaption();
    void accessKeys_data();
    void accessKeys();
};

namespace {

// Markup from a hand-written list of codes, one per character of text.
QString tagged(const QString& text, const QStringList& codes) {
    QString markup;
    for (qsizetype k = 0; k < text.size(); ++k)
        markup += QStringLiteral("<FONT COLOR=#%1>%2</FONT>").arg(codes.at(k), text.at(k));
    return markup;
}

} // namespace

// The window starts with blue (0xFF0000) and yellow (0x00FFFF). Codes
// worked by hand: the Original Fade steps each channel by 255/n; the
// Middle Fade splits the text at round-half-even(p * n / 100) and runs
// there and back; the New Fade steps the packed value by a truncated
// (end - start) / n.
void TestCommands::generate_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("percent");
    // The Original and Middle Fade write red first, so the blue start 0xFF0000 reads 0000FF. The
    // New Fade writes the packed value's own digits, so the same start reads FF0000 in its row.
    QTest::addColumn<QString>("expected");

    // Without a method the output is the plain text, with no tags.
    QTest::newRow("no method") << ""
                               << "abc"
                               << "50"
                               << "abc";
    QTest::newRow("empty input") << "Original Fade"
                                 << ""
                                 << "50"
                                 << "";
    // Three characters give steps of 255 / 3 = 85 = 0x55: red and green go 00, 55, AA while blue
    // goes FF, AA, 55. The last character stays one step short of the yellow end.
    QTest::newRow("original") << "Original Fade"
                              << "abc"
                              << "50" << tagged("abc", {"0000FF", "5555AA", "AAAA55"});
    // The line break counts as a character: it takes a step of the fade and a tag of its own, so
    // the codes equal those of abc.
    QTest::newRow("original, line break") << "Original Fade"
                                          << "a\nb"
                                          << "50" << tagged("a\nb", {"0000FF", "5555AA", "AAAA55"});
    // 11 characters at 50: 5.5 rounds to 6 there (steps of 42.5), 5 back (steps of 51).
    QTest::newRow("middle at 50") << "Middle Fade"
                                  << "Hello there"
                                  << "50"
                                  << tagged("Hello there", {"0000FF", "2A2AD4", "5555AA", "808080",
                                                            "AAAA55", "D4D42A", "FFFF00", "CCCC33",
                                                            "999966", "666699", "3333CC"});
    // At 10: 1.1 rounds to 1 there, 10 back in steps of 25.5.
    QTest::newRow("middle at 10") << "Middle Fade"
                                  << "Hello there"
                                  << "10"
                                  << tagged("Hello there", {"0000FF", "FFFF00", "E6E61A", "CCCC33",
                                                            "B2B24C", "999966", "808080", "666699",
                                                            "4C4CB2", "3333CC", "1A1AE6"});
    // One character at 50 gives 0.5, which rounds to the even 0. No character is left for the way
    // there, and the text stays plain.
    QTest::newRow("middle declines") << "Middle Fade"
                                     << "a"
                                     << "50"
                                     << "a";
    // (0x00FFFF - 0xFF0000) / 5 = -3,329,229 per character.
    QTest::newRow("new") << "New Fade"
                         << "Hello"
                         << "50"
                         << tagged("Hello", {"FF0000", "CC3333", "996666", "669999", "33CCCC"});
}

void TestCommands::generate() {
    QFETCH(QString, method);
    QFETCH(QString, text);
    QFETCH(QString, percent);
    QFETCH(QString, expected);

    Fixture f;
    f.selectMethod(method);
    f.setInput(text);
    child<QLineEdit>(f.window, "txtPercent")->setText(percent);
    f.click("cmdGenerate");

    QCOMPARE(f.window.outputText(), expected);
    // Generating must leave the text in the input box alone.
    QCOMPARE(f.input(), text);
    QVERIFY(f.messages.isEmpty());
}

// Random Colors takes its colours from the window's one random source,
// which starts where a fresh source starts: the codes are the first draws
// of a fresh source, in the packed value's plain hexadecimal digits.
void TestCommands::generateRandom() {
    Fixture f;
    f.selectMethod("Random Colors");
    f.setInput("Hello");
    f.click("cmdGenerate");

    // Must be a new source, and the window must not have drawn before: one extra draw on either
    // side would shift every code after it.
    lumorra::RandomSource random;
    // One draw per character, in text order. The digits are not padded, so a value below 0x100000
    // gives a code of fewer than six digits and one above 0xFFFFFF gives more.
    QStringList codes;
    for (int k = 0; k < 5; ++k)
        codes << QString::number(lumorra::RandomColor(random), 16).toUpper();
    QCOMPARE(f.window.outputText(), tagged("Hello", codes));
    QVERIFY(f.messages.isEmpty());
}

void TestCommands::generatePutsPlainCopyFirst() {
    Fixture f;
    f.selectMethod("Original Fade");
    f.setInput("ab");
    auto* output = child<LargeTextEdit>(f.window, "txtBox");
    QStringList seen;
    // Connected after the input is set and before the click, so the list holds just the output
    // texts that Generate goes through, in order.
    connect(output, &LargeTextEdit::textChanged, output, [&] { seen << f.window.outputText(); });
    f.click("cmdGenerate");
    // Also makes sure that the list is not empty before last() is called on it.
    QVERIFY(seen.contains("ab"));
    // The step is 255 / 2 = 127.5 in each channel, so b gets 127.5 three times, written as 80.
    QCOMPARE(seen.last(),
             QStringLiteral("<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#808080>b</FONT>"));
    // The markup shows for the first time after the plain copy.
    QVERIFY(seen.indexOf(seen.last()) > seen.indexOf("ab"));
}

// No-break spaces, tabs and markup characters reach the engine unchanged.
void TestCommands::generateKeepsCharactersAsTyped() {
    Fixture f;
    f.selectMethod("Original Fade");
    // Five characters, among them < and &, which must appear in the markup as they are and not as
    // HTML entities.
    const QString text = QString::fromUtf16(u"a\u00A0<\t&");
    f.setInput(text);
    f.click("cmdGenerate");
    const QString output = f.window.outputText();
    // A tagged character takes 28: 20 for the opening tag with its six digits, 1 for itself and 7
    // for the closing tag.
    QCOMPARE(output.size(), 5 * 28);
    // Character k sits behind k whole tags and its own 20-character opening, so < at k = 2 is
    // found at 2 * 28 + 20 = 76.
    for (qsizetype k = 0; k < text.size(); ++k)
        QCOMPARE(output.at(k * 28 + 20), text.at(k));
}

void TestCommands::generateLengthLimit_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // The longest accepted text and the shortest refused one stand side by side, so a limit that
    // is off by one fails one of the two rows.
    QTest::newRow("at the limit") << 32767 << false;
    QTest::newRow("one beyond") << 32768 << true;
    QTest::newRow("far beyond") << 100000 << true;
}

void TestCommands::generateLengthLimit() {
    QFETCH(int, length);
    QFETCH(bool, refused);

    Fixture f;
    f.selectMethod("Original Fade");
    f.setInput(QString(length, u'x'));
    f.click("cmdGenerate");

    if (refused) {
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.messages[0].first, QStringLiteral("Text Too Long"));
        // The message groups digits the US English way, whatever the system's locale is: a length
        // of 32768 has to appear as 32,768.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QVERIFY2(f.messages[0].second.contains(english.toString(length)),
                 qPrintable(f.messages[0].second));
        QVERIFY(f.messages[0].second.contains("32,767"));
        // A refused text does not even reach the output as a plain copy, and the input is not cut
        // to the limit.
        QCOMPARE(f.window.outputText(), kInitialOutput);
        QCOMPARE(f.input().size(), length);
    } else {
        QVERIFY(f.messages.isEmpty());
        // At the limit this is 32767 * 28 = 917,476 characters, so no character went without its
        // tag.
        QCOMPARE(f.window.outputText().size(), qsizetype(length) * 28);
    }
}

void TestCommands::generateAfterClearMenu() {
    Fixture f;
    f.choose("clear");
    QCOMPARE(f.window.outputText(), QString());
    // The menu entry emptied the output only. With no method chosen, Generate then copies the
    // input, which still holds its initial text.
    f.click("cmdGenerate");
    QCOMPARE(f.window.outputText(), QStringLiteral("Enter Text Here"));
}

void TestCommands::sample_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QList<int>>("expected");

    // Eight samples give steps of 255 / 8 = 31.875. The first is already one step on, 223.125 = DF
    // and 31.875 = 20, and the eighth is the end colour itself; generated text begins on the start
    // colour instead.
    QTest::newRow("original") << "Original Fade" << true
                              << QList<int>{0xDF2020, 0xBF4040, 0x9F6060, 0x808080,
                                            0x609F9F, 0x40BFBF, 0x20DFDF, 0x00FFFF};
    // Four samples lead there in steps of 63.75, so the first is BF4040 and the fourth the end
    // colour. The other four begin on the end colour again and stop one step short of the start.
    QTest::newRow("middle") << "Middle Fade" << true
                            << QList<int>{0xBF4040, 0x808080, 0x40BFBF, 0x00FFFF,
                                          0x00FFFF, 0x40BFBF, 0x808080, 0xBF4040};
    QTest::newRow("no method") << "" << false << QList<int>{};
}

void TestCommands::sample() {
    QFETCH(QString, method);
    QFETCH(bool, changes);
    QFETCH(QList<int>, expected);

    Fixture f;
    // Taken before the click, so that the row without a method can show that the swatches kept
    // their colours.
    const auto before = f.samples();
    f.selectMethod(method);
    f.click("cmdSample");
    const auto after = f.samples();
    if (!changes) {
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(QList<int>(after.begin(), after.end()), expected);
}

// Random Colors may exceed 0xFFFFFF; the swatch keeps the value as given.
// Every sample draws from the window's one random source, which starts
// where a fresh source starts.
void TestCommands::randomSampleKeepsFullValues() {
    Fixture f;
    f.selectMethod("Random Colors");
    // Created once, outside the loop: it has to advance in step with the window's source, which
    // also goes on from round to round.
    lumorra::RandomSource random;
    for (int round = 0; round < 100; ++round) {
        f.click("cmdSample");
        // Passes 0 for both colours although the window has blue and yellow, so equality also
        // shows that Random Colors ignores them. The dereference needs a method that yields
        // samples.
        const auto expected = *lumorra::SampleFade(lumorra::kRandomColors, 0, 0, random);
        QVERIFY(f.samples() == expected);
        for (int k = 0; k < 8; ++k) {
            // Values up to 0xFFFFFF say nothing about the extra bits, so the search goes on to the
            // next sample, and after eight to the next round.
            if (expected[k] <= 0xFFFFFF)
                continue;
            auto* swatch = child<ColorSwatch>(f.window, QStringLiteral("sam%1").arg(k + 1));
            const QImage pixels = swatch->grab().toImage();
            // What is painted uses the low 24 bits only: a value of 0x1234567 shows as 0x234567,
            // while colorValue() still returns it whole.
            QCOMPARE(pixels.pixelColor(pixels.rect().center()),
                     ColorSwatch::toColor(expected[k] & 0xFFFFFF));
            return;
        }
    }
    // Without a value above 0xFFFFFF the painting was never checked, so the test may not pass.
    QFAIL("no random sample above 0xFFFFFF in 100 rounds");
}

void TestCommands::clipboard_data() {
    QTest::addColumn<QString>("command"); // button or menu entry
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("clipboardAfter");

    // The copied text includes the trailing carriage return and line feed, so the clipboard has to
    // keep both.
    QTest::newRow("Copy button") << "cmdCopy"
                                 << "old"
                                 << "Enter Text Here" << kInitialOutput << kInitialOutput;
    QTest::newRow("Copy menu") << "copy"
                               << "old"
                               << "Enter Text Here" << kInitialOutput << kInitialOutput;
    // The button pastes into the input box, while the menu entry of the same name pastes into the
    // output box. Both replace the whole text.
    QTest::newRow("Paste button") << "cmdPaste"
                                  << "pasted\ntext"
                                  << "pasted\ntext" << kInitialOutput << "pasted\ntext";
    QTest::newRow("Paste menu") << "paste"
                                << "pasted"
                                << "Enter Text Here"
                                << "pasted"
                                << "pasted";
    // An empty clipboard still replaces: the box ends up empty instead of keeping its text.
    QTest::newRow("Paste button, empty clipboard") << "cmdPaste"
                                                   << ""
                                                   << "" << kInitialOutput << "";
    QTest::newRow("Paste menu, empty clipboard") << "paste"
                                                 << ""
                                                 << "Enter Text Here"
                                                 << ""
                                                 << "";
}

void TestCommands::clipboard() {
    QFETCH(QString, command);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, clipboardAfter);

    Fixture f;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty column stands for a clipboard without content, not for one that holds an empty
    // string.
    if (clipboardBefore.isEmpty())
        clipboard->clear();
    else
        clipboard->setText(clipboardBefore);

    // The cmd prefix tells buttons from menu actions, so a name in the table needs it exactly when
    // it belongs to a button.
    if (command.startsWith("cmd"))
        f.click(qPrintable(command));
    else
        f.choose(qPrintable(command));

    QCOMPARE(f.input(), input);
    QCOMPARE(f.window.outputText(), output);
    // After a copy the old content must be gone; after a paste the clipboard must be as it was.
    QCOMPARE(clipboard->text(), clipboardAfter);
}

void TestCommands::clear_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::newRow("Clear Text button empties both") << "cmdClear"
                                                    << "";
    QTest::newRow("Clear Text menu keeps the input") << "clear"
                                                     << "Enter Text Here";
}

void TestCommands::clear() {
    QFETCH(QString, command);
    QFETCH(QString, input);
    Fixture f;
    if (command.startsWith("cmd"))
        f.click(qPrintable(command));
    else
        f.choose(qPrintable(command));
    QCOMPARE(f.input(), input);
    QCOMPARE(f.window.outputText(), QString());
}

void TestCommands::exitCloses() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.click("cmdExit");
    QVERIFY(!f.window.isVisible());
    // Closing the last window is what ends the program.
    QVERIFY(f.window.testAttribute(Qt::WA_QuitOnClose));
    // The window closes without asking anything in a message box.
    QVERIFY(f.messages.isEmpty());
}

void TestCommands::exitCaption() {
    Fixture f;
    f.window.show();
    // Key events go to the active window, so being visible would not be enough for the access keys
    // below.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto* exit = child<QPushButton>(f.window, "cmdExit");
    auto* clear = child<QPushButton>(f.window, "cmdClear");
    const QString stay = QStringLiteral("&No, Don't Leave!");

    QTest::mouseMove(exit);
    QCOMPARE(exit->text(), stay);
    // Off the button in any other direction: the caption stands.
    QTest::mouseMove(f.window.centralWidget(), QPoint(300, 390));
    QCOMPARE(exit->text(), stay);
    QTest::mouseMove(child<QWidget>(f.window, "LabDesc"));
    QCOMPARE(exit->text(), stay);
    // Of the places visited here, Clear Text is the one that brings the first caption back.
    QTest::mouseMove(clear);
    QCOMPARE(exit->text(), QStringLiteral("E&xit"));
    // Brings back the second caption, which the access key checks below depend on.
    QTest::mouseMove(exit);
    QCOMPARE(exit->text(), stay);

    // The access key goes with the caption: N now clicks Exit, X does not.
    QSignalSpy clicked(exit, &QPushButton::clicked);
    QTest::keyClick(&f.window, Qt::Key_X, Qt::AltModifier);
    // A click by access key lands only after a short animation, so a count taken at once would be
    // 0 even if Alt+X still worked.
    QTest::qWait(300);
    QCOMPARE(clicked.count(), 0);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(!f.window.isVisible());
}

void TestCommands::accessKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+S Start Color") << "cmdStartCol" << int(Qt::Key_S);
    QTest::newRow("Alt+E End Color") << "cmdEndCol" << int(Qt::Key_E);
    QTest::newRow("Alt+A Sample Fade") << "cmdSample" << int(Qt::Key_A);
    QTest::newRow("Alt+G Generate") << "cmdGenerate" << int(Qt::Key_G);
    QTest::newRow("Alt+C Copy") << "cmdCopy" << int(Qt::Key_C);
    QTest::newRow("Alt+P Paste") << "cmdPaste" << int(Qt::Key_P);
    QTest::newRow("Alt+T Clear Text") << "cmdClear" << int(Qt::Key_T);
    QTest::newRow("Alt+X Exit") << "cmdExit" << int(Qt::Key_X);
}

void TestCommands::accessKeys() {
    QFETCH(QString, button);
    QFETCH(int, key);
    Fixture f;
    std::deque<std::optional<lumorra::ColorValue>> answers;
    int asked = 0;
    f.window.setColorChooser(std::make_unique<PlannedColors>(&answers, &asked));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));

    // Over Clear Text the Exit button has its own caption, whatever an
    // earlier test left the pointer on.
    QTest::mouseMove(child<QPushButton>(f.window, "cmdClear"));
    // Watches only the button of this row, so a key that reaches another button leaves the count
    // at 0 and the wait below fails.
    QSignalSpy clicked(child<QPushButton>(f.window, button), &QPushButton::clicked);
    QTest::keyClick(&f.window, Qt::Key(key), Qt::AltModifier);
    // An access key animates the click, which lands a moment later.
    QTRY_COMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
