// SPDX-License-Identifier: MIT
#include "clipboardreader.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the read was abandoned.
constexpr int kCancelCheckMs = 50;
// How long an owner may stay silent before the request is made again.
constexpr int kAskAgainMs = 1000;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// One read of a selection as the requestor of the ICCCM's selection
// protocol, with its INCR transfer for texts larger than a request.
class SelectionRead {
public:
    // owner: the selection's owner when the paste was asked for.
    SelectionRead(xcb_atom_t selection, xcb_window_t owner, const std::atomic<bool>& cancel)
        : cancel_(cancel), pasteOwner_(owner), selectionAtom_(selection) {}
    ~SelectionRead() {
        if (connection_)
            xcb_disconnect(connection_);
    }

    PastedText run() {
        if (!connect())
            return {PastedText::Outcome::kFailed, {}};
        // An owner that has no UTF-8 may still have Latin-1, as QClipboard asks.
        for (const xcb_atom_t target : {utf8_, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
            // A text that came cut is asked for once more.
            for (int attempt = 0; attempt < 2; ++attempt) {
                XcbReply<xcb_generic_event_t> event = convert(target);
                if (!event)
                    return {PastedText::Outcome::kFailed, {}};
                property_ = reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property;
                if (property_ == XCB_ATOM_NONE)
                    break; // refused: no text of this kind
                std::optional<PastedText> pasted = readProperty();
                if (pasted)
                    return *pasted;
                if (cancel_)
                    break;
            }
            if (property_ != XCB_ATOM_NONE)
                return {PastedText::Outcome::kFailed, {}};
        }
        return {PastedText::Outcome::kNoText, {}};
    }

private:
    xcb_atom_t selection() const { return selectionAtom_ ? selectionAtom_ : clipboard_; }

    bool connect() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_))
            return false;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &events);
        const char* names[] = {"CLIPBOARD",       "UTF8_STRING",     "INCR",
                               "_LUMORRA_PASTE",  "_LUMORRA_PASTE1", "_LUMORRA_PASTE2",
                               "_LUMORRA_PASTE3", "_LUMORRA_PASTE4"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(connection_, 0, std::strlen(names[i]), names[i]);
        xcb_atom_t* atoms[] = {&clipboard_, &utf8_,    &incr_,    &asks_[0],
                               &asks_[1],   &asks_[2], &asks_[3], &asks_[4]};
        static_assert(std::size(atoms) == std::size(names));
        for (std::size_t i = 0; i < std::size(names); ++i) {
            XcbReply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_, cookies[i], nullptr));
            if (!reply)
                return false;
            *atoms[i] = reply->atom;
        }
        return true;
    }

    // The owner's answer to a request for target. An owner busy sending its
    // text to another client may drop a request unanswered (xclip does, for
    // the whole of a long INCR transfer), so the request is made again each
    // kAskAgainMs until kSilenceMs have passed, each time into a property of
    // its own: the first answer counts, and a late answer to an earlier
    // request writes a property that is never read.
    // Asked only while the client that owned the selection when the paste
    // was asked for still owns it: once it has a new owner (the window
    // itself, after a Copy), the text the paste was for is gone.
    XcbReply<xcb_generic_event_t> convert(xcb_atom_t target) {
        const auto silentUntil =
            Clock::now() + std::chrono::milliseconds(ClipboardReader::kSilenceMs);
        for (std::size_t ask = 0; ask < std::size(asks_); ++ask) {
            if (owner() != pasteOwner_)
                return nullptr;
            property_ = asks_[ask];
            writes_.clear();
            lastTake_ = 0;
            xcb_convert_selection(connection_, window_, selection(), target, asks_[ask],
                                  XCB_CURRENT_TIME);
            xcb_flush(connection_);
            const auto askAgain = Clock::now() + std::chrono::milliseconds(kAskAgainMs);
            XcbReply<xcb_generic_event_t> event = waitFor(
                [this, target](xcb_generic_event_t* e) {
                    const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(e);
                    return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                           notify->requestor == window_ && notify->target == target;
                },
                ask + 1 < std::size(asks_) ? std::min(askAgain, silentUntil) : silentUntil);
            if (event || cancel_ || xcb_connection_has_error(connection_) ||
                Clock::now() >= silentUntil)
                return event;
        }
        return nullptr;
    }

    xcb_window_t owner() {
        XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection()), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // The next event that matches, or none when the owner stays silent
    // for kSilenceMs (or until deadline), the connection breaks or the read
    // is abandoned.
    template <typename Match>
    XcbReply<xcb_generic_event_t> waitFor(Match match,
                                          std::optional<Clock::time_point> until = {}) {
        const auto deadline =
            until.value_or(Clock::now() + std::chrono::milliseconds(ClipboardReader::kSilenceMs));
        for (;;) {
            while (!pending_.empty()) {
                XcbReply<xcb_generic_event_t> owned = std::move(pending_.front());
                pending_.pop_front();
                if (match(owned.get()))
                    return owned;
            }
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                XcbReply<xcb_generic_event_t> owned(event);
                count(event);
                if (match(event))
                    return owned;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (cancel_ || left <= 0 || xcb_connection_has_error(connection_))
                return nullptr;
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&socket, 1, static_cast<int>(std::min<long long>(left, kCancelCheckMs)));
        }
    }

    // Each value the owner writes into the property, by the request of this
    // connection the server had done last, to find one written over before
    // it was read.
    void count(const xcb_generic_event_t* event) {
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && changed->window == window_ &&
            changed->atom == property_ && changed->state == XCB_PROPERTY_NEW_VALUE)
            writes_.push_back(event->full_sequence);
    }

    // The whole property, deleted once read, which tells an INCR owner to
    // send the next piece; overwritten_ tells whether the owner wrote it
    // twice before it was read. xclip sends a piece at any deletion on a window it sends to, so
    // another client finishing its read of xclip's text as this read begins
    // has a piece written over the last: the text would come cut.
    XcbReply<xcb_get_property_reply_t> takeProperty() {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
        XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, cookie, nullptr));
        // Every write before the reply has its event queued by now.
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
            count(event);
            pending_.emplace_back(event);
        }
        // Writes since the last take that the server saw before this one.
        const auto read = std::count_if(writes_.begin(), writes_.end(), [&](uint32_t write) {
            return write >= lastTake_ && write < cookie.sequence;
        });
        lastTake_ = cookie.sequence;
        if (read > 1)
            overwritten_ = true;
        return reply;
    }

    static void append(std::vector<char>& bytes, xcb_get_property_reply_t* reply) {
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
        bytes.insert(bytes.end(), value, value + xcb_get_property_value_length(reply));
    }

    // The text, or none when a piece was written over: the transfer is then
    // read to its end, so that the owner can answer again.
    std::optional<PastedText> readProperty() {
        overwritten_ = false;
        XcbReply<xcb_get_property_reply_t> reply = takeProperty();
        if (!reply)
            return PastedText{PastedText::Outcome::kFailed, {}};
        std::vector<char> bytes;
        xcb_atom_t type = reply->type;
        // A piece read first: the owner is sending pieces.
        if (type != incr_ && !overwritten_) {
            append(bytes, reply.get());
        } else {
            // The owner sends piece after piece, each when the last was
            // deleted, and an empty one at the end.
            for (;;) {
                XcbReply<xcb_generic_event_t> event = waitFor([this](xcb_generic_event_t* e) {
                    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                        return false;
                    const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(e);
                    return changed->window == window_ && changed->atom == property_ &&
                           changed->state == XCB_PROPERTY_NEW_VALUE;
                });
                if (!event)
                    return PastedText{PastedText::Outcome::kFailed, {}};
                reply = takeProperty();
                if (!reply)
                    return PastedText{PastedText::Outcome::kFailed, {}};
                if (xcb_get_property_value_length(reply.get()) == 0)
                    break;
                type = reply->type;
                append(bytes, reply.get());
            }
        }
        if (overwritten_)
            return std::nullopt;
        const auto size = static_cast<qsizetype>(bytes.size());
        // Decoded as QClipboard decodes each kind of text.
        if (type == XCB_ATOM_STRING)
            return PastedText{PastedText::Outcome::kText, QString::fromLatin1(bytes.data(), size)};
        return PastedText{PastedText::Outcome::kText, QString::fromUtf8(bytes.data(), size)};
    }

    const std::atomic<bool>& cancel_;
    const xcb_window_t pasteOwner_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t selectionAtom_ = 0;
    xcb_atom_t clipboard_ = 0;
    xcb_atom_t utf8_ = 0;
    xcb_atom_t incr_ = 0;
    // One property for each request, as many as fit in kSilenceMs.
    xcb_atom_t asks_[ClipboardReader::kSilenceMs / kAskAgainMs] = {};
    // The property the owner answered in, the writes into it and the last
    // time it was taken, as sequence numbers of this connection's requests.
    xcb_atom_t property_ = 0;
    std::vector<uint32_t> writes_;
    uint32_t lastTake_ = 0;
    bool overwritten_ = false;
    // Events read while taking the property, still to be looked at.
    std::deque<XcbReply<xcb_generic_event_t>> pending_;
};

