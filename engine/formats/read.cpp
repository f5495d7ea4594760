#include "formats/read.h"

#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/minimessage.h"
#include "markup/reader.h"

namespace lumorra {

std::vector<PreviewRun> ReadFormat(Format format, std::u16string_view text) {
    switch (format) {
    case Format::kFont:
    case Format::kSpan:
        return ReadMarkup(text);
    case Format::kBbcode:
        return ReadBbcode(text);
    case Format::kAnsi:
        return ReadAnsi(text);
    case Format::kMiniMessage:
        return ReadMiniMessage(text);
    }
    return {};
}

} // namespace lumorra
