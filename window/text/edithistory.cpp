#include "edithistory.h"

void EditHistory::record(Edit edit, Kind kind) {
    for (const Edit& dropped : redo_)
        units_ -= unitsOf(dropped);
    redo_.clear();
    if (merge(edit, kind))
        return trim();
    units_ += unitsOf(edit);
    undo_.push_back({std::move(edit), kind});
    trim();
}

bool EditHistory::merge(const Edit& edit, Kind kind) {
    if (undo_.empty() || kind == Kind::Other)
        return false;
    const Kind lastKind = undo_.back().kind;
    Edit& last = undo_.back().edit;
    const auto isDeletion = [](Kind k) {
        return k == Kind::DeleteForward || k == Kind::DeleteBackward;
    };
    if (kind == Kind::Typing) {
        // Typing over a selection starts a step; what follows joins it.
        if (lastKind != Kind::Typing || !edit.removed.isEmpty() ||
            last.position + last.inserted.size() != edit.position)
            return false;
        last.inserted += edit.inserted;
    } else {
        // Delete and Backspace join any deletion they touch, whichever key
        // made it, as in Qt's own boxes: one at the same place goes on to
        // the right, one that ends where the step starts goes on to the left.
        if (!isDeletion(lastKind) || !last.inserted.isEmpty())
            return false;
        if (edit.position == last.position) {
            last.removed += edit.removed;
        } else if (edit.position + edit.removed.size() == last.position) {
            last.removed.prepend(edit.removed);
            last.position = edit.position;
        } else {
            return false;
        }
    }
    units_ += unitsOf(edit);
    return true;
}

// The newest step stays whatever its size: deleting a whole box of 32 Mi
// units, or pasting 16 MB over 16 MB, can always be undone.
void EditHistory::trim() {
    while (units_ > kMaxUnits && undo_.size() > 1) {
        units_ -= unitsOf(undo_.front().edit);
        undo_.pop_front();
    }
}

std::optional<EditHistory::Edit> EditHistory::takeUndo() {
    if (undo_.empty())
        return std::nullopt;
    Edit edit = std::move(undo_.back().edit);
    undo_.pop_back();
    redo_.push_back(edit);
    return edit;
}

std::optional<EditHistory::Edit> EditHistory::takeRedo() {
    if (redo_.empty())
        return std::nullopt;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    // A redone step never joins the typing before it.
    undo_.push_back({edit, Kind::Other});
    return edit;
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
    units_ = 0;
}
