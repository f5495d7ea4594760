// SPDX-License-Identifier: MIT
// Drives the real window offscreen and prints how long Generate takes from
// the click to the painted output box, beside a stock QPlainTextEdit doing
// the same work; a key typed and a megabyte pasted into the text boxes
// beside the stock box; then the time to the first painted window beside an
// empty Qt window and a fair peer, and the peak memory after generating the longest text;
// Generate with the slowest choice of options beside the classic one.
// Every figure is a median with its spread (min-max) beside its peer from
// the same run.
//
//   window_bench                 all figures
//   window_bench --text-box      the text-box rows only
//   window_bench --long-paragraphs  only the keys over paragraphs with no break
//   window_bench --full-boxes    only edits of boxes at their largest, the
//                                Preview open, and pastes of 16 MiB from
//                                another X client (run it on an X server:
//                                tests/window/on-xvfb.sh)
//   window_bench --paste-from-client  only the pastes from another X client
//   window_bench --generate      only Generate, with and without the Preview
//   window_bench --frames        only the Preview playing 60 frames of a
//                                2,000-character fade, beside Generate
//   window_bench --startup KIND  (internal) show KIND and exit once painted
//   window_bench --memory KIND   (internal) print the peak memory in KiB

#include "colorchooser.h"
#include "fade.h"
#include "fadewindow.h"
#include "formats/convert.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "messageboxes.h"
#include "otherclient.h"
#include "previewwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kStartupRuns = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "median (min-max)" of a set of figures.
QByteArray spread(std::vector<double> values, const char* unit = "ms") {
    std::sort(values.begin(), values.end());
    // Figures of a few milliseconds keep a second decimal, so that two of
    // them can be told apart by a few percent.
    const int decimals = values[values.size() / 2] < 10 ? 2 : 1;
    return QStringLiteral("%1 %4 (%2-%3)")
        .arg(values[values.size() / 2], 0, 'f', decimals)
        .arg(values.front(), 0, 'f', decimals)
        .arg(values.back(), 0, 'f', decimals)
        .arg(QLatin1String(unit))
        .toLatin1();
}

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "window_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Milliseconds that one call of work takes.
double timeOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QString sampleText(int length) {
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

template <typename T> T* child(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget) {
        std::fprintf(stderr, "window_bench: no control named %s\n", name);
        std::exit(1);
    }
    return widget;
}

void prepareWindow(FadeWindow& window, const QString& text) {
    child<QWidget>(&window, "txtEnter")->setProperty("plainText", text);
    auto* methods = child<QListWidget>(&window, "listMethod");
    methods->setCurrentItem(
        methods->findItems(QStringLiteral("Original Fade"), Qt::MatchExactly)[0]);
}

// Click on Generate, then paint the window at once.
double generateInWindow(FadeWindow& window) {
    auto* generate = child<QAbstractButton>(&window, "cmdGenerate");
    QWidget* output = child<QWidget>(&window, "txtBox");
    output->setProperty("plainText", QString());
    QCoreApplication::processEvents();
    return timeOf([&] {
        generate->click();
        window.repaint();
    });
}

// What a stock text box costs for the same work: the plain copy, the
// markup, a paint.
double generateInStockBox(QPlainTextEdit& box, const QString& text) {
    box.setPlainText(QString());
    QCoreApplication::processEvents();
    return timeOf([&] {
        lumorra::RandomSource random;
        box.setPlainText(text);
        const auto markup = lumorra::GenerateFade(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()),
            0xFF0000, 0x00FFFF, lumorra::kOriginalFade, u"50", random);
        box.setPlainText(QString::fromUtf16(markup.data(), static_cast<qsizetype>(markup.size())));
        box.repaint();
    });
}

// The stock box, shown at the size of the box it is measured beside.
void showBeside(QPlainTextEdit& stock, const QWidget* box) {
    stock.resize(box->size());
    stock.show();
    QCoreApplication::processEvents();
}

void benchGenerate() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    QWidget* output = child<QWidget>(&window, "txtBox");

    QPlainTextEdit stock;
    showBeside(stock, output);

    std::printf("Generate, Original Fade, click to painted output box (median of %d runs)\n",
                kRuns);
    for (const int length : {1000, 32767}) {
        const QString text = sampleText(length);
        prepareWindow(window, text);
        std::vector<double> real, baseline;
        for (int run = 0; run < kRuns; ++run) {
            real.push_back(generateInWindow(window));
            baseline.push_back(generateInStockBox(stock, text));
        }
        const double target = length > 1000 ? 100 : 20;
        std::printf("  %6d characters: output box %s (target <= %.0f ms), stock "
                    "QPlainTextEdit %s\n",
                    length, spread(real).constData(), target, spread(baseline).constData());
    }
}

