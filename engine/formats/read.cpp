#include "formats/read.h"

#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/minimessage.h"
#include "markup/reader.h"

namespace lumorra {

std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text,
                                   std::uint32_t defaultRgb) {
    switch (format) {
    case Format::kFont:
    case Format::kSpan:
        return ReadMarkup(text, defaultRgb);
    case Format::kBbcode:
        return ReadBbcode(text, defaultRgb);
    case Format::kAnsi:
        return ReadAnsi(text, defaultRgb);
    case Format::kMiniMessage:
        return ReadMiniMessage(text, defaultRgb);
    }
    return {};
}

} // namespace lumorra
