#include "markup/reader.h"

#include "platform.h"

namespace lumorra {

std::vector<PreviewRun> ReadMarkup(std::u16string_view markup, std::uint32_t defaultRgb,
                                   std::size_t* colorTags) {
    return CurrentPlatform().markup->Read(markup, defaultRgb, colorTags);
}

} // namespace lumorra
