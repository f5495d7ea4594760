// Styles over the whole fade (the write options), and the styles a reader
// sees on each run of text.
#pragma once

namespace lumorra {

struct Styles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool Any() const { return bold || italic || underline || strikethrough; }
    friend bool operator==(const Styles&, const Styles&) = default;
};

} // namespace lumorra
