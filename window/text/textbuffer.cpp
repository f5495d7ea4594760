#include "textbuffer.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A text of this many code units (32 MiB) or more is moved by the buffer
// itself. The C library maps an allocation that large on its own and unmaps
// it when freed, so the advice below reaches no memory handed out again.
constexpr qsizetype kLargeText = qsizetype(1) << 24;

// Fresh memory is touched a page at a time, a fault each: copying a text
// of 64 MB into 4 KiB pages held a key for a fifth of a second on a virtual
// machine, and into huge pages, where the system has them, a tenth of that.
void adviseHugePages(const void* data, std::size_t bytes) {
#ifdef Q_OS_LINUX
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace

// Room for an edit that makes a large text size units long, with some to
// grow, in memory advised to take huge pages. A text that a reader on
// another thread shares is copied here rather than by QString; one that has
// no room left grows in place, where only the pages written are touched.
void TextBuffer::makeRoom(qsizetype size) {
    if (size < kLargeText)
        return;
    if (!text_.isDetached()) {
        QString moved;
        moved.reserve(size + size / 4);
        adviseHugePages(moved.constData(),
                        static_cast<std::size_t>(moved.capacity()) * sizeof(QChar));
        moved.append(text_.constData(), text_.size());
        text_ = std::move(moved);
    } else if (size > text_.capacity()) {
        text_.reserve(size + size / 4);
        adviseHugePages(text_.constData(),
                        static_cast<std::size_t>(text_.capacity()) * sizeof(QChar));
    }
}

void TextBuffer::setText(const QString& text) {
    text_ = text;
    history_.clear();
}

std::optional<TextBuffer::Change> TextBuffer::replace(qsizetype from, qsizetype to,
                                                      const QString& text, Kind kind) {
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    if (from == to && text.isEmpty())
        return std::nullopt;
    Change change{from, text_.mid(from, to - from), text};
    history_.record(change, kind);
    makeRoom(text_.size() - (to - from) + text.size());
    text_.replace(from, to - from, text);
    return change;
}

std::optional<TextBuffer::Change> TextBuffer::undo() {
    const auto step = history_.takeUndo();
    if (!step)
        return std::nullopt;
    makeRoom(text_.size() - step->inserted.size() + step->removed.size());
    text_.replace(step->position, step->inserted.size(), step->removed);
    return Change{step->position, step->inserted, step->removed};
}

std::optional<TextBuffer::Change> TextBuffer::redo() {
    const auto step = history_.takeRedo();
    if (!step)
        return std::nullopt;
    makeRoom(text_.size() - step->removed.size() + step->inserted.size());
    text_.replace(step->position, step->removed.size(), step->inserted);
    return step;
}