bool readInPlace(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return QGuiApplication::platformName() != QLatin1String("xcb") ||
           (mode == QClipboard::Selection ? clipboard->ownsSelection()
                                          : clipboard->ownsClipboard());
}

// The owner of selection (CLIPBOARD when 0) now, asked over the window's own
// connection so that it is the owner as the paste was asked for.
xcb_window_t ownerNow(xcb_atom_t selection) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return XCB_NONE;
    if (!selection) {
        XcbReply<xcb_intern_atom_reply_t> clipboard(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr));
        if (!clipboard)
            return XCB_NONE;
        selection = clipboard->atom;
    }
    XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : XCB_NONE;
}

PastedText readAtOnce(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText())
        return {};
    return {PastedText::Outcome::kText, data->text()};
}

} // namespace

ClipboardReader::ClipboardReader(QObject* parent) : QObject(parent) {}

ClipboardReader::~ClipboardReader() {
    if (!worker_)
        return;
    *cancel_ = true;
    worker_->join();
    QApplication::restoreOverrideCursor();
}

bool ClipboardReader::read(QClipboard::Mode mode, Done done) {
    if (worker_)
        return false;
    if (readInPlace(mode)) {
        done(readAtOnce(mode));
        return true;
    }
    done_ = std::move(done);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const xcb_atom_t selection = mode == QClipboard::Selection ? XCB_ATOM_PRIMARY : 0;
    const xcb_window_t owner = ownerNow(selection);
    worker_ = std::make_unique<std::thread>([this, selection, owner, cancel = cancel_] {
        PastedText pasted = SelectionRead(selection, owner, *cancel).run();
        // Dropped by Qt if the reader is gone by then.
        QMetaObject::invokeMethod(
            this, [this, pasted = std::move(pasted)] { finish(pasted); }, Qt::QueuedConnection);
    });
    return true;
}

bool ClipboardReader::mayHoldText(QClipboard::Mode mode) {
    return !readInPlace(mode) || readAtOnce(mode).outcome == PastedText::Outcome::kText;
}

void ClipboardReader::finish(const PastedText& pasted) {
    worker_->join();
    worker_.reset();
    QApplication::restoreOverrideCursor();
    const Done done = std::move(done_);
    done(pasted);
}
