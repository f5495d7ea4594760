// The stream's side of the one writer loop (formats/write.h): each piece
// straight into a UTF-8 buffer, the writer's state kept between pieces.
// Only the registry (which instantiates it for every writer) and the stream
// include it.
#pragma once

#include "formats/stream.h"
#include "formats/template.h"
#include "formats/write.h"

namespace lumorra {

template <typename Writer> std::string_view FadeStream::Piece(std::string_view text, bool last) {
    Room<std::vector<char>> out(buffer_, 0);
    BeginWriting<Writer>(writer_, options_.styles, out);
    if (bare_) {
        WriteBare<Writer>(text, out);
    } else {
        FillCodes(ends_.empty() ? utf8::CountCodePoints(text) : ends_.size());
        WriteCharacters<Writer>(text, CharacterEnds(ends_), codes_.data(), packed_, options_,
                                writer_, spaces_, out);
    }
    if (last)
        FinishWriting<Writer>(writer_, options_.styles, spaces_, out);
    return {buffer_.data(), out.Used()};
}

// A template's pieces go through the writer of its kind, one that looks at
// no unit where the piece (and the white space held before it) holds none
// that it escapes or sets apart.
template <>
inline std::string_view FadeStream::Piece<AnyTemplateWriter>(std::string_view text, bool last) {
    const bool closes = AnyTemplateWriter::Use(options_);
    const FormatTemplate& format = *detail::tActive.format;
    if (HoldsNoSpecial(format, text) && HoldsNoSpecial(format, spaces_))
        return closes ? Piece<TemplateWriter<true, false>>(text, last)
                      : Piece<TemplateWriter<false, false>>(text, last);
    return closes ? Piece<TemplateWriter<true>>(text, last)
                  : Piece<TemplateWriter<false>>(text, last);
}

} // namespace lumorra
