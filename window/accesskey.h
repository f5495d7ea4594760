// SPDX-License-Identifier: MIT
// Captions as plain text, for places that show no access key: a list
// entry, or a caption inside another.
#pragma once

#include <QString>

// The caption without its access key's '&'; "&&" stands for one '&'.
inline QString withoutAccessKey(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}