// Generate with the Preview open: the click, the queued refresh of the
// preview and both windows painted; beside it the same markup put into the
// output box as a paste does, which the Preview reads back with the reader.
void benchPreview() {
    FadeWindow window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
    auto* preview = child<PreviewWindow>(&window, "previewWindow");
    QCoreApplication::processEvents();
    std::printf("Generate with the Preview open, to both windows painted (median of %d runs)\n",
                kRuns);
    for (const int length : {1000, 32767}) {
        const QString text = sampleText(length);
        prepareWindow(window, text);
        std::vector<double> times, read;
        QWidget* output = child<QWidget>(&window, "txtBox");
        for (int run = 0; run < kRuns; ++run) {
            generateInWindow(window);
            QCoreApplication::processEvents();
            times.push_back(timeOf([&] {
                child<QAbstractButton>(&window, "cmdGenerate")->click();
                QCoreApplication::processEvents();
                window.repaint();
                preview->repaint();
            }));
            // A page collapses white space, as at the end of the text.
            if (preview->pageText() != text.simplified())
                std::fprintf(stderr, "window_bench: the preview did not follow\n");
            const QString markup = window.outputText();
            output->setProperty("plainText", QString());
            QCoreApplication::processEvents();
            // A long output is read on another thread: the time runs until
            // its page is shown.
            read.push_back(timeOf([&] {
                output->setProperty("plainText", markup);
                QElapsedTimer waited;
                waited.start();
                do
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                while (preview->pageText() != text.simplified() && waited.elapsed() < 10000);
                window.repaint();
                preview->repaint();
            }));
            if (preview->pageText() != text.simplified())
                std::fprintf(stderr, "window_bench: the preview did not read the markup\n");
        }
        std::printf("  %6d characters: %s, the same markup pasted and read back %s\n", length,
                    spread(times).constData(), spread(read).constData());
    }
}

// Stands in for the colour dialog: every stop added is green.
class GreenChooser : public ColorChooser {
public:
    std::optional<lumorra::ColorValue> chooseColor(QWidget*) override { return 0x00FF00; }
};

void trigger(FadeWindow& window, const QString& action) {
    auto* found = window.findChild<QAction*>(action);
    if (!found)
        fail(QStringLiteral("no menu entry named %1").arg(action));
    found->trigger();
}

// Options > Colour Stops...: one stop added, then OK.
void addStop(FadeWindow& window) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll.stop();
            child<QPushButton>(dialog, "addStop")->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }
    });
    poll.start(10);
    trigger(window, QStringLiteral("stops"));
}

// Generate at 32,767 characters with the options that cost the most, beside
// the classic Generate in another window of the same run. The slowest
// combination is found first, one run each; stops and whole characters
// only add work, so they are always on.
void benchOptions() {
    const QString text = sampleText(32767);
    FadeWindow classic;
    classic.show();
    prepareWindow(classic, text);
    FadeWindow window;
    window.setColorChooser(std::make_unique<GreenChooser>());
    window.show();
    prepareWindow(window, text);
    addStop(window);
    trigger(window, QStringLiteral("graphemes"));
    QCoreApplication::processEvents();

    struct Choice {
        QString format, blend;
        bool merge, plainSpaces;
        double time;
    };
    Choice slowest{};
    for (const auto& format : lumorra::Formats()) {
        for (const auto& blend : lumorra::kBlendNames) {
            for (const bool merge : {false, true}) {
                for (const bool plainSpaces : {false, true}) {
                    const QString formatName = QString::fromLatin1(format.name);
                    const QString blendName = QString::fromLatin1(blend.name);
                    trigger(window, formatName);
                    trigger(window, blendName);
                    window.findChild<QAction*>(QStringLiteral("merge"))->setChecked(merge);
                    window.findChild<QAction*>(QStringLiteral("plainSpaces"))
                        ->setChecked(plainSpaces);
                    const double time = generateInWindow(window);
                    if (time > slowest.time)
                        slowest = {formatName, blendName, merge, plainSpaces, time};
                }
            }
        }
    }
    trigger(window, slowest.format);
    trigger(window, slowest.blend);
    window.findChild<QAction*>(QStringLiteral("merge"))->setChecked(slowest.merge);
    window.findChild<QAction*>(QStringLiteral("plainSpaces"))->setChecked(slowest.plainSpaces);

    std::vector<double> ours, peer;
    for (int run = 0; run < kRuns; ++run) {
        peer.push_back(generateInWindow(classic));
        ours.push_back(generateInWindow(window));
    }
    std::printf("Generate with options, Original Fade, click to painted output box (median of "
                "%d runs)\n",
                kRuns);
    std::printf(
        "   32767 characters, slowest options (%s, %s, one colour stop, whole characters%s%s): "
        "output box %s (target <= 100 ms), classic Generate %s\n",
        qPrintable(slowest.format), qPrintable(slowest.blend), slowest.merge ? ", merge" : "",
        slowest.plainSpaces ? ", plain spaces" : "", spread(ours).constData(),
        spread(peer).constData());
}

// A key pressed and released in box, then the box painted.
double typeKey(QAbstractScrollArea* box) {
    return timeOf([box] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        box->viewport()->repaint();
    });
}

