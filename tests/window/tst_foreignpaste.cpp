// SPDX-License-Identifier: MIT
// Pastes from another X client, on a real X server: the text arrives
// exactly, the window keeps running while it comes, and an owner that never
// answers ends in a message with the box unchanged. Run by on-xvfb.sh.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "clipboardreader.h"
#include "fadewindow.h"
#include "largetextedit.h"
#include "otherclient.h"
#include "windowtest.h"

namespace {

// A client that takes the CLIPBOARD and then never answers a request.
class SilentOwner {
public:
    SilentOwner() {
        connection_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_intern_atom_reply_t* clipboard = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, 9, "CLIPBOARD"), nullptr);
        xcb_set_selection_owner(connection_, window, clipboard->atom, XCB_CURRENT_TIME);
        std::free(clipboard);
        xcb_flush(connection_);
    }
    ~SilentOwner() { xcb_disconnect(connection_); }

private:
    xcb_connection_t* connection_;
};

// Megabytes of lines with accents, CJK, emoji (surrogate pairs) and CR LF.
QString mixedText() {
    const QString line =
        QStringLiteral("Grüße aus Köln, naïve café 日本語のテキスト 😀🎨 fade\r\nplain line\n");
    return line.repeated((3 << 20) / line.size());
}

} // namespace

class TestForeignPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void arrivesExactlyWhileTheWindowRuns_data();
    void arrivesExactlyWhileTheWindowRuns();
    void silentOwnerEndsInAMessage();
    void ownerBusyWithAnotherClientAnswersLater();
    void copyWhileTheOwnerIsBusyEndsInAMessage();
    void pastePastTheLimitIsRefused();
};

void TestForeignPaste::initTestCase() {
    if (!canOfferFromOtherClient())
        QSKIP("needs an X server (on-xvfb.sh) and xclip");
}

void TestForeignPaste::arrivesExactlyWhileTheWindowRuns_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::newRow("Paste button") << "txtEnter"
                                  << "cmdPaste";
    QTest::newRow("Ctrl+V in the input box") << "txtEnter"
                                             << "key";
    QTest::newRow("Ctrl+V in the output box") << "txtBox"
                                              << "key";
    QTest::newRow("Paste From Clipboard") << "txtBox"
                                          << "paste";
}

// The paste returns at once, with a busy cursor; a timer fires before the
// text arrives, and the box then holds exactly what the other client offered.
void TestForeignPaste::arrivesExactlyWhileTheWindowRuns() {
    QFETCH(QString, box);
    QFETCH(QString, way);
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    auto* target = child<LargeTextEdit>(window, box);
    target->setPlainText(QStringLiteral("before"));
    target->selectAll();
    const QString text = mixedText();
    QVERIFY(offerFromOtherClient(text));

    int beats = 0;
    int beatsBeforeArrival = -1;
    QTimer beat;
    connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
    connect(target, &LargeTextEdit::textChanged, [&] {
        if (beatsBeforeArrival < 0)
            beatsBeforeArrival = beats;
    });
    beat.start(0);
    if (way == QLatin1String("key"))
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    else if (way == QLatin1String("cmdPaste"))
        child<QPushButton>(window, "cmdPaste")->click();
    else
        window.findChild<QAction*>(way)->trigger();
    QCOMPARE(target->toPlainText(), QStringLiteral("before"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    QTRY_COMPARE_WITH_TIMEOUT(target->toPlainText().size(), text.size(), 60000);
    QVERIFY(target->toPlainText() == text);
    QVERIFY(beatsBeforeArrival > 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(messages.isEmpty());
}

void TestForeignPaste::silentOwnerEndsInAMessage() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    auto* input = child<LargeTextEdit>(window, "txtEnter");
    input->setPlainText(QStringLiteral("kept"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" "));
    SilentOwner owner;
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());

    int beats = 0;
    QTimer beat;
    connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
    beat.start(0);
    child<QPushButton>(window, "cmdPaste")->click();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, ClipboardReader::kSilenceMs * 4);
    QCOMPARE(messages[0].first, QStringLiteral("Paste Failed"));
    QCOMPARE(input->toPlainText(), QStringLiteral("kept"));
    QVERIFY(beats > 0);
    QVERIFY(!QApplication::overrideCursor());
}

// xclip answers no request while it sends its text to another client: the
// request is made again, and the text arrives once xclip is free.
void TestForeignPaste::ownerBusyWithAnotherClientAnswersLater() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    auto* input = child<LargeTextEdit>(window, "txtEnter");
    input->setPlainText(QStringLiteral("before"));
    const QString text = mixedText();
    QVERIFY(offerFromOtherClient(text));
    SlowReader other(400);
    child<QPushButton>(window, "cmdPaste")->click();
    QTRY_COMPARE_WITH_TIMEOUT(input->toPlainText().size(), text.size(),
                              ClipboardReader::kSilenceMs * 4);
    QVERIFY(input->toPlainText() == text);
    QVERIFY(messages.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(other.finish(), text.toUtf8().size());
}

// A Copy while xclip is busy takes the clipboard: the text the paste was for
// is gone, and the paste must not bring the window's own text instead.
void TestForeignPaste::copyWhileTheOwnerIsBusyEndsInAMessage() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    auto* input = child<LargeTextEdit>(window, "txtEnter");
    auto* output = child<LargeTextEdit>(window, "txtBox");
    input->setPlainText(QStringLiteral("before"));
    output->setPlainText(QStringLiteral("the window's own text"));
    QVERIFY(offerFromOtherClient(mixedText()));
    SlowReader other(400);
    child<QPushButton>(window, "cmdPaste")->click();
    child<QPushButton>(window, "cmdCopy")->click();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, ClipboardReader::kSilenceMs * 4);
    QCOMPARE(messages[0].first, QStringLiteral("Paste Failed"));
    QCOMPARE(input->toPlainText(), QStringLiteral("before"));
    QVERIFY(!QApplication::overrideCursor());
    other.finish();
}

// Nothing is cut: a text past the box's limit leaves the box as it was.
void TestForeignPaste::pastePastTheLimitIsRefused() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    auto* output = child<LargeTextEdit>(window, "txtBox");
    output->setPlainText(QStringLiteral("kept"));
    const qsizetype length = LargeTextEdit::kDefaultMaximumLength + 1;
    QVERIFY(offerFromOtherClient(QString(length, u'a')));
    window.findChild<QAction*>(QStringLiteral("paste"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 60000);
    QCOMPARE(messages[0].first, QStringLiteral("Text Too Long"));
    QVERIFY(messages[0].second.startsWith(QStringLiteral("The text would have 33,554,433")));
    QCOMPARE(output->toPlainText(), QStringLiteral("kept"));
}

QTEST_MAIN(TestForeignPaste)
#include "tst_foreignpaste.moc"
