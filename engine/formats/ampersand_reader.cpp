/*
 * Reads chat-plugin colour text through the shared legacy-code reader, with "&" as the code sign.
 */
#include "formats/ampersand.h"

namespace lumorra {

std::vector<PreviewRun> ReadAmpersand(std::u16string_view text, std::uint32_t defaultRgb,
                                      std::size_t* colorTags) {
    return ReadLegacyCodes(text, u'&', true, defaultRgb, colorTags);
}

} // namespace lumorra
