// SPDX-License-Identifier: MIT
// Edit > Convert Output To <format> and Use Output Text As Input: coloured
// text pasted into the output box, read back in whatever format it is in.
#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "fadewindow.h"
#include "formats/convert.h"
#include "largetextedit.h"
#include "windowtest.h"

namespace {

struct Fixture {
    Fixture() { window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages)); }

    // As a user does it: onto the clipboard, then Edit > Paste From Clipboard.
    void pasteIntoOutput(const QString& text) {
        QApplication::clipboard()->setText(text);
        choose("paste");
    }
    void choose(const char* name) { child<QAction>(window, name)->trigger(); }
    LargeTextEdit* box(const char* name) { return child<LargeTextEdit>(window, name); }

    QList<Message> messages;
    FadeWindow window;
};

// Output past what the window reads in place, which it reads on another thread.
QString longFontOutput() {
    QString text;
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("<FONT COLOR=#%1>%2</FONT>")
                    .arg(QString::number(0x10000 * (i % 256) + i % 97, 16).rightJustified(6, u'0'))
                    .arg(QChar(u'a' + i % 26));
    return text;
}

QString view(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What the engine makes of the text, as the window does in place.
QString convertedAtOnce(const QString& text, const QString& entry) {
    const std::u16string_view in(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size()));
    const lumorra::ColoredText read = lumorra::ReadColored(in, std::nullopt);
    if (entry == QLatin1String("useAsInput"))
        return view(lumorra::PlainText(read.runs));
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
    QVERIFY(output.size() > (1 << 18));
    f.box("txtEnter")->setPlainText(QStringLiteral("old input"));
    f.choose("bbcode");
    f.pasteIntoOutput(output);
    const QString before = f.box(qPrintable(changed))->toPlainText();
    // The entry returns before the read ends: it holds no event loop.
    f.choose(qPrintable(entry));
    QCOMPARE(f.box(qPrintable(changed))->toPlainText(), before);
    for (const char* name : {"convert", "useAsInput"})
        QVERIFY(!child<QAction>(f.window, name)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QAction>(f.window, "convert")->isEnabled(), kLongRead);
    QVERIFY(child<QAction>(f.window, "useAsInput")->isEnabled());
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.box(qPrintable(changed))->toPlainText(), convertedAtOnce(output, entry));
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
    box->replaceRange(box->toPlainText().size(), box->toPlainText().size(), QStringLiteral("!"));
    const QString edited = box->toPlainText();
    QTRY_VERIFY_WITH_TIMEOUT(child<QAction>(f.window, "convert")->isEnabled(), kLongRead);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.window.outputText(), edited);
}

void TestConvert::longPlainTextIsRefused() {
    Fixture f;
    const QString words = QStringLiteral("just words ").repeated(30000);
    f.pasteIntoOutput(words);
    f.choose("convert");
    QVERIFY(f.messages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, kLongRead);
    QCOMPARE(f.messages[0].first, QStringLiteral("No Coloured Text"));
    QCOMPARE(f.window.outputText(), words);
    QVERIFY(child<QAction>(f.window, "convert")->isEnabled());
}

// The window goes without waiting for its read, and takes its busy cursor along.
void TestConvert::closingDuringLongReadLetsItGo() {
    {
        Fixture f;
        f.pasteIntoOutput(longFontOutput());
        f.choose("convert");
        QVERIFY(QApplication::overrideCursor() != nullptr);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
