// SPDX-License-Identifier: MIT
// Character properties from tables written at build time from Unicode's
// data (text/tablegen.cpp), so that the engine needs no Unicode library
// for them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace lumorra::tables {

// Code points first to last, all with one value.
struct PropertyRange {
    char32_t first;
    char32_t last;
    int value;
};

// White_Space from U+0080 on; value 1.
extern const PropertyRange kWhiteSpace[];
extern const std::size_t kWhiteSpaceSize;
// Terminal cells from U+00A0 on where they are not 1.
extern const PropertyRange kCellWidth[];
extern const std::size_t kCellWidthSize;

// The value of c in a table of ascending ranges, or fallback outside them.
inline int Lookup(const PropertyRange* table, std::size_t size, char32_t c, int fallback) {
    const PropertyRange* end = table + size;
    const PropertyRange* range = std::upper_bound(
        table, end, c, [](char32_t v, const PropertyRange& r) { return v < r.first; });
    if (range == table)
        return fallback;
    --range;
    return c <= range->last ? range->value : fallback;
}

} // namespace lumorra::tables
