#include "formats/stream.h"

#include "channel.h"
#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/font.h"
#include "formats/minimessage.h"
#include "formats/span.h"
#include "text/whitespace.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstring>

namespace lumorra {
namespace {

// Bytes in the UTF-8 sequence that starts with lead.
inline std::size_t SequenceBytes(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The byte offset after the character that starts at i.
inline std::size_t NextCodePoint(std::string_view text, std::size_t i) {
    return std::min(text.size(), i + SequenceBytes(static_cast<unsigned char>(text[i])));
}

char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t end) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = end - i;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return value;
}

// Whether every code point of a character is white space, as the writers
// of whole texts decide it.
bool IsWhiteSpaceCharacter(std::string_view character) {
    if (character.size() == 1)
        return IsWhiteSpace(static_cast<char32_t>(static_cast<unsigned char>(character[0])));
    for (std::size_t i = 0; i < character.size();) {
        const std::size_t end = NextCodePoint(character, i);
        if (!IsWhiteSpace(DecodeAt(character, i, end)))
            return false;
        i = end;
    }
    return !character.empty();
}

std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

} // namespace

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
                if (i + SequenceBytes(byte) > text.size())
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
    count_ += graphemes_ && !ends_.empty() ? ends_.size() : CountCodePoints(whole);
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
    : format_(settings.format), options_(settings.write), splitter_(settings.graphemes),
      colors_(std::make_unique<Colors>(settings, characters, random)), bare_(colors_->None()) {}

FadeStream::~FadeStream() = default;

// Output goes straight into room made beforehand: the loop checks the room
// once a character rather than once a piece of markup. A copy lives in the
// loop, where nothing takes its address, so that its pointer can stay in a
// register although every byte written through it could alias it.
class FadeStream::Room {
public:
    using value_type = char;

    explicit Room(std::vector<char>& buffer)
        : buffer_(&buffer), p_(buffer.data()), end_(buffer.data() + buffer.size()) {}

    // Makes room for at least size more bytes.
    void Reserve(std::size_t size) {
        if (static_cast<std::size_t>(end_ - p_) < size) {
            const Span grown = Grow(*buffer_, p_, size);
            p_ = grown.p;
            end_ = grown.end;
        }
    }

    void operator+=(char c) { *p_++ = c; }
    void operator+=(std::string_view text) { append(text.data(), text.size()); }
    void append(const char* text, std::size_t size) {
        // A character is a few bytes; a call to memcpy costs more.
        if (size <= 4) {
            for (std::size_t i = 0; i < size; ++i)
                p_[i] = text[i];
        } else {
            std::memcpy(p_, text, size);
        }
        p_ += size;
    }
    template <typename Iterator> void append(Iterator first, Iterator last) {
        for (; first != last; ++first)
            *p_++ = *first;
    }

    std::string_view Text() const {
        return {buffer_->data(), static_cast<std::size_t>(p_ - buffer_->data())};
    }

private:
    struct Span {
        char* p;
        char* end;
    };

    [[gnu::noinline]] static Span Grow(std::vector<char>& buffer, char* p, std::size_t size) {
        const auto used = static_cast<std::size_t>(p - buffer.data());
        buffer.resize(std::max(buffer.size() * 2, used + size));
        return {buffer.data() + used, buffer.data() + buffer.size()};
    }

    std::vector<char>* buffer_;
    char* p_;
    char* end_;
};

// The most any writer adds around one character: a tag closed, one opened
// and closed again, or a colour sequence and the reset.
constexpr std::size_t kMarkupRoom = 64;
// What an escape makes of one byte at most ("&amp;").
constexpr std::size_t kEscapeGrowth = 5;

