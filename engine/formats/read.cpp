#include "formats/read.h"

#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/minimessage.h"
#include "markup/reader.h"

namespace lumorra {

std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text,
                                   std::uint32_t defaultRgb, std::size_t* colorTags) {
    std::size_t ignored = 0;
    std::size_t& tags = colorTags != nullptr ? *colorTags : ignored;
    tags = 0;
    switch (format) {
    case Format::kFont:
    case Format::kSpan:
        return ReadMarkup(text, defaultRgb, &tags);
    case Format::kBbcode:
        return ReadBbcode(text, defaultRgb, &tags);
    case Format::kAnsi:
        return ReadAnsi(text, defaultRgb, &tags);
    case Format::kMiniMessage:
        return ReadMiniMessage(text, defaultRgb, &tags);
    }
    return {};
}

} // namespace lumorra
