// SPDX-License-Identifier: MIT
// Reading markup back the way a web page shows it, for the Preview and
// --preview: the markup reader, the legacy colour rules it uses, and the
// terminal rendering of its runs.
#pragma once

#include "color/legacy.h"
#include "formats/ansi.h"
#include "formats/run.h"
#include "markup/reader.h"
