// Styles over the whole fade (the write options), and the styles a reader
// sees on each run of text.
#pragma once

namespace lumorra {

struct Styles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    // The game's scrambled text: only the game's codes, MiniMessage and JSON
    // have it; the other formats write nothing for it.
    bool obfuscated = false;

    // One of the four styles that every format writes.
    bool Any() const { return bold || italic || underline || strikethrough; }
    friend bool operator==(const Styles&, const Styles&) = default;
};

// Every style, in the order the writers write them.
inline constexpr bool Styles::*kStyleFields[] = {&Styles::bold, &Styles::italic, &Styles::underline,
                                                 &Styles::strikethrough, &Styles::obfuscated};

} // namespace lumorra
