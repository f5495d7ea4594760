// The undo and redo steps of a text box. Steps are grouped as Qt's own text
// boxes group them: typing goes together while it stays in one place, as do
// Delete and Backspace presses; anything else is a step of its own. The
// steps before the newest hold at most kMaxUnits code units of text with
// it; the oldest go first.
#pragma once

#include <QString>

#include <deque>
#include <optional>
#include <vector>

class EditHistory {
public:
    static constexpr qsizetype kMaxUnits = 24 * 1024 * 1024;

    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };
    // How an edit may join the step before it.
    enum class Kind { Typing, DeleteForward, DeleteBackward, Other };

    void record(Edit edit, Kind kind);
    // The step to undo (its inverse is for the caller to apply); it moves
    // to the redo side.
    std::optional<Edit> takeUndo();
    std::optional<Edit> takeRedo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void clear();
    qsizetype heldUnits() const { return units_; }

private:
    struct Step {
        Edit edit;
        Kind kind;
    };
    static qsizetype unitsOf(const Edit& edit) {
        return edit.removed.size() + edit.inserted.size();
    }
    bool merge(const Edit& edit, Kind kind);
    void trim();

    std::deque<Step> undo_;
    std::vector<Edit> redo_;
    qsizetype units_ = 0;
};
