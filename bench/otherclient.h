// SPDX-License-Identifier: MIT
// Another X client that owns the CLIPBOARD, as an editor does after a Copy:
// xclip holding a text. For the benchmarks and tests that paste from it.
#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

// The window runs on an X server and xclip is installed.
inline bool canOfferFromOtherClient() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty();
}

// xclip takes the CLIPBOARD with text (in UTF-8) and keeps it until another
// client takes it; true once the window has seen it go to xclip.
inline bool offerFromOtherClient(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The window takes it first, so that losing it tells when xclip has it.
    clipboard->setText(QStringLiteral(" "));
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    // It leaves a child behind that owns the clipboard.
    if (!xclip.waitForFinished(60000) || xclip.exitCode() != 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clipboard->ownsClipboard() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return !clipboard->ownsClipboard();
}