// A box holding text with the cursor in the middle, ready for keys.
void fill(QAbstractScrollArea* box, const QString& text) {
    box->setProperty("plainText", text);
    box->setFocus();
    QCoreApplication::processEvents();
    // To the end, by the same key for both boxes.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(box, &end);
    QCoreApplication::processEvents();
}

// A figure for keys that never arrived would be a false one.
void checkTyped(QWidget* box, const QString& text, int keys) {
    if (box->property("plainText").toString() != text + QString(keys, u'x'))
        fail(QStringLiteral("%1 did not take the keys").arg(box->metaObject()->className()));
}

QString linesOf(qsizetype length) {
    QString text = sampleText(63) + QLatin1Char('\n');
    text = text.repeated(length / text.size() + 1);
    text.truncate(length);
    return text;
}

void benchTyping() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    auto* input = child<QAbstractScrollArea>(&window, "txtEnter");
    QPlainTextEdit stock;
    showBeside(stock, input);

    struct Case {
        const char* name;
        QString text;
        int runs;
        double target;
    };
    const Case cases[] = {
        {"32,767 characters of prose", sampleText(32767), kRuns, 16},
        {"10,000,000 characters in lines", linesOf(10'000'000), 5, 50},
        {"a letter and 1,000,000 combining marks",
         QStringLiteral("e") + QString(1'000'000, QChar(0x0301)), 3, 50},
    };
    std::printf("A key typed at the end of the input box, to the box painted\n");
    for (const Case& c : cases) {
        std::vector<double> ours, peer;
        fill(input, c.text);
        for (int run = 0; run < c.runs; ++run)
            ours.push_back(typeKey(input));
        checkTyped(input, c.text, c.runs);
        input->setProperty("plainText", QString());
        fill(&stock, c.text);
        for (int run = 0; run < c.runs; ++run)
            peer.push_back(typeKey(&stock));
        checkTyped(&stock, c.text, c.runs);
        stock.clear();
        std::printf("  %s: input box %s (target < %.0f ms), stock QPlainTextEdit %s\n", c.name,
                    spread(ours).constData(), c.target, spread(peer).constData());
    }
}

// A 1 MB single line pasted with the Paste key, until the window has
// handled everything and painted again.
double pasteInto(QAbstractScrollArea* box, QWidget* window) {
    box->setProperty("plainText", QString());
    box->setFocus();
    QCoreApplication::processEvents();
    const double elapsed = timeOf([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
        QCoreApplication::processEvents();
        window->repaint();
    });
    if (box->property("plainText").toString().size() != 1 << 20)
        fail(QStringLiteral("%1 did not take the paste").arg(box->metaObject()->className()));
    return elapsed;
}

void benchPaste() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    QPlainTextEdit stock;
    showBeside(stock, child<QWidget>(&window, "txtEnter"));
    QGuiApplication::clipboard()->setText(sampleText(1 << 20));

    std::printf("A 1 MB single line pasted, until the window answers again (target < 1000 ms)\n");
    std::vector<double> input, output, peer;
    for (int run = 0; run < 3; ++run) {
        input.push_back(pasteInto(child<QAbstractScrollArea>(&window, "txtEnter"), &window));
        output.push_back(pasteInto(child<QAbstractScrollArea>(&window, "txtBox"), &window));
        peer.push_back(pasteInto(&stock, &stock));
    }
    std::printf("  input box %s, output box %s, stock QPlainTextEdit %s\n",
                spread(input).constData(), spread(output).constData(), spread(peer).constData());
}

// A refusal is timed, not shown in a modal box.
class SilentMessages : public MessageBoxes {
public:
    void inform(QWidget*, const QString&, const QString&) override {}
};

double peakMemoryOf(const QString& kind);

// Milliseconds this thread has run on a core.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// How long passes of the loop held it, and the most that this thread ran
// on a core in one of them: on a machine busy with other work the rest is
// the wait for a core, not the window's own work.
struct Hold {
    double wall = 0;
    double cpu = 0;
};

Hold holdOf(const std::function<void()>& work) {
    const double cpu = threadCpuMs();
    const double wall = timeOf(work);
    return {wall, threadCpuMs() - cpu};
}

// The worst of both, each on its own.
Hold longer(const Hold& a, const Hold& b) {
    return {std::max(a.wall, b.wall), std::max(a.cpu, b.cpu)};
}

// "median (min-max), on a core median (min-max)" of a set of holds.
QByteArray spread(const std::vector<Hold>& holds) {
    std::vector<double> wall, cpu;
    for (const Hold& hold : holds) {
        wall.push_back(hold.wall);
        cpu.push_back(hold.cpu);
    }
    return spread(wall) + " (on a core " + spread(cpu) + ")";
}

// A box may leave work to the event loop (a background wrap, keys that wait
// for it, the Preview's read): the longest single pass of the loop in the
// next milliseconds counts as a hold too.
Hold settle(int milliseconds = 200) {
    Hold longest;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        longest = longer(longest, holdOf([] { QCoreApplication::processEvents(); }));
    return longest;
}

