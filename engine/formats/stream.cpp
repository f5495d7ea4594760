#include "formats/stream.h"

#include "channel.h"
#include "formats/registry.h"
#include "formats/stream_writer.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstring>

namespace lumorra {

// ICU's character break iterator over UTF-8 in place; its offsets are byte
// offsets.
struct CharacterSplitter::Breaks {
    UBreakIterator* iterator = nullptr;
    UText* text = nullptr;
    ~Breaks() {
        if (iterator)
            ubrk_close(iterator);
        if (text)
            utext_close(text);
    }
};

CharacterSplitter::CharacterSplitter(bool graphemes) : graphemes_(graphemes) {
    if (!graphemes)
        return;
    breaks_ = std::make_unique<Breaks>();
    UErrorCode status = U_ZERO_ERROR;
    breaks_->iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    // Without break data every code point stands alone, as for whole texts.
    if (U_FAILURE(status))
        breaks_.reset();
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
    std::size_t whole = text.size();
    if (!last) {
        const std::size_t back = text.size() > 4 ? text.size() - 4 : 0;
        for (std::size_t i = text.size(); i-- > back;) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if ((byte & 0xC0) != 0x80) {
                if (i + utf8::SequenceBytes(byte) > text.size())
                    whole = i;
                break;
            }
        }
    }
    if (breaks_ && whole > 0) {
        UErrorCode status = U_ZERO_ERROR;
        breaks_->text =
            utext_openUTF8(breaks_->text, text.data(), static_cast<std::int64_t>(whole), &status);
        ubrk_setUText(breaks_->iterator, breaks_->text, &status);
        if (U_SUCCESS(status)) {
            for (int32_t end = ubrk_following(breaks_->iterator, 0); end != UBRK_DONE;
                 end = ubrk_next(breaks_->iterator))
                ends.push_back(static_cast<std::size_t>(end));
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

// The colour of each character in turn, as FadeColors gives the whole text.
class FadeStream::Colors {
public:
    Colors(const FadeSettings& settings, std::size_t n, RandomSource& random)
        : random_(random), blend_(settings.blend) {
        const Method method = settings.method;
        split_ = n;
        total_ = n;
        if (n == 0)
            return;
        const bool classic = settings.ClassicColors();
        if (method == Method::kMiddleFade || method == Method::kOriginalFade) {
            std::size_t head = n;
            if (method == Method::kMiddleFade) {
                const auto middle = MiddleHeadCharacters(n, settings.percent);
                if (!middle)
                    return;
                head = *middle;
            }
            split_ = head;
            kind_ = classic ? Kind::kChannels : Kind::kStops;
            runs_[0].count = head;
            runs_[1].count = n - head;
            if (classic) {
                const Channels from = SplitColor(settings.start);
                const Channels to = SplitColor(settings.end);
                runs_[0].from = from;
                runs_[0].step = StepsBetween(from, to, head);
                runs_[1].from = to;
                runs_[1].step = StepsBetween(to, from, n - head);
            } else if (method == Method::kMiddleFade) {
                runs_[0].stops = {{settings.start, 0}, {settings.end, 1}};
                runs_[1].stops = {{settings.end, 0}, {settings.start, 1}};
            } else {
                runs_[0].stops = settings.stops;
                if (runs_[0].stops.empty())
                    runs_[0].stops = {{settings.start, 0}, {settings.end, 1}};
            }
        } else if (method == Method::kNewFade) {
            kind_ = Kind::kNew;
            packed_ = true;
            value_ = settings.start.Value();
            step_ = (static_cast<std::int64_t>(settings.end.Value()) - settings.start.Value()) /
                    static_cast<std::int64_t>(n);
        } else if (method == Method::kRandomColors) {
            kind_ = Kind::kRandom;
            packed_ = true;
        }
    }

    bool None() const { return kind_ == Kind::kNone; }
    bool Packed() const { return packed_; }

    // The colours of the next count characters.
    void Fill(std::uint32_t* codes, std::size_t count) {
        // The channel runs, most of every fade, in a loop of their own
        // without the choice of kind for every character.
        if (kind_ == Kind::kChannels && k_ > 0 && k_ + count <= total_) {
            for (std::size_t i = 0; i < count;) {
                const bool head = k_ < split_;
                const Run& run = runs_[head ? 0 : 1];
                const std::size_t runEnd = head ? split_ : total_;
                const std::size_t offset = head ? 0 : split_;
                // A run's first character takes its colour as it stands.
                if (k_ == offset) {
                    codes[i++] = Next();
                    continue;
                }
                for (; i < count && k_ < runEnd; ++i, ++k_) {
                    const auto at = static_cast<double>(k_ - offset);
                    codes[i] = Pack(channel::ChannelAt(run.from.red, run.step.red, at),
                                    channel::ChannelAt(run.from.green, run.step.green, at),
                                    channel::ChannelAt(run.from.blue, run.step.blue, at));
                }
            }
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            codes[i] = Next();
    }

private:
    std::uint32_t Next() {
        // Past the count only when a file changed between the passes: the
        // last colour goes on.
        const std::size_t k = std::min(k_++, total_ - 1);
        switch (kind_) {
        case Kind::kChannels: {
            const bool head = k < split_;
            const Run& run = runs_[head ? 0 : 1];
            const std::size_t position = head ? k : k - split_;
            if (position == 0)
                return Pack(static_cast<unsigned>(run.from.red),
                            static_cast<unsigned>(run.from.green),
                            static_cast<unsigned>(run.from.blue));
            const auto at = static_cast<double>(position);
            return Pack(channel::ChannelAt(run.from.red, run.step.red, at),
                        channel::ChannelAt(run.from.green, run.step.green, at),
                        channel::ChannelAt(run.from.blue, run.step.blue, at));
        }
        case Kind::kStops: {
            const bool head = k < split_;
            const Run& run = runs_[head ? 0 : 1];
            return StopColor(run.stops, head ? k : k - split_, run.count, blend_);
        }
        case Kind::kNew: {
            const ColorValue value = value_;
            value_ = static_cast<ColorValue>(value_ + step_);
            return static_cast<std::uint32_t>(value);
        }
        case Kind::kRandom:
            return static_cast<std::uint32_t>(RandomColor(random_));
        case Kind::kNone:
            break;
        }
        return 0;
    }

    enum class Kind { kNone, kChannels, kStops, kNew, kRandom };

    // One stretch of a fade: the whole Original Fade, or either half of a
    // Middle Fade.
    struct Run {
        Channels from;
        Channels step;
        std::vector<PlacedStop> stops;
        std::size_t count = 0;
    };

    static Channels StepsBetween(const Channels& from, const Channels& to, std::size_t count) {
        const auto c = static_cast<double>(count);
        return {(to.blue - from.blue) / c, (to.green - from.green) / c, (to.red - from.red) / c};
    }

    static std::uint32_t Pack(unsigned red, unsigned green, unsigned blue) {
        return Color::RgbOf(red, green, blue);
    }

    RandomSource& random_;
    Blend blend_;
    Kind kind_ = Kind::kNone;
    bool packed_ = false;
    Run runs_[2];
    std::size_t split_ = 0;
    std::size_t total_ = 0;
    std::size_t k_ = 0;
    ColorValue value_ = 0;
    std::int64_t step_ = 0;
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
