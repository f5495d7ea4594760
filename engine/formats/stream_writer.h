// The stream's side of the one writer loop: output straight into UTF-8
// buffers, piece by piece. Only the registry (which instantiates it for every
// writer) and the stream include it.
#pragma once

#include "formats/stream.h"
#include "text/whitespace.h"

#include <algorithm>
#include <cstring>

namespace lumorra {
namespace utf8 {

// Bytes in the UTF-8 sequence that starts with lead.
inline std::size_t SequenceBytes(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The byte offset after the character that starts at i.
inline std::size_t NextCodePoint(std::string_view text, std::size_t i) {
    return std::min(text.size(), i + SequenceBytes(static_cast<unsigned char>(text[i])));
}

inline char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t end) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = end - i;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return value;
}

// Whether every code point of a character is white space, as the writers
// of whole texts decide it.
inline bool IsWhiteSpaceCharacter(std::string_view character) {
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

inline std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

} // namespace utf8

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
// What an escape makes of one byte at most: a control in a plain JSON
// string of its own (,"\u000b").
constexpr std::size_t kEscapeGrowth = 10;

// The writer's state lives in locals for the loop: every byte written
// could alias a member, which would then be read again after each.
template <typename Writer> void FadeStream::WriteCharacters(std::string_view text, Room& room) {
    Room out = room;
    if (!begun_) {
        begun_ = true;
        out.Reserve(kMarkupRoom);
        Writer::Begin(out, options_.styles);
    }
    if (bare_) {
        out.Reserve(text.size() * kEscapeGrowth);
        Writer::Bare(out, text);
        room = out;
        return;
    }
    const std::vector<std::size_t>& ends = ends_;
    const std::size_t count = ends.empty() ? utf8::CountCodePoints(text) : ends.size();
    FillCodes(count);
    const std::uint32_t* codes = codes_.data();

    const bool merging = options_.merge || Writer::kSequences;
    const bool merge = options_.merge;
    const bool plainSpaces = options_.plainSpaces;
    const Styles styles = options_.styles;
    const bool packed = packed_;
    bool open = open_;
    std::uint32_t openKey = openKey_;
    std::uint32_t lastCode = lastCode_;
    std::uint32_t lastRgb = lastRgb_;
    std::size_t tags = tags_;
    const bool first = index_ == 0;
    index_ += count;
    for (std::size_t i = 0, c = 0; i < text.size(); ++c) {
        const std::size_t end = ends.empty() ? utf8::NextCodePoint(text, i) : ends[c];
        const std::string_view character = text.substr(i, end - i);
        i = end;
        const std::uint32_t code = codes[c];
        if (plainSpaces && utf8::IsWhiteSpaceCharacter(character)) {
            // White space inside a merged tag stays in it when the next
            // character carries on the tag; only that character tells.
            if (open && !Writer::kSequences) {
                spaces_ += character;
            } else {
                out.Reserve(character.size() * kEscapeGrowth);
                if (open)
                    Writer::Character(out, character, merge);
                else
                    Writer::Plain(out, character);
            }
            continue;
        }
        out.Reserve((character.size() + spaces_.size()) * kEscapeGrowth + kMarkupRoom);
        if (code != lastCode || (first && c == 0)) {
            lastCode = code;
            if constexpr (!Writer::kKeyIsCode)
                lastRgb = packed ? BrowserRgb(code, packed) : code;
        }
        const std::uint32_t key = Writer::kKeyIsCode ? code : lastRgb;
        if (plainSpaces && !spaces_.empty()) {
            if (key != openKey) {
                Writer::Close(out);
                open = false;
                Writer::Plain(out, std::string_view(spaces_));
            } else {
                Writer::Character(out, std::string_view(spaces_), merge);
            }
            spaces_.clear();
        }
        if (!(open && merging && key == openKey)) {
            if (open && !Writer::kSequences)
                Writer::Close(out);
            Writer::Open(out, code, packed, lastRgb, styles);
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
    out.Reserve(kMarkupRoom + spaces_.size() * kEscapeGrowth);
    if (!bare_) {
        if (!spaces_.empty()) {
            Writer::Close(out);
            open_ = false;
            Writer::Plain(out, std::string_view(spaces_));
            spaces_.clear();
        }
        if (open_ && !Writer::kSequences)
            Writer::Close(out);
        open_ = false;
    }
    Writer::End(out, options_.styles, tags_);
}

template <typename Writer> std::string_view FadeStream::Piece(std::string_view text, bool last) {
    Room out(buffer_);
    WriteCharacters<Writer>(text, out);
    if (last)
        Close<Writer>(out);
    return out.Text();
}

} // namespace lumorra