// Options > Animation > Scroll with the Preview open: Generate of 2,000
// characters to both windows painted, the classic peer, beside each of the
// 60 frames' ticks (the frame's colours, its page, a paint) and the longest
// pass of the event loop while the Preview's own timer plays them; no tick
// may hold the window 50 ms.
void benchFrames() {
    FadeWindow window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
    auto* preview = child<PreviewWindow>(&window, "previewWindow");
    QCoreApplication::processEvents();
    prepareWindow(window, sampleText(2000));
    std::vector<double> still;
    for (int run = 0; run < kRuns; ++run) {
        still.push_back(timeOf([&] {
            child<QAbstractButton>(&window, "cmdGenerate")->click();
            QCoreApplication::processEvents();
            window.repaint();
            preview->repaint();
        }));
    }
    child<QAction>(&window, "scroll")->trigger();
    child<QAbstractButton>(&window, "cmdGenerate")->click();
    QCoreApplication::processEvents();
    if (!preview->playing())
        std::fprintf(stderr, "window_bench: the preview does not play the frames\n");
    std::vector<Hold> ticks;
    for (std::size_t k = 0; k < PreviewWindow::kFrames; ++k)
        ticks.push_back(holdOf([&] {
            preview->showNextFrame();
            preview->repaint();
        }));
    const Hold playing = settle(2 * PreviewWindow::kFrameMilliseconds * 5);
    const auto longest = std::max_element(ticks.begin(), ticks.end(),
                                          [](auto& a, auto& b) { return a.wall < b.wall; });
    std::printf("The Preview playing %zu frames of 2000 characters (Options > Animation > Scroll)\n"
                "  Generate with the Preview, the still fade: %s\n"
                "  one frame's tick, painted: %s\n"
                "  longest pass of the loop while its timer plays: %.1f ms (on a core %.1f ms)\n"
                "  no hold over 50 ms: %s\n",
                PreviewWindow::kFrames, spread(still).constData(), spread(ticks).constData(),
                playing.wall, playing.cpu,
                std::max(longest->wall, playing.wall) <= 50 ? "met" : "MISSED");
}

// A key pressed in box, handled, and the box painted: how long it holds the
// window, until 200 ms after it.
Hold holdOfKey(QAbstractScrollArea* box, int key, Qt::KeyboardModifiers modifiers = {},
               const QString& text = {}) {
    const Hold pressed = holdOf([&] {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box, &event);
        QCoreApplication::processEvents();
        box->viewport()->repaint();
    });
    return longer(pressed, settle());
}

// Edit > Convert Output To BBCode over 16 MB of FONT tags: how long the
// entry holds the window, and the longest pass of the loop until its result
// is in the box; beside the read and the writing done on the window's
// thread, as the entry did before it read long output aside.
void benchConvert() {
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<SilentMessages>());
    window.show();
    QCoreApplication::processEvents();
    QString output;
    for (int i = 0; output.size() < (16 << 20); ++i)
        output += QStringLiteral("<FONT COLOR=#%1>%2</FONT>")
                      .arg(i % 0x1000000, 6, 16, QLatin1Char('0'))
                      .arg(QChar(u'a' + i % 26));
    auto* entry = window.findChild<QAction*>(QStringLiteral("convert"));
    window.findChild<QAction*>(QStringLiteral("bbcode"))->trigger();

    std::printf("Convert Output To BBCode, 16 MB of FONT tags (median of 3 runs)\n");
    std::vector<Hold> chosen, applied, peer;
    for (int run = 0; run < 3; ++run) {
        child<LargeTextEdit>(&window, "txtBox")->setPlainText(output);
        QCoreApplication::processEvents();
        chosen.push_back(holdOf([&] {
            entry->trigger();
            QCoreApplication::processEvents();
        }));
        Hold longest;
        while (!entry->isEnabled()) {
            longest = longer(longest, holdOf([] { QCoreApplication::processEvents(); }));
            QThread::msleep(5); // leaves the core to the read
        }
        applied.push_back(longer(longest, settle()));
        if (window.outputText() == output)
            fail(QStringLiteral("the output was not converted"));
        peer.push_back(holdOf([&] {
            const lumorra::ColoredText read =
                lumorra::ReadColored({reinterpret_cast<const char16_t*>(output.utf16()),
                                      static_cast<std::size_t>(output.size())},
                                     std::nullopt);
            lumorra::WriteColored(read.runs, lumorra::Format::kBbcode, {}, false);
        }));
    }
    std::printf("  entry %s\n  until the result is in %s\n  read and writing in place %s\n",
                spread(chosen).constData(), spread(applied).constData(), spread(peer).constData());
}

