// Text components as JSON, the array form that commands, books and signs
// read: an empty parent that carries the styles, then one component with a
// colour and text per tag. White space and text written without colour go
// out as plain strings, one per code point, so that the text comes out the
// same however it arrives in pieces.
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <string>
#include <type_traits>
#include <vector>

namespace lumorra {
namespace write {

// Text as the inside of a JSON string: quote, backslash and controls
// escaped, the rest as it is. UTF-16 may hold a surrogate without its
// partner, which UTF-8 cannot carry: it goes out as U+FFFD.
template <typename Out, typename Char>
inline void AppendJsonEscaped(Out& out, std::basic_string_view<Char> text) {
    using Unit = typename Out::value_type;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<std::make_unsigned_t<Char>>(text[i]);
        if constexpr (sizeof(Char) == 2) {
            const bool paired = IsHighSurrogate(unit) ? SurrogatePairAt(text, i)
                                                      : !IsLowSurrogate(unit) ||
                                                            (i > 0 && ClosesSurrogatePair(text, i));
            if (!paired) {
                out += static_cast<Unit>(0xFFFD);
                continue;
            }
        }
        if (unit == '"' || unit == '\\') {
            out += '\\';
            out += static_cast<Unit>(unit);
        } else if (unit >= 0x20) {
            out += static_cast<Unit>(unit);
        } else {
            out += '\\';
            switch (unit) {
            case '\b':
                out += 'b';
                break;
            case '\f':
                out += 'f';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            default:
                out += 'u';
                out += '0';
                out += '0';
                out += kLowerHex[unit >> 4];
                out += kLowerHex[unit & 0xF];
            }
        }
    }
}

} // namespace write

struct JsonWriter : WriterDefaults {
    static constexpr bool kObfuscated = true;
    static constexpr bool kSequences = false;
    // Units of a component around one character.
    static constexpr std::size_t kFrame = 30;
    static constexpr bool kKeyIsCode = false;
    // Bytes of the parent with all five styles.
    static constexpr std::size_t kParentRoom = 100;

    template <typename Out> static void Begin(Out& out, Styles styles) {
        // The stream's room holds a tag's worth; the parent may need more.
        if constexpr (requires { out.Reserve(kParentRoom); })
            out.Reserve(kParentRoom);
        out += '[';
        if (!styles.Any() && !styles.obfuscated) {
            write::Append(out, write::Ascii("\"\""));
            return;
        }
        write::Append(out, write::Ascii("{\"text\":\"\""));
        if (styles.bold)
            write::Append(out, write::Ascii(",\"bold\":true"));
        if (styles.italic)
            write::Append(out, write::Ascii(",\"italic\":true"));
        if (styles.underline)
            write::Append(out, write::Ascii(",\"underlined\":true"));
        if (styles.strikethrough)
            write::Append(out, write::Ascii(",\"strikethrough\":true"));
        if (styles.obfuscated)
            write::Append(out, write::Ascii(",\"obfuscated\":true"));
        out += '}';
    }
    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles) {
        write::Append(out, write::Ascii(",{\"color\":\"#"));
        write::AppendHex6<write::kLowerHex>(out, rgb);
        write::Append(out, write::Ascii("\",\"text\":\""));
    }
    template <typename Out> static void Close(Out& out) { write::Append(out, write::Ascii("\"}")); }
    template <typename Out, typename Char>
    static void Character(Out& out, std::basic_string_view<Char> character, bool) {
        write::AppendJsonEscaped(out, character);
    }
    // One plain string per code point: split anywhere else, the stream's
    // pieces would make other strings than the whole text.
    template <typename Out, typename Char>
    static void Plain(Out& out, std::basic_string_view<Char> text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = i + 1;
            if constexpr (sizeof(Char) == 1) {
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    ++end;
            } else {
                end = i + CharacterAt(std::u16string_view(text), i).size();
            }
            out += ',';
            out += '"';
            write::AppendJsonEscaped(out, text.substr(i, end - i));
            out += '"';
            i = end;
        }
    }
    template <typename Out, typename Char>
    static void Bare(Out& out, std::basic_string_view<Char> text) {
        Plain(out, text);
    }
    // Kept text: one plain string, never split.
    template <typename Out, typename Char>
    static void Kept(Out& out, std::basic_string_view<Char> text) {
        out += ',';
        out += '"';
        write::AppendJsonEscaped(out, text);
        out += '"';
    }
    template <typename Out> static void End(Out& out, Styles, std::size_t) { out += ']'; }
};

// The text, colours and styles the game shows for a JSON text component: a
// string; an object with text, color (#rrggbb or one of the sixteen names),
// bold, italic, underlined, strikethrough and extra (children that inherit
// its colour and styles); an array, whose first element is the parent of
// the rest. Text that is no JSON shows as it is. colorTags, when given,
// counts the components that set a colour.
std::vector<PreviewRun> ReadJson(std::u16string_view text, std::uint32_t defaultRgb = kDefaultRgb,
                                 std::size_t* colorTags = nullptr);

// Why the text is no JSON text component (its JSON does not parse, or it
// nests too deeply), or empty when it is one.
std::string JsonUnreadable(std::u16string_view text);

} // namespace lumorra
