// SPDX-License-Identifier: MIT
// Coloured text read back (--from): its characters written in --format
// with their colours and styles, or its text alone faded anew (--refade).
#pragma once

#include "run.h"
#include "streaming.h"

namespace cli {

// Reads the whole text before anything goes out: bad input (not UTF-8,
// unreadable as the format, without colour) throws an input Failure and
// writes nothing.
// A note says when styles were left out.
Generated readBack(const Settings& settings, lumorra::RandomSource& random,
                   const RunOutput& output);

} // namespace cli