// Keys over a paragraph with nothing to break at, right after the paste, so
// that no background wrapping has happened: how long each holds the window.
void benchLongParagraphs() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    auto* input = child<QAbstractScrollArea>(&window, "txtEnter");
    QPlainTextEdit stock;
    showBeside(stock, input);

    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // In this order, each from where the one before left the cursor.
    const Key keys[] = {
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    };
    struct Case {
        const char* name;
        QString text;
        const char* stockName; // the stock box lays a paragraph out whole
        QString stockText;
    };
    const Case cases[] = {
        {"16 MB of one letter", QString(16 << 20, u'a'), "64 KB of one letter",
         QString(64 << 10, u'a')},
        {"a letter under 1,000,000 combining marks",
         QStringLiteral("e") + QString(1'000'000, QChar(0x0301)),
         "a letter under 5,000 combining marks",
         QStringLiteral("e") + QString(5'000, QChar(0x0301))},
    };
    const auto measure = [&](QAbstractScrollArea* box, QWidget* top, const QString& text,
                             std::vector<std::vector<double>>& times) {
        QGuiApplication::clipboard()->setText(text);
        box->setProperty("plainText", QString());
        box->setFocus();
        QCoreApplication::processEvents();
        const double paste = timeOf([&] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(box, &event);
            QCoreApplication::processEvents();
            top->repaint();
        });
        times[0].push_back(std::max(paste, settle().wall));
        if (box->property("plainText").toString().size() != text.size())
            fail(QStringLiteral("%1 did not take the paste").arg(box->metaObject()->className()));
        for (std::size_t k = 0; k < std::size(keys); ++k)
            times[k + 1].push_back(holdOfKey(box, keys[k].key, keys[k].modifiers).wall);
        box->setProperty("plainText", QString());
    };
    std::printf("Keys right after pasting a paragraph with no break opportunity: the longest "
                "hold of the event loop from the key to 200 ms after it (median (min-max) of 3 "
                "runs; target < 500 ms each)\n");
    for (const Case& c : cases) {
        std::vector<std::vector<double>> ours(std::size(keys) + 1), peer(std::size(keys) + 1);
        for (int run = 0; run < 3; ++run) {
            measure(input, &window, c.text, ours);
            measure(&stock, &stock, c.stockText, peer);
        }
        std::printf("  %s (stock QPlainTextEdit given %s)\n", c.name, c.stockName);
        for (std::size_t k = 0; k <= std::size(keys); ++k)
            std::printf("    %-10s input box %s, stock QPlainTextEdit %s\n",
                        k == 0 ? "paste" : keys[k - 1].name, spread(ours[k]).constData(),
                        spread(peer[k]).constData());
    }
}

// Edits of a box as large as it gets: before the box had a maximum, pastes
// piled up to hundreds of megabytes and every key moved or copied all of
// it. The longest hold from the key to 200 ms after it.
void benchFullBoxes() {
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<SilentMessages>());
    window.show();
    QCoreApplication::processEvents();
    auto* input = child<QAbstractScrollArea>(&window, "txtEnter");
    QPlainTextEdit stock;
    showBeside(stock, input);
    const qsizetype largest = LargeTextEdit::kDefaultMaximumLength;
    const qsizetype half = largest / 2;
    const auto atStart = [](QAbstractScrollArea* box, const QString& text) {
        box->setProperty("plainText", text);
        box->setFocus();
        QCoreApplication::processEvents();
    };
    const auto paste = [](QAbstractScrollArea* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        return holdOfKey(box, Qt::Key_V, Qt::ControlModifier);
    };
    std::vector<Hold> key, inParagraph, pasted, refused, stockKey, stockPasted;
    for (int run = 0; run < 3; ++run) {
        atStart(input, linesOf(largest));
        key.push_back(holdOfKey(input, Qt::Key_X, {}, QStringLiteral("x")));
        // The lines after an edit deep in one paragraph, wrapped to its end
        // in the background, are wrapped again from there, not from the
        // paragraph's start.
        atStart(input, QString(largest - 64, u'a'));
        holdOfKey(input, Qt::Key_End, Qt::ControlModifier);
        settle(8000);
        static_cast<LargeTextEdit*>(input)->setCursorPosition(largest / 2);
        inParagraph.push_back(holdOfKey(input, Qt::Key_X, {}, QStringLiteral("x")));
        atStart(input, linesOf(half));
        pasted.push_back(paste(input, linesOf(half)));
        if (input->property("plainText").toString().size() != largest)
            fail(QStringLiteral("the input box did not take the paste"));
        refused.push_back(paste(input, QStringLiteral("x")));
        if (input->property("plainText").toString().size() != largest)
            fail(QStringLiteral("the input box took a paste past its maximum"));
        input->setProperty("plainText", QString());
        atStart(&stock, linesOf(4 << 20));
        stockKey.push_back(holdOfKey(&stock, Qt::Key_X, {}, QStringLiteral("x")));
        atStart(&stock, linesOf(1 << 20));
        stockPasted.push_back(paste(&stock, linesOf(1 << 20)));
        stock.clear();
    }
    std::printf("A box at its largest (%lld code units of lines): the longest hold from the key "
                "to 200 ms after it (median (min-max) of 3 runs; target < 500 ms; the stock "
                "QPlainTextEdit given 4 MB and 1 MB, as it takes seconds for more)\n",
                static_cast<long long>(largest));
    std::printf("  a key typed at the start: input box %s, stock QPlainTextEdit (4 MB) %s\n",
                spread(key).constData(), spread(stockKey).constData());
    std::printf("  a key typed in the middle of one paragraph of one letter that fills the "
                "box: input box %s\n",
                spread(inParagraph).constData());
    std::printf("  half of it pasted at the start of the other half: input box %s, stock "
                "QPlainTextEdit (1 MB into 1 MB) %s\n",
                spread(pasted).constData(), spread(stockPasted).constData());
    std::printf("  one more character pasted, refused: input box %s\n",
                spread(refused).constData());
}

