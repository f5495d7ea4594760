#include "formats/kept.h"

#include "text/utf.h"

#include <unicode/uregex.h>

#include <memory>

namespace lumorra {
namespace {

struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};
using Regex = std::unique_ptr<URegularExpression, RegexCloser>;

// ICU's regular expressions, as the rest of the text handling is ICU's.
Regex Compile(std::u16string_view pattern, std::string& why) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    Regex regex(
        uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, &where, &status));
    if (U_FAILURE(status)) {
        why = std::string(u_errorName(status)) + " at offset " + std::to_string(where.offset);
        return nullptr;
    }
    return regex;
}

} // namespace

std::string KeepPatternError(std::u16string_view pattern) {
    std::string why;
    Compile(pattern, why);
    return why;
}

std::variant<std::vector<KeptSpan>, std::string>
FindKept(std::u16string_view text, const std::vector<std::u16string>& patterns) {
    // Each unit is kept by the first pattern's match that covers it.
    std::vector<std::size_t> owner(text.size(), 0);
    std::vector<KeptSpan> found;
    for (const std::u16string& pattern : patterns) {
        std::string why;
        const Regex regex = Compile(pattern, why);
        if (!regex)
            return why;
        UErrorCode status = U_ZERO_ERROR;
        uregex_setText(regex.get(), text.data(), static_cast<int32_t>(text.size()), &status);
        while (U_SUCCESS(status) && uregex_findNext(regex.get(), &status)) {
            const auto start = static_cast<std::size_t>(uregex_start(regex.get(), 0, &status));
            const auto end = static_cast<std::size_t>(uregex_end(regex.get(), 0, &status));
            if (U_FAILURE(status) || end <= start)
                continue;
            bool free = true;
            for (std::size_t i = start; i < end && free; ++i)
                free = owner[i] == 0;
            if (!free)
                continue;
            for (std::size_t i = start; i < end; ++i)
                owner[i] = 1;
            found.push_back({start, end});
        }
        if (U_FAILURE(status))
            return std::string(u_errorName(status));
    }
    std::sort(found.begin(), found.end(),
              [](const KeptSpan& a, const KeptSpan& b) { return a.start < b.start; });
    return found;
}

} // namespace lumorra
