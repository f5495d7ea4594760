// SPDX-License-Identifier: MIT
// Edit > Convert Output To <format> and Use Output Text As Input: coloured
// text pasted into the output box, read back in whatever format it is in.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "fadewindow.h"
#include "formats/convert.h"
#include "largetextedit.h"
#include "readingsbar.h"
#include "utf16.h"
#include "windowtest.h"

namespace {

// Ampersand codes leave "\u00A7aHi\u00A7r" bare and colour "Hey!" aqua
// (&b); section codes colour "Hi" green (\u00A7a), reset and leave
// "&bHey!" bare: six characters unexplained and one colour each, a tie
// that ampersand, listed first, wins.
const QString kTied = QStringLiteral("\u00A7aHi\u00A7r &bHey!");
const QStringList kTiedCaptions = {QStringLiteral("Ampersand Hex Codes"),
                                   QStringLiteral("Legacy Hex Codes (\u00A7)")};
const QString kAsAmpersand = QStringLiteral("<#ffffff>\u00A7aHi\u00A7r <#55ffff>Hey!");
const QString kAsSection = QStringLiteral("<#55ff55>Hi <#ffffff>&bHey!");

struct Fixture {
    Fixture() { window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages)); }

    // As a user does it: onto the clipboard, then Edit > Paste From Clipboard.
    void pasteIntoOutput(const QString& text) {
        QApplication::clipboard()->setText(text);
        choose("paste");
    }
    void choose(const char* name) { child<QAction>(window, name)->trigger(); }
    LargeTextEdit* box(const char* name) { return child<LargeTextEdit>(window, name); }
    // The window shown and active, the tie in the output box, which has
    // the focus, read back by entry into MiniMessage.
    void readTie(const char* entry) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pasteIntoOutput(kTied);
        choose("minimessage");
        box("txtBox")->setFocus();
        choose(entry);
        QVERIFY(messages.isEmpty());
    }

    QList<Message> messages;
    FadeWindow window;
};

// Output past what the window reads in place, which it reads on another thread.
QString longFontOutput() {
    // 12000 characters at 28 each make 336,000.
    QString text;
    // The value changes with each step and is padded to six digits, so the tags keep one length: i
    // = 1 gives 0x10001, written as 010001. With neighbours in different colours the reader can't
    // join them into long runs.
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("<FONT COLOR=#%1>%2</FONT>")
                    .arg(QString::number(0x10000 * (i % 256) + i % 97, 16).rightJustified(6, u'0'))
                    .arg(QChar(u'a' + i % 26));
    return text;
}

// Makes a copy, so the result may outlive the engine's string, which in the calls below is a
// temporary.
QString view(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What the engine makes of the text, as the window does in place.
QString convertedAtOnce(const QString& text, const QString& entry) {
    // Views the QString's own UTF-16 buffer without copying, so text has to stay alive and
    // unchanged while the view is in use.
    const std::u16string_view in(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size()));
    const lumorra::ColoredText read = lumorra::ReadColored(in, std::nullopt);
    if (entry == QLatin1String("useAsInput"))
        return view(lumorra::PlainText(read.runs));
    // Writes BBCode whatever the window is set to, so a test that compares with this has to choose
    // bbcode first.
    return view(lumorra::WriteColored(read.runs, lumorra::Format::kBbcode, {}, false).markup);
}

constexpr int kLongRead = 60000; // ms, for a build with sanitizers

} // namespace

class TestConvert : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void convertEntryNamesTheFormat();
    void useOutputAsInput();
    void noColourIsRefused_data();
    void noColourIsRefused();
    void longOutputIsReadAside_data();
    void longOutputIsReadAside();
    void editDuringLongReadDropsIt();
    void longPlainTextIsRefused();
    void closingDuringLongReadLetsItGo();
    void noTieShowsNothing();
    void tiedReadingsOffered_data();
    void tiedReadingsOffered();
    void tiedReadingsEnd_data();
    void tiedReadingsEnd();
    void tiedReadingsByKeyboard();
};

