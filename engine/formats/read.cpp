/*
 * Looks up a format's reader and runs it with a tag counter that exists even when the caller
 * passes none.
 */
#include "formats/read.h"

#include "formats/registry.h"

namespace lumorra {

std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text,
                                   std::uint32_t defaultRgb, std::size_t* colorTags) {
    std::size_t ignored = 0;
    std::size_t& tags = colorTags != nullptr ? *colorTags : ignored;
    // Zeroed first because ReadMiniMessage only increments it.
    tags = 0;
    return FormatOf(format).read(text, defaultRgb, &tags);
}

} // namespace lumorra