// 16 Mi code units of lines with accents, CJK and emoji (surrogate pairs).
QString mixedLines() {
    QString line = sampleText(40) + QStringLiteral(" Grüße, naïve 日本語 😀 ") + u'\n';
    line = line.repeated((16 << 20) / line.size() + 1);
    line.truncate(16 << 20);
    if (line.back().isHighSurrogate())
        line.back() = u'x';
    return line;
}

// A paste, and a Copy pressed 100 ms after it as a person's next key: how
// long the Copy waited (from its press until the window owns the
// clipboard), and the longest pass of the event loop from the paste until
// the text is in the box and 200 ms after. The box must hold exactly the
// text offered.
std::pair<double, Hold> pasteThenCopy(FadeWindow& window, QWidget* box, const QString& text,
                                      const std::function<void()>& paste, bool pressCopy = true) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* copy = child<QAbstractButton>(&window, "cmdCopy");
    constexpr int kCopyAfterMs = 100;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, paste);
    bool copied = false;
    QTimer::singleShot(kCopyAfterMs, copy, [copy, pressCopy, &copied] {
        if (pressCopy)
            copy->click();
        copied = true;
    });
    Hold longest;
    while (!copied || (pressCopy && !clipboard->ownsClipboard()))
        longest = longer(longest, holdOf([] { QCoreApplication::processEvents(); }));
    const double copyWait = double(clock.nsecsElapsed()) / 1e6 - kCopyAfterMs;
    while (box->property("plainText").toString().size() != text.size()) {
        if (clock.elapsed() > 120000)
            fail(QStringLiteral("the paste did not arrive"));
        longest = longer(longest, holdOf([] { QCoreApplication::processEvents(); }));
    }
    longest = longer(longest, settle());
    if (box->property("plainText").toString() != text)
        fail(QStringLiteral("the box does not hold the text offered"));
    return {copyWait, longest};
}

// 16 MiB pasted from another X client into both boxes, by each way to paste,
// each run after another of the actions the window may be busy with; beside
// it the same paste from the window's own clipboard.
void benchForeignPaste() {
    if (!canOfferFromOtherClient()) {
        std::printf("Pastes from another X client: skipped (run on an X server with xclip: "
                    "tests/window/on-xvfb.sh window_bench --full-boxes)\n");
        return;
    }
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<SilentMessages>());
    window.show();
    QCoreApplication::processEvents();
    auto* input = child<QAbstractScrollArea>(&window, "txtEnter");
    auto* output = child<QAbstractScrollArea>(&window, "txtBox");
    const QString text = mixedLines();
    const auto key = [](QAbstractScrollArea* box) {
        return [box] {
            box->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(box, &press);
        };
    };
    struct Way {
        const char* name;
        QAbstractScrollArea* box;
        std::function<void()> paste;
        std::vector<double> copyWait;
        std::vector<Hold> hold;
        // A Copy would take the clipboard from xclip, and with it the text
        // still to come: the probe is then a timer alone.
        bool pressCopy = true;
    };
    std::vector<Way> ways = {
        {"Paste button into the input box", input,
         [&] { child<QAbstractButton>(&window, "cmdPaste")->click(); }},
        {"Ctrl+V in the input box", input, key(input)},
        {"Ctrl+V in the output box", output, key(output)},
        {"Edit > Paste From Clipboard", output, [&] { trigger(window, QStringLiteral("paste")); }},
    };
    // What the window did just before, one per run.
    const std::function<void()> before[] = {
        [&] {
            input->setProperty("plainText", sampleText(32767));
            child<QAbstractButton>(&window, "cmdGenerate")->click();
        },
        [&] { child<QAbstractButton>(&window, "cmdClear")->click(); },
        [&] {
            trigger(window, QStringLiteral("preview"));
            trigger(window, QLatin1String(lumorra::kBlendNames[1].name));
        },
    };
    // xclip answers no one while another client reads its text: here for
    // about 2 s of the 5 s the window asks for.
    std::optional<SlowReader> other;
    ways.push_back({"Paste button into the input box, another client reading it",
                    input,
                    [&] {
                        other.emplace(100);
                        child<QAbstractButton>(&window, "cmdPaste")->click();
                    },
                    {},
                    {},
                    false});
    Way own{"the window's own clipboard, Ctrl+V in the input box", input, key(input)};
    for (const auto& action : before) {
        for (Way* way : {&ways[0], &ways[1], &ways[2], &ways[3], &ways[4], &own}) {
            action();
            QCoreApplication::processEvents();
            way->box->setProperty("plainText", QString());
            if (way == &own)
                QGuiApplication::clipboard()->setText(text);
            else if (!offerFromOtherClient(text))
                fail(QStringLiteral("xclip did not take the clipboard"));
            const auto [copyWait, hold] =
                pasteThenCopy(window, way->box, text, way->paste, way->pressCopy);
            other.reset();
            way->copyWait.push_back(copyWait);
            way->hold.push_back(hold);
        }
    }
    std::printf("16 MiB of lines with accents, CJK and emoji pasted, a Copy pressed 100 ms after "
                "it: how long the Copy waited for the window, and the longest hold of the event "
                "loop until the text is in the box (median (min-max) of 3 runs, after Generate, "
                "Clear and a blend change with the Preview opened or closed; target < 500 ms)\n");
    std::vector<double> worstWait;
    std::vector<Hold> worstHold;
    for (const Way& way : ways) {
        std::printf("  from xclip, %s: %s waited %s; hold %s\n", way.name,
                    way.pressCopy ? "Copy" : "a timer", spread(way.copyWait).constData(),
                    spread(way.hold).constData());
        worstWait.insert(worstWait.end(), way.copyWait.begin(), way.copyWait.end());
        worstHold.insert(worstHold.end(), way.hold.begin(), way.hold.end());
    }
    std::printf("  worst from xclip: Copy waited %.1f ms, hold %.1f ms; from %s: Copy waited "
                "%s; hold %s\n",
                *std::max_element(worstWait.begin(), worstWait.end()),
                std::max_element(worstHold.begin(), worstHold.end(),
                                 [](const Hold& a, const Hold& b) { return a.wall < b.wall; })
                    ->wall,
                own.name, spread(own.copyWait).constData(), spread(own.hold).constData());
}