void TestConvert::convert_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("converted");
    QTest::newRow("bbcode into a chat line") << "[color=#FF0000]a[/color][color=#00FF00]b[/color]"
                                             << "minimessage"
                                             << "<#ff0000>a<#00ff00>b";
    QTest::newRow("a terminal line onto a page")
        << "\x1b[38;2;0;0;255mhi\x1b[0m"
        << "font"
        << "<FONT COLOR=#0000FF>h</FONT><FONT COLOR=#0000FF>i</FONT>";
    // Text outside any tag takes the colour a forum post gives it.
    QTest::newRow("uncoloured text") << "<#ff0000>a<reset>b"
                                     << "bbcode"
                                     << "[color=#FF0000]a[/color][color=#333333]b[/color]";
    // Read as the section codes that colour all of it, not as the "&A" that
    // the ampersand codes would also take for a colour.
    QTest::newRow("section codes with & in the text")
        << QString::fromUtf8("\u00A7x\u00A7f\u00A7f\u00A7d\u00A77\u00A70\u00A70Q&A")
        << "minimessage"
        << "<#ffd700>Q&A";
    QTest::newRow("a gradient") << "<gradient:#ff0000:#0000ff>Hi</gradient>"
                                << "minimessage"
                                << "<#ff0000>H<#0000ff>i";
}

void TestConvert::convert() {
    QFETCH(QString, pasted);
    QFETCH(QString, format);
    QFETCH(QString, converted);

    Fixture f;
    f.pasteIntoOutput(pasted);
    // Choosing a format only sets the target; the convert entry then does the work.
    f.choose(qPrintable(format));
    f.choose("convert");
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.window.outputText(), converted);
    // One edit, which Undo takes back.
    f.box("txtBox")->undo();
    QCOMPARE(f.window.outputText(), pasted);
}

void TestConvert::convertEntryNamesTheFormat() {
    Fixture f;
    auto* entry = child<QAction>(f.window, "convert");
    QCOMPARE(entry->text(), QStringLiteral("Con&vert Output To FONT Tags"));
    f.choose("minimessage");
    QCOMPARE(entry->text(), QStringLiteral("Con&vert Output To MiniMessage"));
    // A '&' in the format's name is shown, not taken for an access key.
    f.choose("legacy");
    QCOMPARE(entry->text(), QStringLiteral("Con&vert Output To Legacy Hex Codes (&&)"));
}

void TestConvert::useOutputAsInput() {
    Fixture f;
    f.box("txtEnter")->setPlainText(QStringLiteral("old input"));
    f.pasteIntoOutput(QStringLiteral("[color=#FF0000]H[/color][color=#00FF00]i![/color]"));
    f.choose("useAsInput");
    QVERIFY(f.messages.isEmpty());
    // The texts of both colours are joined in order, with the tags gone.
    QCOMPARE(f.box("txtEnter")->toPlainText(), QStringLiteral("Hi!"));
    // The output stays for another look; the input's edit can be undone.
    QCOMPARE(f.window.outputText(),
             QStringLiteral("[color=#FF0000]H[/color][color=#00FF00]i![/color]"));
    f.box("txtEnter")->undo();
    QCOMPARE(f.box("txtEnter")->toPlainText(), QStringLiteral("old input"));
}

void TestConvert::noColourIsRefused_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("output");
    QTest::newRow("convert plain text") << "convert"
                                        << "just words";
    // An empty box counts as text without colour and gets the same message.
    QTest::newRow("convert an empty box") << "convert"
                                          << "";
    QTest::newRow("plain text as input") << "useAsInput"
                                         << "just words";
}

void TestConvert::noColourIsRefused() {
    QFETCH(QString, entry);
    QFETCH(QString, output);

    Fixture f;
    f.box("txtEnter")->setPlainText(QStringLiteral("input"));
    f.pasteIntoOutput(output);
    f.choose(qPrintable(entry));
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.messages[0].first, QStringLiteral("No Coloured Text"));
    QVERIFY2(f.messages[0].second.contains("Paste From Clipboard"),
             qPrintable(f.messages[0].second));
    // A refusal changes neither box.
    QCOMPARE(f.window.outputText(), output);
    QCOMPARE(f.box("txtEnter")->toPlainText(), QStringLiteral("input"));
}

void TestConvert::longOutputIsReadAside_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("changed");
    QTest::newRow("convert") << "convert"
                             << "txtBox";
    QTest::newRow("use as input") << "useAsInput"
                                  << "txtEnter";
}

