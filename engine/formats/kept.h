// Kept text: stretches that a fade leaves as they are (placeholders such as
// %player%, {name} and %%name%% that a plugin fills in later), written
// verbatim, uncoloured and never split, escaped only where the format would
// read them as its own markup. They take no place in the fade, which runs
// over the rest of the text as if they were not there.
#pragma once

#include "formats/write.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumorra {

// The pattern for the common placeholder forms, which ICU and JavaScript
// read alike.
inline constexpr std::u16string_view kPlaceholderPattern =
    u"%%[A-Za-z0-9_.:-]+%%|%[A-Za-z0-9_.:-]+%|\\{[A-Za-z0-9_.:-]+\\}";

struct KeptSpan {
    std::size_t start = 0; // units
    std::size_t end = 0;
};

// Where the patterns (the platform's regular expressions: ICU's, or the
// browser's in the page) match in text: the first match wins where two
// overlap, empty matches keep nothing. Returns the spans in order, or why
// a pattern is not one.
std::variant<std::vector<KeptSpan>, std::string>
FindKept(std::u16string_view text, const std::vector<std::u16string>& patterns);

// Why a pattern is not a regular expression, or empty when it is one.
std::string KeepPatternError(std::u16string_view pattern);

// Ends what is open before kept text: held white space goes out plain, a
// tag closes, a sequence format returns to no colour (its Reset, where it
// has one), and the kept text goes out as the format's Kept or Bare writes
// it.
template <typename Writer, typename Out, typename Char>
void WriteKeptText(WriterState& state, Styles styles, std::basic_string<Char>& held,
                   std::basic_string_view<Char> text, Out& out) {
    out.Reserve(kMarkupRoom + held.size() * kEscapeGrowth);
    if (!held.empty()) {
        if (state.open && !Writer::kSequences)
            Writer::Close(out);
        state.open = false;
        Writer::Plain(out, std::basic_string_view<Char>(held));
        held.clear();
    }
    if (state.open) {
        if constexpr (!Writer::kSequences) {
            Writer::Close(out);
        } else if constexpr (requires { Writer::Reset(out, styles); }) {
            Writer::Reset(out, styles);
        }
    }
    // A sequence format without a reset leaves the kept text in the colour
    // before it; the next character opens its own anyway.
    state.open = false;
    if constexpr (requires { Writer::Kept(out, text); }) {
        out.Reserve(text.size() * kEscapeGrowth + kMarkupRoom);
        Writer::Kept(out, text);
    } else {
        WriteBare<Writer>(text, out);
    }
}

// The whole text with its kept spans: colors has one code for each
// character outside them, ends (of those characters, as if the spans were
// cut out) when characters are clusters.
template <typename Writer>
std::size_t WriteKeptWith(std::u16string_view text, std::span<const KeptSpan> kept,
                          const CharacterColors& colors, WriteOptions options, std::u16string& out,
                          CharacterEnds ends) {
    const std::size_t base = out.size();
    out.reserve(base + kMarkupRoom + text.size() + colors.codes.size() * Writer::kFrame);
    Room<std::u16string> room(out, base);
    WriterState state;
    std::u16string held;
    BeginWriting<Writer>(state, options.styles, room);
    if (colors.codes.empty()) {
        // No colour at all (all of the text kept, or a fade that declines):
        // the kept spans stay whole all the same.
        std::size_t at = 0;
        for (const KeptSpan& span : kept) {
            WriteBare<Writer>(text.substr(at, span.start - at), room);
            WriteKeptText<Writer>(state, options.styles, held,
                                  text.substr(span.start, span.end - span.start), room);
            at = span.end;
        }
        WriteBare<Writer>(text.substr(at), room);
    } else {
        std::size_t at = 0;     // in text
        std::size_t restAt = 0; // in the text without its kept spans
        std::size_t code = 0;
        std::size_t endAt = 0;
        std::vector<std::size_t> localEnds;
        const auto fade = [&](std::u16string_view piece) {
            std::size_t count = 0;
            localEnds.clear();
            if (ends.empty()) {
                for (std::size_t i = 0; i < piece.size(); i = NextCodePoint(piece, i))
                    ++count;
            } else {
                while (endAt < ends.size() && ends[endAt] <= restAt + piece.size()) {
                    localEnds.push_back(ends[endAt++] - restAt);
                    ++count;
                }
            }
            WriteCharacters<Writer>(piece, CharacterEnds(localEnds), colors.codes.data() + code,
                                    colors.packed, options, state, held, room);
            code += count;
            restAt += piece.size();
        };
        for (const KeptSpan& span : kept) {
            fade(text.substr(at, span.start - at));
            WriteKeptText<Writer>(state, options.styles, held,
                                  text.substr(span.start, span.end - span.start), room);
            at = span.end;
        }
        fade(text.substr(at));
    }
    FinishWriting<Writer>(state, options.styles, held, room);
    out.resize(room.Used());
    return state.tags;
}

} // namespace lumorra
