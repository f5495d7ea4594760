// SPDX-License-Identifier: MIT
// ICU's regular expressions, as the rest of the native text handling is
// ICU's.
#include "platform/native.h"

#include <unicode/uregex.h>

#include <memory>

namespace lumorra {
namespace {

struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};
using Regex = std::unique_ptr<URegularExpression, RegexCloser>;

class IcuPatterns final : public PatternFinder {
public:
    bool Find(std::u16string_view pattern, std::u16string_view text,
              std::vector<std::pair<std::size_t, std::size_t>>& matches,
              std::string& why) const override {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        const Regex regex(
            uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, &where, &status));
        if (U_FAILURE(status)) {
            why = std::string(u_errorName(status)) + " at offset " + std::to_string(where.offset);
            return false;
        }
        // ICU takes no null text, which an empty view may have.
        const char16_t* units = text.empty() ? u"" : text.data();
        uregex_setText(regex.get(), units, static_cast<int32_t>(text.size()), &status);
        while (U_SUCCESS(status) && uregex_findNext(regex.get(), &status)) {
            const auto start = static_cast<std::size_t>(uregex_start(regex.get(), 0, &status));
            const auto end = static_cast<std::size_t>(uregex_end(regex.get(), 0, &status));
            if (U_SUCCESS(status))
                matches.emplace_back(start, end);
        }
        if (U_FAILURE(status)) {
            why = u_errorName(status);
            return false;
        }
        return true;
    }
};

} // namespace

const PatternFinder& IcuPatternFinder() {
    static const IcuPatterns patterns;
    return patterns;
}

} // namespace lumorra
