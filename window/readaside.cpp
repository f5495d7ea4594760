// SPDX-License-Identifier: MIT
#include "readaside.h"

#include <QThreadPool>

namespace {

QThreadPool* newPool(const char* name, int threads) {
    auto* pool = new QThreadPool;
    pool->setObjectName(QString::fromLatin1(name));
    if (threads > 0)
        pool->setMaxThreadCount(threads);
    return pool;
}

} // namespace

QThreadPool* previewReadPool() {
    static QThreadPool* const pool = newPool("previewReads", 1);
    return pool;
}

QThreadPool* readBackPool() {
    static QThreadPool* const pool = newPool("readBack", 0);
    return pool;
}
