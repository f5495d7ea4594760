// SPDX-License-Identifier: MIT
// ICU's break iterators follow Unicode's segmentation rules and data for
// the ICU version on the machine; no table of our own.
#include "platform/native.h"

#include "text/utf.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace lumorra {
namespace {

using BreakIterator = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;

// The offset after each piece that iterator finds in text.
std::vector<std::size_t> Boundaries(UBreakIteratorType type, std::u16string_view text, bool& ok) {
    std::vector<std::size_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    const BreakIterator breaks(
        ubrk_open(type, "", text.data(), static_cast<int32_t>(text.size()), &status), &ubrk_close);
    ok = U_SUCCESS(status);
    if (!ok)
        return ends;
    for (int32_t end = ubrk_following(breaks.get(), 0); end != UBRK_DONE;
         end = ubrk_next(breaks.get()))
        ends.push_back(static_cast<std::size_t>(end));
    return ends;
}

// A character break iterator over UTF-8 in place; its offsets are byte
// offsets.
class IcuUtf8Graphemes final : public Utf8Graphemes {
public:
    static std::unique_ptr<Utf8Graphemes> Open() {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            if (iterator)
                ubrk_close(iterator);
            return nullptr;
        }
        return std::unique_ptr<Utf8Graphemes>(new IcuUtf8Graphemes(iterator));
    }
    ~IcuUtf8Graphemes() override {
        ubrk_close(iterator_);
        if (text_)
            utext_close(text_);
    }
    IcuUtf8Graphemes(const IcuUtf8Graphemes&) = delete;
    IcuUtf8Graphemes& operator=(const IcuUtf8Graphemes&) = delete;

    bool Ends(std::string_view text, std::vector<std::size_t>& ends) override {
        UErrorCode status = U_ZERO_ERROR;
        text_ = utext_openUTF8(text_, text.data(), static_cast<std::int64_t>(text.size()), &status);
        ubrk_setUText(iterator_, text_, &status);
        if (U_FAILURE(status))
            return false;
        for (int32_t end = ubrk_following(iterator_, 0); end != UBRK_DONE;
             end = ubrk_next(iterator_))
            ends.push_back(static_cast<std::size_t>(end));
        return true;
    }

private:
    explicit IcuUtf8Graphemes(UBreakIterator* iterator) : iterator_(iterator) {}
    UBreakIterator* iterator_;
    UText* text_ = nullptr;
};

class IcuGraphemes final : public GraphemeSegmenter {
public:
    std::vector<std::size_t> Ends(std::u16string_view text) const override {
        bool ok = false;
        std::vector<std::size_t> ends = Boundaries(UBRK_CHARACTER, text, ok);
        if (ok)
            return ends;
        // Without break data every code point stands alone.
        for (std::size_t i = 0; i < text.size();) {
            i += SurrogatePairAt(text, i) ? 2 : 1;
            ends.push_back(i);
        }
        return ends;
    }
    std::unique_ptr<Utf8Graphemes> ForUtf8() const override { return IcuUtf8Graphemes::Open(); }
};

class IcuLines final : public LineBreaker {
public:
    std::vector<std::size_t> Breaks(std::u16string_view text) const override {
        bool ok = false;
        return Boundaries(UBRK_LINE, text, ok);
    }
};

} // namespace

const GraphemeSegmenter& IcuGraphemeSegmenter() {
    static const IcuGraphemes segmenter;
    return segmenter;
}

const LineBreaker& IcuLineBreaker() {
    static const IcuLines breaker;
    return breaker;
}

} // namespace lumorra
