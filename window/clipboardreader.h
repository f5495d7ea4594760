// SPDX-License-Identifier: MIT
// The clipboard's text for a paste, read without holding the event loop.
// QClipboard asks the owner and waits for the answer on the window's thread:
// a text of megabytes from another program comes in pieces, each waited for
// in 50 ms sleeps, and an owner that never answers holds the window for 5 s.
// So the text of another X client is read on a thread of its own, over a
// connection of its own; the window's own clipboard, and any platform other
// than X11, are read through QClipboard at once, as before.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct PastedText {
    enum class Outcome {
        kText,   // text holds what the owner offered
        kNoText, // the clipboard holds no text
        kFailed, // the owner gave up, or never answered
    };
    Outcome outcome = Outcome::kNoText;
    QString text;
};

class ClipboardReader : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const PastedText&)>;

    explicit ClipboardReader(QObject* parent = nullptr);
    // A read under way is abandoned: its result never arrives.
    ~ClipboardReader() override;

    // Reads the text of mode; done gets it in the event loop, or before
    // read() returns when it is at hand. While a read runs, a busy cursor is
    // shown and another read() is refused (false) without calling done.
    bool read(QClipboard::Mode mode, Done done);
    bool isReading() const { return worker_ != nullptr; }
    // Whether mode may hold text. Another X client is not asked (it may be
    // slow to answer, or busy sending a paste), so its clipboard may.
    static bool mayHoldText(QClipboard::Mode mode);

    // How long an owner may stay silent before the read ends as failed; the
    // same 5 s that Qt waits.
    static constexpr int kSilenceMs = 5000;

private:
    void finish(const PastedText& pasted);

    std::unique_ptr<std::thread> worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    Done done_;
};
