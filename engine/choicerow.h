// SPDX-License-Identifier: MIT
// A row of a list of choices that the tool takes by name and the window
// shows in a menu: the line modes and the motions are lists of these.
#pragma once

#include <optional>
#include <string_view>

namespace lumorra {

template <typename Value> struct ChoiceRow {
    // As the tool's option takes it.
    std::string_view name;
    Value value;
    // The menu entry: the caption (& before the access key) and its tip.
    const char* caption;
    const char* tip;
    // The tool's help, after the name.
    std::string_view help;
};

// The row of value, in a list in the order of its values.
template <typename Rows, typename Value> const auto& RowOf(const Rows& rows, Value value) {
    return rows[static_cast<std::size_t>(value)];
}

// The value a name stands for, spelt exactly; nothing otherwise.
template <typename Rows>
auto ValueByName(const Rows& rows, std::string_view name)
    -> std::optional<decltype(rows[0].value)> {
    for (const auto& row : rows) {
        if (row.name == name)
            return row.value;
    }
    return std::nullopt;
}

} // namespace lumorra
