// Visible text laid out on lines, as CSS lays out "white-space: normal" text.
#pragma once

#include "formats/styles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

// How a stretch of text is drawn: its colour and styles.
struct TextLook {
    std::uint32_t rgb;
    Styles styles;
    friend bool operator==(const TextLook&, const TextLook&) = default;
};

template <typename Char> struct LineRun {
    std::basic_string<Char> text;
    TextLook look;
};

using Utf8Run = LineRun<char>;

// Lays text out on lines the way CSS "white-space: normal" does: a run of
// spaces, tabs and line ends is one space, even across element boundaries,
// and no line starts or ends with one. The markup reader writes UTF-8, the
// Preview's page from a fade's colours UTF-16.
template <typename Char> class LineWriter {
public:
    // Text of a text node; keep is set inside PRE and its kin.
    void Text(std::basic_string_view<Char> text, TextLook look, bool keep) {
        for (const Char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!keep) {
                    Space(look);
                } else if (c == '\n') {
                    Visible('\n', look);
                } else {
                    Visible(c == '\t' ? '\t' : ' ', look);
                }
            } else {
                Visible(c, look);
            }
        }
    }

    // A collapsible space: dropped at the start of a line or after another.
    void Space(TextLook look) {
        if (pending_break_ || runs_.empty()) {
            return;
        }
        const Char last = runs_.back().text.back();
        if (last == ' ' || last == '\t' || last == '\n') {
            return;
        }
        Append(' ', look);
        trailing_space_ = true;
    }

    // The edge of a block: the line ends here, without making an empty one.
    void BlockEdge() {
        DropTrailingSpace();
        if (!runs_.empty() && runs_.back().text.back() != '\n') {
            pending_break_ = true;
        }
    }

    // BR: always a new line, so two in a row leave an empty one.
    void LineBreak(TextLook look) {
        DropTrailingSpace();
        Visible('\n', look);
    }

    std::vector<LineRun<Char>> Finish() {
        DropTrailingSpace();
        // A BR at the very end opens no line of its own.
        if (!runs_.empty() && runs_.back().text.back() == '\n') {
            Pop();
        }
        return std::move(runs_);
    }

private:
    void Visible(Char c, TextLook look) {
        if (pending_break_) {
            pending_break_ = false;
            Append('\n', look);
        }
        Append(c, look);
        trailing_space_ = false;
    }

    void Append(Char c, TextLook look) {
        if (runs_.empty() || runs_.back().look != look) {
            runs_.push_back({std::basic_string<Char>(), look});
        }
        runs_.back().text += c;
    }

    void Pop() {
        runs_.back().text.pop_back();
        if (runs_.back().text.empty()) {
            runs_.pop_back();
        }
    }

    void DropTrailingSpace() {
        if (trailing_space_) {
            Pop();
            trailing_space_ = false;
        }
    }

    std::vector<LineRun<Char>> runs_;
    bool trailing_space_ = false;
    bool pending_break_ = false;
};

} // namespace lumorra