void TestConvert::longOutputIsReadAside() {
    QFETCH(QString, entry);
    QFETCH(QString, changed);

    Fixture f;
    const QString output = longFontOutput();
    // Keeps the test on the long path: 336,000 characters against 262,144. A shorter text might be
    // read in place, and the checks on the waiting state would lose their point.
    QVERIFY(output.size() > (1 << 18));
    f.box("txtEnter")->setPlainText(QStringLiteral("old input"));
    // Matches the format that convertedAtOnce() writes.
    f.choose("bbcode");
    f.pasteIntoOutput(output);
    const QString before = f.box(qPrintable(changed))->toPlainText();
    // The entry returns before the read ends: it holds no event loop.
    f.choose(qPrintable(entry));
    // The result can only arrive once events are processed, which has not happened since the entry
    // returned.
    QCOMPARE(f.box(qPrintable(changed))->toPlainText(), before);
    // Both entries are off during a read, so a second one can't be started over the first.
    for (const char* name : {"convert", "useAsInput"})
        QVERIFY(!child<QAction>(f.window, name)->isEnabled());
    // Waiting runs the event loop, which lets the result in. The entry coming back on is the sign
    // that the read has ended.
    QTRY_VERIFY_WITH_TIMEOUT(child<QAction>(f.window, "convert")->isEnabled(), kLongRead);
    QVERIFY(child<QAction>(f.window, "useAsInput")->isEnabled());
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.box(qPrintable(changed))->toPlainText(), convertedAtOnce(output, entry));
    // Null means that no override is left, so the busy cursor set for the read was taken back.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Still one edit, which Undo takes back.
    f.box(qPrintable(changed))->undo();
    QCOMPARE(f.box(qPrintable(changed))->toPlainText(), before);
}

void TestConvert::editDuringLongReadDropsIt() {
    Fixture f;
    f.pasteIntoOutput(longFontOutput());
    f.choose("convert");
    auto* box = f.box("txtBox");
    // An empty range at the very end, so this appends. The read works on the text without the
    // exclamation mark, and its result would drop the mark if it were still applied.
    box->replaceRange(box->toPlainText().size(), box->toPlainText().size(), QStringLiteral("!"));
    const QString edited = box->toPlainText();
    // The entries come back on even though the result is thrown away, and no message reports it.
    QTRY_VERIFY_WITH_TIMEOUT(child<QAction>(f.window, "convert")->isEnabled(), kLongRead);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.window.outputText(), edited);
}

void TestConvert::longPlainTextIsRefused() {
    Fixture f;
    // 11 characters repeated 30000 times make 330,000, again long enough for the other thread.
    const QString words = QStringLiteral("just words ").repeated(30000);
    f.pasteIntoOutput(words);
    f.choose("convert");
    // Whether there is colour is known only after the read, so the message can't be there yet.
    QVERIFY(f.messages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, kLongRead);
    QCOMPARE(f.messages[0].first, QStringLiteral("No Coloured Text"));
    QCOMPARE(f.window.outputText(), words);
    QVERIFY(child<QAction>(f.window, "convert")->isEnabled());
}

