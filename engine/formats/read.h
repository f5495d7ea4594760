// Reading any format back: the text and colours its consumer shows.
#pragma once

#include "formats/format.h"
#include "formats/run.h"

#include <vector>

namespace lumorra {

// Text that nothing colours gets defaultRgb. colorTags, when given, counts
// the tags that set a colour (colour sequences for ansi and minimessage), as
// WriteFormat counts what it writes.
std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text,
                                   std::uint32_t defaultRgb = kDefaultRgb,
                                   std::size_t* colorTags = nullptr);

} // namespace lumorra
