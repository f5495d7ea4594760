#include "formats/stream.h"

#include "colorsequence.h"
#include "formats/registry.h"
#include "formats/stream_writer.h"
#include "platform.h"
#include "text/utf.h"

#include <algorithm>
#include <cstring>

namespace lumorra {

CharacterSplitter::CharacterSplitter(bool graphemes) : graphemes_(graphemes) {
    // Without a segmenter every code point stands alone, as for whole texts.
    if (graphemes)
        breaks_ = CurrentPlatform().graphemes->ForUtf8();
}

CharacterSplitter::~CharacterSplitter() = default;

std::string_view CharacterSplitter::Take(std::string_view bytes, bool last,
                                         std::vector<std::size_t>& ends) {
    ends.clear();
    std::string_view text = bytes;
    if (!held_.empty()) {
        joined_.assign(held_);
        joined_.append(bytes);
        held_.clear();
        text = joined_;
    }
    // A code point cut off at the end waits for the rest of its bytes.
    std::size_t whole = last ? text.size() : WholeCodePointsEnd(text);
    if (breaks_ && whole > 0) {
        if (breaks_->Ends(text.substr(0, whole), ends)) {
            // The last cluster may go on in the next piece: a combining
            // mark, a joiner or the second half of a flag.
            if (!last) {
                ends.pop_back();
                whole = ends.empty() ? 0 : ends.back();
            }
        }
    }
    held_.assign(text.substr(whole));
    return text.substr(0, whole);
}

void CharacterCounter::Count(std::string_view whole) {
    count_ += graphemes_ && !ends_.empty() ? ends_.size() : utf8::CountCodePoints(whole);
}

// The colour of each character in turn, from the sequence the whole text
// draws from too.
class FadeStream::Colors : public ColorSequence {
public:
    using ColorSequence::ColorSequence;
};

FadeStream::FadeStream(const FadeSettings& settings, std::size_t characters, RandomSource& random)
    : piece_(FormatOf(settings.format).piece), options_(settings.write),
      splitter_(settings.graphemes),
      colors_(std::make_unique<Colors>(settings, characters, random)), bare_(colors_->None()),
      packed_(colors_->Packed()) {}

void FadeStream::FillCodes(std::size_t count) {
    codes_.resize(count);
    colors_->Fill(codes_.data(), count);
}

FadeStream::~FadeStream() = default;

std::string_view FadeStream::Write(std::string_view bytes) {
    return (this->*piece_)(splitter_.Take(bytes, false, ends_), false);
}

std::string_view FadeStream::Finish() {
    return (this->*piece_)(splitter_.Take({}, true, ends_), true);
}

} // namespace lumorra
