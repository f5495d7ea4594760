// SPDX-License-Identifier: MIT
// Random use of the real window, offscreen, for a bounded time: typing,
// moves, undo and redo, pastes from ten characters to 16 MB (prose, lines,
// one letter, one letter under a million combining marks; on an X server
// with xclip, run by tests/window/on-xvfb.sh, also from another client),
// Copy, Generate, the Options entries that need no dialog and the Preview.
// A heartbeat timer on the event loop measures how long the loop was held
// between two beats; the longest hold is printed with the step that caused
// it ("after" a step: work it left to the event loop, or the wait for the
// next) and the part of it the window's thread ran on a core (on a busy
// machine the rest is the wait for one), and the memory high-water mark is read from /proc at the
// end. On stderr: each hold over 300 ms, with the monotonic time it ended
// (to find it in a profile), and each step that raised the high-water mark
// by 16 MiB or more, with what the heap held then. The tests never run it.
//
//   lumorra_textbox_soak [SECONDS [SEED]]     (defaults: 60 s, seed 1)

#include "fadewindow.h"
#include "messageboxes.h"
#include "otherclient.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The loop is checked this often; a longer gap means it was held.
constexpr int kBeatMs = 5;

// Milliseconds this thread has run on a core.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

long statusKibibytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QString prose(qsizetype length) {
    QString text = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    text = text.repeated(length / text.size() + 1);
    text.truncate(length);
    return text;
}

QString lines(qsizetype length) {
    QString text = prose(63) + u'\n';
    text = text.repeated(length / text.size() + 1);
    text.truncate(length);
    return text;
}

class SilentMessages : public MessageBoxes {
public:
    void inform(QWidget*, const QString&, const QString&) override {}
};

struct Step {
    QString name;
    std::function<void()> run;
    // The soak's own work before the step (making a text of megabytes for
    // the clipboard), which is no hold of the window.
    std::function<void()> prepare = {};
};

class Soak : public QObject {
public:
    Soak(FadeWindow& window, quint32 seed) : window_(window), random_(seed) {
        boxes_ = {window.findChild<QAbstractScrollArea*>(QStringLiteral("txtEnter")),
                  window.findChild<QAbstractScrollArea*>(QStringLiteral("txtBox"))};
        addSteps();
    }

    void start(int seconds) {
        clock_.start();
        lastBeat_ = 0;
        lastCpu_ = threadCpuMs();
        connect(&beat_, &QTimer::timeout, this, [this] { beat(); });
        beat_.start(kBeatMs);
        deadline_ = qint64(seconds) * 1000;
        QTimer::singleShot(0, this, [this] { next(); });
    }

    void report() const {
        // Printed before the window goes: closing it waits for a read under way.
        std::printf(
            "steps %d, longest hold of the event loop %.0f ms (%s), of it %.0f ms on a core\n",
            steps_, worst_, qPrintable(worstStep_), worstCpu_);
        std::printf("longest hold by the window's own work (time on a core) %.0f ms (%s)\n",
                    mostCpu_, qPrintable(mostCpuStep_));
        std::printf("holds over 100 ms %d, over 500 ms %d\n", over100_, over500_);
        // The longest hold of each kind of step, longest first.
        std::vector<std::pair<double, QString>> kinds;
        for (auto it = worstOf_.cbegin(); it != worstOf_.cend(); ++it)
            kinds.emplace_back(it.value(), it.key());
        std::sort(kinds.rbegin(), kinds.rend());
        for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 10); ++i)
            std::printf("  %7.0f ms  %s\n", kinds[i].first, qPrintable(kinds[i].second));
        std::printf("longest text: input box %lld, output box %lld code units\n",
                    static_cast<long long>(longestText_[0]),
                    static_cast<long long>(longestText_[1]));
        std::printf("memory high-water mark %.0f MiB, at the end %.0f MiB\n",
                    statusKibibytes("VmHWM:") / 1024.0, statusKibibytes("VmRSS:") / 1024.0);
        std::fflush(stdout);
    }

