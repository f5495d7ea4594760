// Reading any format back: the text and colours its consumer shows.
#pragma once

#include "formats/format.h"
#include "formats/run.h"

#include <vector>

namespace lumorra {

// font and span are both HTML and share the markup reader.
// Text that nothing colours gets defaultRgb.
std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text,
                                   std::uint32_t defaultRgb = kDefaultRgb);

} // namespace lumorra
