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

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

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

// Another client reading the CLIPBOARD as text, slowly: each INCR piece is
// taken kPieceMs after it came, as a clipboard manager on a busy desktop or
// a client over a slow link does. While it reads, xclip answers no one else.
class SlowReader {
public:
    static constexpr int kPieceMs = 400;

    SlowReader() : thread_([this] { read(); }) {
        std::unique_lock lock(mutex_);
        started_.wait(lock, [this] { return reading_; });
    }
    ~SlowReader() {
        if (thread_.joinable())
            thread_.join();
    }
    // The bytes it read, once it has read them all.
    qsizetype finish() {
        thread_.join();
        return bytes_;
    }

private:
    void read() {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        const auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
            const xcb_atom_t atom = reply->atom;
            std::free(reply);
            return atom;
        };
        const xcb_atom_t property = atom("SLOW_READER");
        xcb_convert_selection(c, window, atom("CLIPBOARD"), atom("UTF8_STRING"), property,
                              XCB_CURRENT_TIME);
        xcb_flush(c);
        // Takes the property (deleting it) once it has a new value; its length.
        const auto take = [&](bool wait) {
            while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
                const auto type = event->response_type & 0x7f;
                const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                const bool ready = type == XCB_SELECTION_NOTIFY ||
                                   (type == XCB_PROPERTY_NOTIFY && changed->atom == property &&
                                    changed->state == XCB_PROPERTY_NEW_VALUE);
                std::free(event);
                if (ready)
                    break;
            }
            if (wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(kPieceMs));
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 26),
                nullptr);
            const int length = reply ? xcb_get_property_value_length(reply) : 0;
            std::free(reply);
            xcb_flush(c);
            return length;
        };
        take(false); // the INCR property: the owner now sends piece after piece
        {
            std::lock_guard lock(mutex_);
            reading_ = true;
        }
        started_.notify_one();
        while (const int length = take(true))
            bytes_ += length;
        xcb_disconnect(c);
    }

    std::mutex mutex_;
    std::condition_variable started_;
    bool reading_ = false;
    qsizetype bytes_ = 0;
    std::thread thread_;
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
    SlowReader other;
    child<QPushButton>(window, "cmdPaste")->click();
    QTRY_COMPARE_WITH_TIMEOUT(input->toPlainText().size(), text.size(),
                              ClipboardReader::kSilenceMs * 4);
    QVERIFY(input->toPlainText() == text);
    QVERIFY(messages.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(other.finish(), text.toUtf8().size());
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
