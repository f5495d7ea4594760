// SPDX-License-Identifier: MIT
// Long text read aside from the window's thread, one read at a time, its
// result handed back on the owner's thread. Nothing waits for a read:
// closing the window abandons a read under way rather than hang until it
// ends, so the pools are never deleted (a pool's destructor waits).
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtConcurrentRun>

#include <utility>

class QThreadPool;

// Longer text is read aside: a reader takes about a second for ten million
// characters, far longer than a frame.
inline constexpr qsizetype kReadInPlace = 1 << 18;

// The Preview's reads, on a thread of their own so that one never waits
// behind a conversion; Qt's painting takes threads from the global pool and
// must never wait behind a read either.
QThreadPool* previewReadPool();

// The output box read back for a conversion.
QThreadPool* readBackPool();

template <typename Result> class ReadAside {
public:
    // Reads on pool; results go to owner, and are dropped once it has gone.
    ReadAside(QThreadPool* pool, QObject* owner) : pool_(pool), owner_(owner) {}

    // A read is under way; its result has not been handed back yet.
    bool running() const { return !watcher_.isNull(); }

    // Runs read() on the pool and hands its result to done() on the owner's
    // thread, when running() is already false. One read at a time: start
    // only while none is running. read() holds whatever it captured (a
    // shared text, not copied) until it ends.
    template <typename Read, typename Done> void start(Read read, Done done) {
        auto* watcher = new QFutureWatcher<Result>(owner_);
        watcher_ = watcher;
        QObject::connect(watcher, &QFutureWatcherBase::finished, owner_,
                         [this, watcher, done = std::move(done)]() mutable {
                             watcher->deleteLater();
                             watcher_ = nullptr;
                             done(watcher->future().takeResult());
                         });
        watcher->setFuture(QtConcurrent::run(pool_, std::move(read)));
    }

private:
    QThreadPool* pool_;
    QObject* owner_;
    QPointer<QFutureWatcher<Result>> watcher_;
};