// 20 keys typed 50 ms apart at the start of the output box holding 16 MB of
// lines, the loop running between them, and 3 s for the work they left:
// the longest hold of the loop.
Hold typeIntoOutput(QAbstractScrollArea* output) {
    output->setProperty("plainText", linesOf(16 << 20));
    output->setFocus();
    QCoreApplication::processEvents();
    Hold longest;
    for (int k = 0; k < 20; ++k) {
        const Hold pressed = holdOf([&] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(output, &event);
            QCoreApplication::processEvents();
        });
        longest = longer(longest, longer(pressed, settle(50)));
    }
    longest = longer(longest, settle(3000));
    if (output->property("plainText").toString().size() != (16 << 20) + 20)
        fail(QStringLiteral("the output box did not take the keys"));
    return longest;
}

// Keys typed into the output box holding 16 MB of lines while the Preview
// is open, which reads the box anew on another thread after each change:
// the longest hold, beside the same keys with the Preview closed, and the
// peak memory of each in a fresh process.
void benchPreviewTyping() {
    std::vector<Hold> open, closed;
    std::vector<double> openMemory, closedMemory;
    for (int run = 0; run < 3; ++run) {
        openMemory.push_back(peakMemoryOf(QStringLiteral("preview-typing")));
        closedMemory.push_back(peakMemoryOf(QStringLiteral("typing")));
    }
    for (const bool preview : {true, false}) {
        FadeWindow window;
        window.show();
        if (preview)
            window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
        QCoreApplication::processEvents();
        auto* output = child<QAbstractScrollArea>(&window, "txtBox");
        for (int run = 0; run < 3; ++run)
            (preview ? open : closed).push_back(typeIntoOutput(output));
    }
    std::printf("20 keys typed 50 ms apart into the output box holding 16 MB of lines: the "
                "longest hold of the event loop (median (min-max) of 3 runs; target < 500 ms) "
                "and the peak memory (each in a fresh process)\n");
    std::printf("  Preview open %s, %s; Preview closed %s, %s\n", spread(open).constData(),
                spread(openMemory, "MiB").constData(), spread(closed).constData(),
                spread(closedMemory, "MiB").constData());
}

// Milliseconds from starting a child process until it has painted its
// first window and ended. A child that never paints, crashes or fails is
// an error, not a slow start.
double startupOf(const QString& kind) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup"), kind});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        fail(QStringLiteral("the start-up child (%1) did not paint within 30 s").arg(kind));
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("the start-up child (%1) failed").arg(kind));
    return elapsed;
}

void benchStartup() {
    std::vector<double> empty, peer, window;
    for (int run = 0; run < kStartupRuns; ++run) {
        empty.push_back(startupOf(QStringLiteral("empty")));
        peer.push_back(startupOf(QStringLiteral("peer")));
        window.push_back(startupOf(QStringLiteral("window")));
    }
    std::printf("Start-up to the first painted window (median (min-max) of %d runs)\n",
                kStartupRuns);
    std::printf("  empty Qt window %s, Lumorra %s: %.2f times (target <= 1.5)\n",
                spread(empty).constData(), spread(window).constData(),
                median(window) / median(empty));
    std::printf("  fair peer (menus, a QPlainTextEdit, a list and buttons) %s: Lumorra %.2f "
                "times (target <= 1.1)\n",
                spread(peer).constData(), median(window) / median(peer));
}