// The window goes without waiting for its read, and takes its busy cursor along.
void TestConvert::closingDuringLongReadLetsItGo() {
    {
        // The inner block destroys the window while its read is still under way.
        Fixture f;
        f.pasteIntoOutput(longFontOutput());
        f.choose("convert");
        // Shows that the busy cursor was really set; otherwise the check after the block would
        // prove nothing.
        QVERIFY(QApplication::overrideCursor() != nullptr);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

namespace {

ReadingsBar* readingsBar(const FadeWindow& window) {
    return window.findChild<ReadingsBar*>(QStringLiteral("readingsBar"));
}

QStringList entries(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Without a tie the window is as it always was: no bar is even made.
void TestConvert::noTieShowsNothing() {
    Fixture f;
    f.pasteIntoOutput(QStringLiteral("[color=#FF0000]a[/color]"));
    f.choose("minimessage");
    f.choose("convert");
    f.choose("useAsInput");
    QCOMPARE(f.window.outputText(), QStringLiteral("<#ff0000>a"));
    QCOMPARE(readingsBar(f.window), nullptr);
}

void TestConvert::tiedReadingsOffered_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("other");
    QTest::newRow("convert") << "convert"
                             << "txtBox" << kAsAmpersand << kAsSection;
    QTest::newRow("use as input") << "useAsInput"
                                  << "txtEnter" << QStringLiteral("\u00A7aHi\u00A7r Hey!")
                                  << QStringLiteral("Hi &bHey!");
}

// A tie leaves the reading taken in the box and a bar over the foot of the
// output box that lists both readers; picking the other replaces the box
// as one edit, and the bar stays for another look.
void TestConvert::tiedReadingsOffered() {
    QFETCH(QString, entry);
    QFETCH(QString, changed);
    QFETCH(QString, taken);
    QFETCH(QString, other);

    Fixture f;
    f.readTie(qPrintable(entry));
    LargeTextEdit* box = f.box(qPrintable(changed));
    QCOMPARE(box->toPlainText(), taken);

    ReadingsBar* bar = readingsBar(f.window);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    auto* readings = child<QComboBox>(*bar, "readings");
    QCOMPARE(entries(readings), kTiedCaptions);
    QCOMPARE(readings->currentIndex(), 0);
    // Over the output box's text, clear of its scroll bar.
    LargeTextEdit* output = f.box("txtBox");
    const QRect text(output->viewport()->mapTo(&f.window, QPoint()), output->viewport()->size());
    const QRect shown(bar->mapTo(&f.window, QPoint()), bar->size());
    QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(shown.x())
                                                  .arg(shown.y())
                                                  .arg(shown.width())
                                                  .arg(shown.height())));
    QCOMPARE(shown.bottom(), text.bottom());

    readings->setCurrentIndex(1);
    emit readings->activated(1);
    QCOMPARE(box->toPlainText(), other);
    QVERIFY(bar->isVisible());
    readings->setCurrentIndex(0);
    emit readings->activated(0);
    QCOMPARE(box->toPlainText(), taken);
    QVERIFY(bar->isVisible());
    if (entry == QLatin1String("useAsInput"))
        QCOMPARE(f.window.outputText(), kTied);

    // Each pick was one edit.
    readings->setCurrentIndex(1);
    emit readings->activated(1);
    box->undo();
    QCOMPARE(box->toPlainText(), taken);
}

// The bar goes with its close button, Escape, any edit of either box, a
// Generate, and a read back without a tie; the text stays as it is.
void TestConvert::tiedReadingsEnd_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"close", "escape", "edit output", "edit input", "generate", "no tie"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestConvert::tiedReadingsEnd() {
    QFETCH(QString, how);

    Fixture f;
    f.readTie("convert");
    ReadingsBar* bar = readingsBar(f.window);
    QVERIFY(bar && bar->isVisible());
    auto* readings = child<QComboBox>(*bar, "readings");
    readings->setCurrentIndex(1);
    emit readings->activated(1);
    QString expected = kAsSection;

    if (how == QLatin1String("close")) {
        child<QToolButton>(*bar, "closeReadings")->click();
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(readings, Qt::Key_Escape);
    } else if (how == QLatin1String("edit output")) {
        f.box("txtBox")->insertPlainText(QStringLiteral("!"));
        expected = f.window.outputText();
    } else if (how == QLatin1String("edit input")) {
        f.box("txtEnter")->insertPlainText(QStringLiteral("!"));
    } else if (how == QLatin1String("generate")) {
        child<QPushButton>(f.window, "cmdGenerate")->click();
        expected = f.window.outputText();
    } else {
        f.pasteIntoOutput(QStringLiteral("[color=#FF0000]a[/color]"));
        f.choose("convert");
        expected = QStringLiteral("<#ff0000>a");
    }
    QVERIFY(!bar->isVisible());
    QCOMPARE(f.window.outputText(), expected);
    // Shown again by the next tie, at the reading taken.
    f.pasteIntoOutput(kTied);
    f.choose("convert");
    QVERIFY(bar->isVisible());
    QCOMPARE(readings->currentIndex(), 0);
    QCOMPARE(f.window.outputText(), kAsAmpersand);
}

// The bar takes no focus when it comes; Alt+R or Tab from the output box
// reaches its list, the arrow keys pick, Tab goes on to its close button
// and then to Clear Text. Every part has a name that a screen reader says.
void TestConvert::tiedReadingsByKeyboard() {
    Fixture f;
    f.readTie("convert");
    LargeTextEdit* output = f.box("txtBox");
    ReadingsBar* bar = readingsBar(f.window);
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), output);
    auto* readings = child<QComboBox>(*bar, "readings");
    auto* close = child<QToolButton>(*bar, "closeReadings");
    QVERIFY(output->tabChangesFocus());
    QTest::keyClick(output, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), readings);
    QTest::keyClick(readings, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(f.window, "cmdClear"));

    QTest::keyClick(&f.window, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), readings);
    QTest::keyClick(readings, Qt::Key_Down);
    QCOMPARE(f.window.outputText(), kAsSection);
    QTest::keyClick(readings, Qt::Key_Up);
    QCOMPARE(f.window.outputText(), kAsAmpersand);
    QTest::keyClick(readings, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // The focus goes back to the box, not on to the next control.
    QCOMPARE(QApplication::focusWidget(), output);

    for (QWidget* part : std::initializer_list<QWidget*>{bar, readings, close}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(part);
        QVERIFY(spoken);
        QVERIFY2(!spoken->text(QAccessible::Name).isEmpty(), qPrintable(part->objectName()));
    }
    // Its access key is the window's alone.
    QStringList keys = windowAccessKeys(f.window);
    QVERIFY(keys.contains(QStringLiteral("r")));
    QCOMPARE(keys.removeDuplicates(), 0);
}

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
