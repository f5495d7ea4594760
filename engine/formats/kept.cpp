// SPDX-License-Identifier: MIT
#include "formats/kept.h"

#include "platform.h"

#include <algorithm>

namespace lumorra {
namespace {

// The platform's regular expressions: ICU's on the desktop and in the
// tool, the browser's own in the page.
const PatternFinder* Patterns(std::string& why) {
    const PatternFinder* patterns = CurrentPlatform().patterns;
    if (!patterns)
        why = "this build has no regular expressions";
    return patterns;
}

} // namespace

std::string KeepPatternError(std::u16string_view pattern) {
    std::string why;
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    if (const PatternFinder* patterns = Patterns(why))
        patterns->Find(pattern, std::u16string_view(), matches, why);
    return why;
}

std::variant<std::vector<KeptSpan>, std::string>
FindKept(std::u16string_view text, const std::vector<std::u16string>& patterns) {
    std::string why;
    const PatternFinder* finder = Patterns(why);
    if (!finder)
        return why;
    // Each unit is kept by the first pattern's match that covers it.
    std::vector<bool> owned(text.size(), false);
    std::vector<KeptSpan> found;
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    for (const std::u16string& pattern : patterns) {
        matches.clear();
        if (!finder->Find(pattern, text, matches, why))
            return why;
        for (const auto& [start, end] : matches) {
            if (end <= start || end > text.size())
                continue;
            if (std::find(owned.begin() + static_cast<std::ptrdiff_t>(start),
                          owned.begin() + static_cast<std::ptrdiff_t>(end),
                          true) != owned.begin() + static_cast<std::ptrdiff_t>(end))
                continue;
            std::fill(owned.begin() + static_cast<std::ptrdiff_t>(start),
                      owned.begin() + static_cast<std::ptrdiff_t>(end), true);
            found.push_back({start, end});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const KeptSpan& a, const KeptSpan& b) { return a.start < b.start; });
    return found;
}

} // namespace lumorra
