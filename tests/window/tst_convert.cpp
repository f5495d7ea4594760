// SPDX-License-Identifier: MIT
// Edit > Convert Output To <format> and Use Output Text As Input: coloured
// text pasted into the output box, read back in whatever format it is in.
#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "fadewindow.h"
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

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
