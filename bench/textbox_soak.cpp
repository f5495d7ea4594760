// SPDX-License-Identifier: MIT
// Random use of the real window, offscreen, for a bounded time: typing,
// moves, undo and redo, pastes from ten characters to 16 MB (prose, lines,
// one letter, one letter under a million combining marks), Generate, the
// Options entries that need no dialog and the Preview. A heartbeat timer on
// the event loop measures how long the loop was held between two beats;
// the longest hold is printed with the step that caused it ("after" a step:
// work it left to the event loop, or the wait for the next), and the memory
// high-water mark is read from /proc at the end. The tests never run it.
//
//   lumorra_textbox_soak [SECONDS [SEED]]     (defaults: 60 s, seed 1)

#include "fadewindow.h"
#include "messageboxes.h"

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

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The loop is checked this often; a longer gap means it was held.
constexpr int kBeatMs = 5;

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
        connect(&beat_, &QTimer::timeout, this, [this] { beat(); });
        beat_.start(kBeatMs);
        deadline_ = qint64(seconds) * 1000;
        QTimer::singleShot(0, this, [this] { next(); });
    }

    void report() const {
        std::printf("steps %d, longest hold of the event loop %.0f ms (%s)\n", steps_, worst_,
                    qPrintable(worstStep_));
        std::printf("holds over 100 ms %d, over 500 ms %d\n", over100_, over500_);
        // The longest hold of each kind of step, longest first.
        std::vector<std::pair<double, QString>> kinds;
        for (auto it = worstOf_.cbegin(); it != worstOf_.cend(); ++it)
            kinds.emplace_back(it.value(), it.key());
        std::sort(kinds.rbegin(), kinds.rend());
        for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 10); ++i)
            std::printf("  %7.0f ms  %s\n", kinds[i].first, qPrintable(kinds[i].second));
        std::printf("memory high-water mark %.0f MiB, at the end %.0f MiB\n",
                    statusKibibytes("VmHWM:") / 1024.0, statusKibibytes("VmRSS:") / 1024.0);
    }

private:
    void beat() {
        const qint64 now = clock_.elapsed();
        // A hold between steps is work a step left to the event loop.
        record(double(now - lastBeat_ - kBeatMs), QStringLiteral("after ") + lastStep_);
        lastBeat_ = now;
    }

    void record(double held, const QString& step) {
        if (held > 100)
            ++over100_;
        if (held > 500)
            ++over500_;
        double& ofStep = worstOf_[step];
        ofStep = std::max(ofStep, held);
        if (held > worst_) {
            worst_ = held;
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
        lastStep_ = step.name + QLatin1String(box_ == boxes_[0] ? " (input)" : " (output)");
        QElapsedTimer timer;
        timer.start();
        step.run();
        record(double(timer.elapsed()), lastStep_);
        ++steps_;
        // The loop runs between steps, as between a person's keys.
        QTimer::singleShot(random_.bounded(1, 30), this, [this] { next(); });
    }

    void key(const char* sequence) {
        box_->setFocus();
        QTest::keySequence(box_, QKeySequence(QLatin1String(sequence)));
    }

    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        key("Ctrl+V");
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
        const struct {
            const char* name;
            QString text;
        } pastes[] = {
            {"paste 10 characters", prose(10)},
            {"paste 1 MB of prose", prose(1 << 20)},
            {"paste 10 MB of lines", lines(10'000'000)},
            {"paste 16 MB of one letter", QString(16 << 20, u'a')},
            {"paste 16 MB of prose", prose(16 << 20)},
            {"paste a letter under 1,000,000 combining marks",
             QStringLiteral("e") + QString(1'000'000, QChar(0x0301))},
        };
        for (const auto& p : pastes) {
            const QString text = p.text;
            steps_list_.push_back({QLatin1String(p.name), [this, text] { paste(text); }});
        }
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
    qint64 deadline_ = 0;
    QString lastStep_;
    int steps_ = 0;
    double worst_ = 0;
    QString worstStep_;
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
