// A fade written while its text arrives in pieces of UTF-8, straight into
// UTF-8: the command-line tool converts a text of any length in a buffer of
// fixed size. Every character gets the colour and markup that
// Generate gives the whole text, so the output is the same byte for
// byte; only the number of characters must be known in advance (the fades
// that step along the text divide by it), which CharacterCounter gives.
#pragma once

#include "fadesettings.h"
#include "formats/write.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

class Utf8Graphemes;

// Splits UTF-8 that arrives in pieces into whole characters (code points,
// or grapheme clusters), holding back a character that the next piece may
// continue. The text must be valid UTF-8; anything else only keeps it from
// being split as a person would.
class CharacterSplitter {
public:
    explicit CharacterSplitter(bool graphemes);
    ~CharacterSplitter();
    CharacterSplitter(const CharacterSplitter&) = delete;
    CharacterSplitter& operator=(const CharacterSplitter&) = delete;

    // The whole characters among the bytes held back and these: a view
    // valid until the next call. For grapheme clusters ends gets the byte
    // offset where each ends; for code points it is left empty (the lead
    // bytes tell). With last, nothing is held back.
    std::string_view Take(std::string_view bytes, bool last, std::vector<std::size_t>& ends);

private:
    bool graphemes_;
    std::string held_;
    std::string joined_;
    std::unique_ptr<Utf8Graphemes> breaks_;
};

// Characters of UTF-8 arriving in pieces, counted as the fade counts them.
class CharacterCounter {
public:
    explicit CharacterCounter(bool graphemes) : splitter_(graphemes), graphemes_(graphemes) {}

    void Add(std::string_view bytes) { Count(splitter_.Take(bytes, false, ends_)); }
    std::size_t Finish() {
        Count(splitter_.Take({}, true, ends_));
        return count_;
    }

private:
    void Count(std::string_view whole);

    CharacterSplitter splitter_;
    bool graphemes_;
    std::vector<std::size_t> ends_;
    std::size_t count_ = 0;
};

class FadeStream {
public:
    // characters: the whole text's count, as CharacterCounter gives it.
    // random is drawn from as Generate draws.
    FadeStream(const FadeSettings& settings, std::size_t characters, RandomSource& random);
    ~FadeStream();
    FadeStream(const FadeStream&) = delete;
    FadeStream& operator=(const FadeStream&) = delete;

    // The output for the next bytes of the text, which may end inside a
    // character. The view holds until the next call.
    std::string_view Write(std::string_view bytes);
    // What follows the last piece.
    std::string_view Finish();

    // Tags written so far (colour sequences for ansi and minimessage).
    std::size_t Tags() const { return writer_.tags; }
    // Whether the text goes out without colour: an empty text, a Middle
    // Fade that declines, an unknown method.
    bool Bare() const { return bare_; }

    // The output of one piece in the format of Writer; last closes it. The
    // format registry takes one of these for each format.
    template <typename Writer> std::string_view Piece(std::string_view text, bool last);
    using PieceWriter = std::string_view (FadeStream::*)(std::string_view text, bool last);

private:
    class Colors;
    // The colours of the next count characters into codes_.
    void FillCodes(std::size_t count);

    PieceWriter piece_;
    WriteOptions options_;
    CharacterSplitter splitter_;
    std::unique_ptr<Colors> colors_;
    bool bare_ = false;
    bool packed_ = false;
    std::vector<std::size_t> ends_;
    // The output of one piece, reused for the next.
    std::vector<char> buffer_;
    // The colours of one piece's characters, reused for the next.
    std::vector<std::uint32_t> codes_;
    // The writer's state between pieces.
    WriterState writer_;
    // White space after a merged tag, held until the next character tells
    // whether the tag goes on past it.
    std::string spaces_;
};

} // namespace lumorra
