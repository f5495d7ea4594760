#include "colorspans.h"

#include <algorithm>

ColorSpans::ColorSpans(std::vector<ColorSpan> spans) : spans_(std::move(spans)) {}

namespace {

// The first span that ends after position.
auto firstEndingAfter(const std::vector<ColorSpan>& spans, qsizetype position) {
    return std::upper_bound(spans.begin(), spans.end(), position,
                            [](qsizetype p, const ColorSpan& s) { return p < s.end(); });
}

} // namespace

const ColorSpan* ColorSpans::at(qsizetype position) const {
    const auto span = firstEndingAfter(spans_, position);
    return span != spans_.end() && span->start <= position ? &*span : nullptr;
}

std::span<const ColorSpan> ColorSpans::overlapping(qsizetype from, qsizetype to) const {
    const auto first = firstEndingAfter(spans_, from);
    const auto last = std::partition_point(first, spans_.end(),
                                           [to](const ColorSpan& s) { return s.start < to; });
    return {first, last};
}

lumorra::Styles ColorSpans::widestStyles() const {
    lumorra::Styles widest;
    for (const ColorSpan& span : spans_) {
        widest.bold = widest.bold || span.styles.bold;
        widest.italic = widest.italic || span.styles.italic;
    }
    return widest;
}