// The writer's state lives in locals for the loop: every byte written
// could alias a member, which would then be read again after each.
template <typename Writer> void FadeStream::WriteCharacters(std::string_view text, Room& room) {
    Room out = room;
    if (bare_) {
        out.Reserve(text.size() * kEscapeGrowth);
        Writer::Bare(out, text);
        room = out;
        return;
    }
    const std::vector<std::size_t>& ends = ends_;
    const std::size_t count = ends.empty() ? CountCodePoints(text) : ends.size();
    codes_.resize(count);
    colors_->Fill(codes_.data(), count);
    const std::uint32_t* codes = codes_.data();

    const bool merging = options_.merge || Writer::kSequences;
    const bool merge = options_.merge;
    const bool plainSpaces = options_.plainSpaces;
    const bool packed = colors_->Packed();
    bool open = open_;
    std::uint32_t openKey = openKey_;
    std::uint32_t lastCode = lastCode_;
    std::uint32_t lastRgb = lastRgb_;
    std::size_t tags = tags_;
    const bool first = index_ == 0;
    index_ += count;
    for (std::size_t i = 0, c = 0; i < text.size(); ++c) {
        const std::size_t end = ends.empty() ? NextCodePoint(text, i) : ends[c];
        const std::string_view character = text.substr(i, end - i);
        i = end;
        const std::uint32_t code = codes[c];
        if (plainSpaces && IsWhiteSpaceCharacter(character)) {
            // White space inside a merged tag stays in it when the next
            // character carries on the tag; only that character tells.
            if (open && !Writer::kSequences) {
                spaces_ += character;
            } else {
                out.Reserve(character.size());
                out += character;
            }
            continue;
        }
        out.Reserve(character.size() * kEscapeGrowth + kMarkupRoom + spaces_.size());
        if (code != lastCode || (first && c == 0)) {
            lastCode = code;
            lastRgb = packed ? BrowserRgb(code, packed) : code;
        }
        const std::uint32_t key = Writer::kKeyIsCode ? code : lastRgb;
        if (plainSpaces && !spaces_.empty()) {
            if (key != openKey) {
                Writer::Close(out);
                open = false;
            }
            out += spaces_;
            spaces_.clear();
        }
        if (!(open && merging && key == openKey)) {
            if (open && !Writer::kSequences)
                Writer::Close(out);
            Writer::Open(out, code, packed, lastRgb);
            ++tags;
            open = true;
            openKey = key;
        }
        Writer::Character(out, character, merge);
        if (!Writer::kSequences && (!merging || Writer::EndsTag(character))) {
            Writer::Close(out);
            open = false;
        }
    }
    open_ = open;
    openKey_ = openKey;
    lastCode_ = lastCode;
    lastRgb_ = lastRgb;
    tags_ = tags;
    room = out;
}

template <typename Writer> void FadeStream::Close(Room& out) {
    if (bare_)
        return;
    out.Reserve(kMarkupRoom + spaces_.size());
    if (!spaces_.empty()) {
        Writer::Close(out);
        open_ = false;
        out += spaces_;
        spaces_.clear();
    }
    if (open_ && !Writer::kSequences)
        Writer::Close(out);
    open_ = false;
    if (tags_ > 0)
        Writer::Finish(out);
}

std::string_view FadeStream::Dispatch(std::string_view text, bool last) {
    Room out(buffer_);
    switch (format_) {
    case Format::kFont:
        WriteCharacters<FontWriter>(text, out);
        if (last)
            Close<FontWriter>(out);
        break;
    case Format::kSpan:
        WriteCharacters<SpanWriter>(text, out);
        if (last)
            Close<SpanWriter>(out);
        break;
    case Format::kBbcode:
        WriteCharacters<BbcodeWriter>(text, out);
        if (last)
            Close<BbcodeWriter>(out);
        break;
    case Format::kAnsi:
        WriteCharacters<AnsiWriter>(text, out);
        if (last)
            Close<AnsiWriter>(out);
        break;
    case Format::kMiniMessage:
        WriteCharacters<MiniMessageWriter>(text, out);
        if (last)
            Close<MiniMessageWriter>(out);
        break;
    }
    return out.Text();
}

std::string_view FadeStream::Write(std::string_view bytes) {
    return Dispatch(splitter_.Take(bytes, false, ends_), false);
}

std::string_view FadeStream::Finish() {
    return Dispatch(splitter_.Take({}, true, ends_), true);
}

} // namespace lumorra
