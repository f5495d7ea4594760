// SPDX-License-Identifier: MIT
// Another X client that owns the CLIPBOARD, as an editor does after a Copy:
// xclip holding a text, and another client reading it at the same time. For
// the benchmarks and tests that paste from it.
#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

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

// Another client reading the CLIPBOARD as text, slowly: each INCR piece is
// taken pieceMs after it came, as a clipboard manager on a busy desktop or a
// client over a slow link does. While it reads, xclip answers no one else.
// It has begun once constructed.
class SlowReader {
public:
    explicit SlowReader(int pieceMs) : pieceMs_(pieceMs), thread_([this] { read(); }) {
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
                std::this_thread::sleep_for(std::chrono::milliseconds(pieceMs_));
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

    const int pieceMs_;
    std::mutex mutex_;
    std::condition_variable started_;
    bool reading_ = false;
    qsizetype bytes_ = 0;
    std::thread thread_;
};