// Peak memory of a child that starts from nothing: its own high-water mark,
// which a new program image starts afresh (getrusage's peak would carry the
// benchmark's own through exec). A child that crashes or prints no figure
// is an error, not "0.0 MiB".
double peakMemoryOf(const QString& kind) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), kind});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        fail(QStringLiteral("the memory child (%1) did not finish within 60 s").arg(kind));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("the memory child (%1) failed").arg(kind));
    bool ok = false;
    const double kibibytes = process.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok || kibibytes <= 0)
        fail(QStringLiteral("the memory child (%1) gave no figure").arg(kind));
    return kibibytes / 1024;
}

void benchMemory() {
    std::vector<double> window, stock;
    for (int run = 0; run < 3; ++run) {
        window.push_back(peakMemoryOf(QStringLiteral("window")));
        stock.push_back(peakMemoryOf(QStringLiteral("stock")));
    }
    std::printf("Peak memory after generating 32,767 characters, each in a fresh process\n");
    std::printf("  Lumorra %s (target < 100 MB), stock QPlainTextEdit with the same markup %s\n",
                spread(window, "MiB").constData(), spread(stock, "MiB").constData());
}

// Shows a window and ends the process as soon as it has been painted.
class PaintWatcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

int startupChild(const QString& kind) {
    PaintWatcher watcher;
    if (kind == QLatin1String("empty")) {
        QWidget window;
        window.resize(593, 396);
        window.installEventFilter(&watcher);
        window.show();
        return QApplication::exec();
    }
    if (kind == QLatin1String("peer")) {
        // What any window of this kind needs: a menu bar, a text box, a list
        // and a few buttons.
        QMainWindow window;
        for (const char* menu : {"&File", "&Edit", "&Help"})
            window.menuBar()->addMenu(QLatin1String(menu))->addAction(QStringLiteral("&Exit"));
        auto* content = new QWidget(&window);
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(new QPlainTextEdit(content));
        auto* list = new QListWidget(content);
        list->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        layout->addWidget(list);
        for (const char* caption : {"&Generate!", "&Copy", "&Paste", "C&lear", "E&xit"})
            layout->addWidget(new QPushButton(QLatin1String(caption), content));
        window.setCentralWidget(content);
        window.resize(593, 396);
        window.installEventFilter(&watcher);
        window.show();
        return QApplication::exec();
    }
    FadeWindow window;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// VmHWM of this process in KiB, or -1.
long peakKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int memoryChild(const QString& kind) {
    if (kind == QLatin1String("typing") || kind == QLatin1String("preview-typing")) {
        FadeWindow window;
        window.show();
        if (kind == QLatin1String("preview-typing"))
            window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
        QCoreApplication::processEvents();
        typeIntoOutput(child<QAbstractScrollArea>(&window, "txtBox"));
        std::printf("%ld\n", peakKibibytes());
        return 0;
    }
    if (kind == QLatin1String("window")) {
        FadeWindow window;
        window.show();
        QCoreApplication::processEvents();
        prepareWindow(window, sampleText(32767));
        generateInWindow(window);
        std::printf("%ld\n", peakKibibytes());
        return 0;
    }
    QPlainTextEdit stock;
    stock.resize(593, 396);
    stock.show();
    QCoreApplication::processEvents();
    generateInStockBox(stock, sampleText(32767));
    std::printf("%ld\n", peakKibibytes());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--startup"))
        return startupChild(arguments[2]);
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--memory"))
        return memoryChild(arguments[2]);
    if (arguments.contains(QLatin1String("--long-paragraphs"))) {
        benchLongParagraphs();
        return 0;
    }
    if (arguments.contains(QLatin1String("--paste-from-client"))) {
        benchForeignPaste();
        return 0;
    }
    if (arguments.contains(QLatin1String("--generate"))) {
        benchGenerate();
        benchPreview();
        return 0;
    }
    if (arguments.contains(QLatin1String("--frames"))) {
        benchFrames();
        return 0;
    }
    if (arguments.contains(QLatin1String("--convert"))) {
        benchConvert();
        return 0;
    }
    if (arguments.contains(QLatin1String("--full-boxes"))) {
        benchForeignPaste();
        benchFullBoxes();
        benchPreviewTyping();
        return 0;
    }
    if (arguments.contains(QLatin1String("--text-box"))) {
        benchTyping();
        benchPaste();
        benchLongParagraphs();
        benchFullBoxes();
        benchPreviewTyping();
        return 0;
    }

    benchGenerate();
    benchPreview();
    benchOptions();
    benchTyping();
    benchPaste();
    benchLongParagraphs();
    benchFullBoxes();
    benchPreviewTyping();
    benchConvert();
    benchFrames();
    benchStartup();
    benchMemory();
    return 0;
}
