#include "textbuffer.h"

#include <algorithm>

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
    text_.replace(from, to - from, text);
    return change;
}

std::optional<TextBuffer::Change> TextBuffer::undo() {
    const auto step = history_.takeUndo();
    if (!step)
        return std::nullopt;
    text_.replace(step->position, step->inserted.size(), step->removed);
    return Change{step->position, step->inserted, step->removed};
}

std::optional<TextBuffer::Change> TextBuffer::redo() {
    const auto step = history_.takeRedo();
    if (!step)
        return std::nullopt;
    text_.replace(step->position, step->removed.size(), step->inserted);
    return step;
}