private:
    void beat() {
        const qint64 now = clock_.elapsed();
        // A hold between steps is work a step left to the event loop.
        const double cpu = threadCpuMs();
        record(double(now - lastBeat_ - kBeatMs), cpu - lastCpu_,
               QStringLiteral("after ") + lastStep_);
        lastBeat_ = now;
        lastCpu_ = cpu;
    }

    // held: wall time; cpu: the part of it this thread ran, so that a hold
    // on a busy machine (the thread waiting for a core) tells from the
    // window's own work.
    void record(double held, double cpu, const QString& step) {
        // Each long hold with the monotonic time it ended, to find it again
        // in a profile taken of the run.
        if (held > 300)
            std::fprintf(stderr, "hold %.0f ms (%.0f ms on a core) ending at %.3f s: %s\n", held,
                         cpu, double(clock_.msecsSinceReference() + clock_.elapsed()) / 1000,
                         qPrintable(step));
        if (held > 100)
            ++over100_;
        if (held > 500)
            ++over500_;
        double& ofStep = worstOf_[step];
        ofStep = std::max(ofStep, held);
        if (cpu > mostCpu_) {
            mostCpu_ = cpu;
            mostCpuStep_ = step;
        }
        if (held > worst_) {
            worst_ = held;
            worstCpu_ = cpu;
            worstStep_ = step;
        }
    }

    void next() {
        if (clock_.elapsed() > deadline_) {
            QCoreApplication::quit();
            return;
        }
        const Step& step = steps_list_[random_.bounded(int(steps_list_.size()))];
        box_ = boxes_[random_.bounded(2)];
        if (step.prepare) {
            beat();
            step.prepare();
            lastBeat_ = clock_.elapsed();
            lastCpu_ = threadCpuMs();
        }
        lastStep_ = step.name + QLatin1String(box_ == boxes_[0] ? " (input)" : " (output)");
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        step.run();
        record(double(timer.elapsed()), threadCpuMs() - cpuBefore, lastStep_);
        ++steps_;
        // The steps that raised the memory high-water mark by 16 MiB or more.
        const long hwm = statusKibibytes("VmHWM:");
        if (hwm - lastHwm_ >= 16 * 1024) {
            // What the heap holds then, and what it keeps freed but resident.
            const struct mallinfo2 heap = mallinfo2();
            std::fprintf(stderr,
                         "high-water mark %.0f MiB (+%.0f) after %s; heap in use %.0f MiB, "
                         "free %.0f MiB\n",
                         hwm / 1024.0, (hwm - lastHwm_) / 1024.0, qPrintable(lastStep_),
                         double(heap.uordblks + heap.hblkhd) / (1 << 20),
                         double(heap.fordblks) / (1 << 20));
        }
        lastHwm_ = std::max(lastHwm_, hwm);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            longestText_[i] =
                std::max(longestText_[i], boxes_[i]->property("plainText").toString().size());
        // The loop runs between steps, as between a person's keys.
        QTimer::singleShot(random_.bounded(1, 30), this, [this] { next(); });
    }

    void key(const char* sequence) {
        box_->setFocus();
        QTest::keySequence(box_, QKeySequence(QLatin1String(sequence)));
    }

    void addSteps() {
        const char* keys[] = {"Left",         "Right",     "Ctrl+Left",
                              "Ctrl+Right",   "Home",      "End",
                              "Ctrl+Home",    "Ctrl+End",  "Up",
                              "Down",         "PgUp",      "PgDown",
                              "Shift+Left",   "Shift+End", "Ctrl+A",
                              "Backspace",    "Delete",    "Ctrl+Z",
                              "Ctrl+Shift+Z", "Return",    "Ctrl+Backspace",
                              "Ctrl+Delete"};
        for (const char* k : keys)
            for (int weight = 0; weight < 3; ++weight)
                steps_list_.push_back({QLatin1String(k), [this, k] { key(k); }});
        for (int weight = 0; weight < 6; ++weight)
            steps_list_.push_back({QStringLiteral("type"), [this] {
                                       box_->setFocus();
                                       QTest::keyClicks(box_, QStringLiteral("fade "));
                                   }});
        // Each text is made afresh for its paste, as another program would
        // put it on the clipboard: the soak keeps none, so that the memory
        // figures are the window's.
        const struct {
            const char* name;
            std::function<QString()> text;
        } pastes[] = {
            {"paste 10 characters", [] { return prose(10); }},
            {"paste 1 MB of prose", [] { return prose(1 << 20); }},
            {"paste 10 MB of lines", [] { return lines(10'000'000); }},
            {"paste 16 MB of one letter", [] { return QString(16 << 20, u'a'); }},
            {"paste 16 MB of prose", [] { return prose(16 << 20); }},
            {"paste a letter under 1,000,000 combining marks",
             [] { return QStringLiteral("e") + QString(1'000'000, QChar(0x0301)); }},
        };
        for (const auto& p : pastes) {
            steps_list_.push_back(
                {QLatin1String(p.name), [this] { key("Ctrl+V"); },
                 [text = p.text] { QGuiApplication::clipboard()->setText(text()); }});
        }
        // The same from another X client, by Ctrl+V and by the Paste button,
        // when the window runs on an X server (on-xvfb.sh) with xclip.
        if (canOfferFromOtherClient()) {
            for (const auto& p : pastes) {
                const auto offer = [text = p.text] {
                    if (!offerFromOtherClient(text()))
                        std::fprintf(stderr, "xclip did not take the clipboard\n");
                };
                steps_list_.push_back({QLatin1String(p.name) + QLatin1String(" from xclip"),
                                       [this] { key("Ctrl+V"); }, offer});
                steps_list_.push_back(
                    {QLatin1String(p.name) + QLatin1String(" from xclip, Paste button"),
                     [this] {
                         window_.findChild<QAbstractButton*>(QStringLiteral("cmdPaste"))->click();
                     },
                     offer});
            }
        }
        steps_list_.push_back(
            {QStringLiteral("Copy"),
             [this] { window_.findChild<QAbstractButton*>(QStringLiteral("cmdCopy"))->click(); }});
        steps_list_.push_back({QStringLiteral("paste 32,767 characters to Generate"), [this] {
                                   box_ = boxes_[0];
                                   box_->setProperty("plainText", prose(32767));
                               }});
        for (int weight = 0; weight < 3; ++weight)
            steps_list_.push_back(
                {QStringLiteral("Generate"), [this] {
                     window_.findChild<QAbstractButton*>(QStringLiteral("cmdGenerate"))->click();
                 }});
        steps_list_.push_back(
            {QStringLiteral("Preview"),
             [this] { window_.findChild<QAction*>(QStringLiteral("preview"))->trigger(); }});
        steps_list_.push_back({QStringLiteral("method"), [this] {
                                   auto* list = window_.findChild<QListWidget*>(
                                       QStringLiteral("listMethod"));
                                   list->setCurrentRow(random_.bounded(list->count()));
                               }});
        // Every Options entry that opens no dialog.
        auto* options = window_.findChild<QMenu*>(QStringLiteral("Options"));
        for (QAction* action : options->findChildren<QAction*>()) {
            if (action->objectName().isEmpty() || action->menu() ||
                action->text().endsWith(QLatin1String("...")))
                continue;
            steps_list_.push_back({QStringLiteral("Options: ") + action->objectName(),
                                   [action] { action->trigger(); }});
        }
    }

    FadeWindow& window_;
    QRandomGenerator random_;
    std::vector<QAbstractScrollArea*> boxes_;
    QAbstractScrollArea* box_ = nullptr;
    std::vector<Step> steps_list_;
    QTimer beat_;
    QElapsedTimer clock_;
    qint64 lastBeat_ = 0;
    long lastHwm_ = 0;
    qsizetype longestText_[2] = {0, 0};
    qint64 deadline_ = 0;
    QString lastStep_;
    int steps_ = 0;
    double worst_ = 0;
    double worstCpu_ = 0;
    QString worstStep_;
    double lastCpu_ = 0;
    double mostCpu_ = 0;
    QString mostCpuStep_;
    QHash<QString, double> worstOf_;
    int over100_ = 0;
    int over500_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const quint32 seed = argc > 2 ? quint32(std::atoi(argv[2])) : 1;
    FadeWindow window;
    // A refusal (too long a text) is noted, not shown in a modal box.
    window.setMessageBoxes(std::make_unique<SilentMessages>());
    window.show();
    Soak soak(window, seed);
    soak.start(seconds);
    QApplication::exec();
    soak.report();
    return 0;
}
