/*
 * Builds the readers' lists of runs, so that neighbours made here always differ in colour or
 * styles.
 */
#include "formats/run.h"

namespace lumorra {

void AppendRun(std::vector<PreviewRun>& runs, std::u16string_view text, std::uint32_t rgb,
               Styles styles) {
    // Lets ReadMiniMessage flush between adjacent tags without leaving empty runs.
    if (text.empty())
        return;
    if (runs.empty() || runs.back().rgb != rgb || runs.back().styles != styles)
        runs.push_back({std::u16string(), rgb, styles});
    runs.back().text += text;
}

} // namespace lumorra
