// SPDX-License-Identifier: MIT
// Drives the real window offscreen and prints how long Generate takes from
// the click to the painted output box, beside a stock QPlainTextEdit doing
// the same work; then the time to the first painted window beside an empty
// Qt window, and the peak memory after generating the longest text.
//
//   window_bench                 all figures
//   window_bench --startup KIND  (internal) show KIND and exit once painted
//   window_bench --memory        (internal) print the peak memory in KiB

#include "fade.h"
#include "fadewindow.h"
#include "previewwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kStartupRuns = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

void benchGenerate() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    QWidget* output = child<QWidget>(&window, "txtBox");

    QPlainTextEdit stock;
    stock.resize(output->size());
    stock.show();
    QCoreApplication::processEvents();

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
        std::printf("  %6d characters: output box %7.1f ms (target <= %.0f ms), stock "
                    "QPlainTextEdit %7.1f ms\n",
                    length, median(real), target, median(baseline));
    }
}

// Generate with the Preview open: the click, the queued refresh of the
// preview and both windows painted.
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
        std::vector<double> times;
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
        }
        std::printf("  %6d characters: %7.1f ms\n", length, median(times));
    }
}

// Milliseconds from starting a child process until it has painted its
// first window and ended.
double startupOf(const QString& kind) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup"), kind});
    process.waitForFinished(30000);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "window_bench: start-up of %s failed\n", qPrintable(kind));
        std::exit(1);
    }
    return elapsed;
}

void benchStartup() {
    std::vector<double> empty, window;
    for (int run = 0; run < kStartupRuns; ++run) {
        empty.push_back(startupOf(QStringLiteral("empty")));
        window.push_back(startupOf(QStringLiteral("window")));
    }
    const double ratio = median(window) / median(empty);
    std::printf("Start-up to the first painted window (median of %d runs)\n", kStartupRuns);
    std::printf("  empty Qt window %.1f ms, Lumorra %.1f ms: %.2f times (target <= 1.5)\n",
                median(empty), median(window), ratio);
}

void benchMemory() {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory")});
    process.waitForFinished(60000);
    const double mebibytes = process.readAllStandardOutput().trimmed().toDouble() / 1024;
    std::printf("Peak memory after generating 32,767 characters: %.1f MiB (target < 100 MB)\n",
                mebibytes);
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
    FadeWindow window;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

int memoryChild() {
    FadeWindow window;
    window.show();
    QCoreApplication::processEvents();
    prepareWindow(window, sampleText(32767));
    generateInWindow(window);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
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
    if (arguments.size() > 1 && arguments[1] == QLatin1String("--memory"))
        return memoryChild();

    benchGenerate();
    benchPreview();
    benchStartup();
    benchMemory();
    return 0;
}
