// Reading any format back: the text and colours its consumer shows.
#pragma once

#include "formats/format.h"
#include "formats/run.h"

#include <vector>

namespace lumorra {

// font and span are both HTML and share the markup reader.
std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text);

} // namespace lumorra
