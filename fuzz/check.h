// SPDX-License-Identifier: MIT
// How the fuzz targets fail: a broken invariant aborts with its condition
// and place, which libFuzzer reports as a crash and keeps the input of.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FailCheck(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond))                                                                               \
            FailCheck(#cond, __FILE__, __LINE__);                                                  \
    } while (0)
