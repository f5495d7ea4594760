// A tag that fades the run of text it holds from one colour to another
// itself, where a format has one: one tag for many characters rather than
// one a change of colour. A writer declares it as its Gradient, a policy
// with
//   Usable(options)                  whether the options' target has one
//   Begin(out, styles), End(out, styles)   before and after everything
//   Run(out, text, from, to, last)   text (white space too) as one run
//                                    fading from from to to; last when
//                                    nothing follows, so it may stay open
//   Bare(out, text)                  text without colour (kept text)
//   At(from, to, place, places)      the colour the reader gives the
//                                    place-th code point of a run
#pragma once

#include "formats/styles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumorra {

struct WriteOptions;

struct RunGradient {
    bool (*usable)(const WriteOptions& options);
    void (*begin)(std::u16string& out, Styles styles);
    void (*run)(std::u16string& out, std::u16string_view text, std::uint32_t from, std::uint32_t to,
                bool last);
    void (*bare)(std::u16string& out, std::u16string_view text);
    void (*end)(std::u16string& out, Styles styles);
    std::uint32_t (*at)(std::uint32_t from, std::uint32_t to, std::size_t place,
                        std::size_t places);
};

template <typename Gradient>
inline constexpr RunGradient kRunGradient = {
    &Gradient::Usable,
    [](std::u16string& out, Styles styles) { Gradient::Begin(out, styles); },
    [](std::u16string& out, std::u16string_view text, std::uint32_t from, std::uint32_t to,
       bool last) { Gradient::Run(out, text, from, to, last); },
    [](std::u16string& out, std::u16string_view text) { Gradient::Bare(out, text); },
    [](std::u16string& out, Styles styles) { Gradient::End(out, styles); },
    &Gradient::At,
};

} // namespace lumorra
