#include "formats/run.h"

namespace lumorra {

void AppendRun(std::vector<PreviewRun>& runs, std::u16string_view text, std::uint32_t rgb) {
    if (text.empty())
        return;
    if (runs.empty() || runs.back().rgb != rgb)
        runs.push_back({std::u16string(), rgb});
    runs.back().text += text;
}

} // namespace lumorra
