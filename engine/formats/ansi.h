// 24-bit terminal colour: ESC[38;2;R;G;Bm at every change of colour, the
// text raw, and a reset at the end. With a palette, the nearest colour of
// xterm's default palette: ESC[38;5;Nm for 256, ESC[3Nm and ESC[9Nm for the
// first 16 (and 8).
#pragma once

#include "formats/run.h"
#include "formats/write.h"

#include <string>
#include <vector>

namespace lumorra {

struct AnsiWriter : WriterDefaults, RawText {
    static constexpr bool kSequences = true;
    // Units of the longest colour sequence.
    static constexpr std::size_t kFrame = 19;
    static constexpr bool kKeyIsCode = false;
    static constexpr bool kPalette = true;

    static constexpr write::Ascii kOpen{"\x1b[38;2;"};
    static constexpr write::Ascii kReset{"\x1b[0m"};
    static constexpr write::Ascii kOpen256{"\x1b[38;5;"};
    static constexpr write::Ascii kEscape{"\x1b["};

    template <typename Out>
    static void Open(Out& out, std::uint32_t, bool, std::uint32_t rgb, Styles) {
        if (rgb > 0xFFFFFF) {
            OpenPalette(out, rgb);
            return;
        }
        write::Append(out, kOpen);
        write::AppendDecimal(out, rgb >> 16 & 0xFF);
        out += ';';
        write::AppendDecimal(out, rgb >> 8 & 0xFF);
        out += ';';
        write::AppendDecimal(out, rgb & 0xFF);
        out += 'm';
    }
    // Kept text: the terminal's own colour, the styles left as they are.
    template <typename Out> static void Reset(Out& out, Styles) {
        write::Append(out, write::Ascii("\x1b[39m"));
    }

    // A key of PaletteKey (formats/write.h).
    template <typename Out> static void OpenPalette(Out& out, std::uint32_t key) {
        const unsigned index = key & 0xFF;
        if (key & kPalette256) {
            write::Append(out, kOpen256);
            write::AppendDecimal(out, index);
        } else {
            write::Append(out, kEscape);
            write::AppendDecimal(out, index < 8 ? 30 + index : 90 + index - 8);
        }
        out += 'm';
    }

    // Styles are set once: a colour sequence changes the colour alone.
    template <typename Out> static void Begin(Out& out, Styles styles) {
        write::AppendStyleTags(out, styles, {"\x1b[1m", "\x1b[3m", "\x1b[4m", "\x1b[9m"});
    }
    template <typename Out> static void End(Out& out, Styles styles, std::size_t tags) {
        if (tags > 0 || styles.Any())
            write::Append(out, kReset);
    }
};

// The text and colours that a terminal (xterm, by its documented control
// sequences) shows for text with SGR sequences: 38;2;R;G;B (or 38:2:Pi:R:G:B)
// sets a 24-bit colour, 38;5;N (or 38:5:N), 30 to 37 and 90 to 97 a colour
// of xterm's default palette; 0 (or nothing) and 39 go back to the default;
// 1, 3, 4, 9 set bold, italic, underline, strikethrough, 22, 23, 24, 29
// clear them, and 0 clears them all; other parameters, background colours
// among them, and other escape sequences change no colour and show nothing.
// colorTags, when given, counts the sequences that set a colour.
std::vector<PreviewRun> ReadAnsi(std::u16string_view text, std::uint32_t defaultRgb = kDefaultRgb,
                                 std::size_t* colorTags = nullptr);

// The levels of xterm's 6x6x6 colour cube, colours 16 to 231.
inline constexpr int kXtermCubeLevels[] = {0, 95, 135, 175, 215, 255};

// Colour index of xterm's default palette, 0 to 255: its sixteen default
// colours, the cube, then 24 greys from 8 to 238.
std::uint32_t XtermColor(unsigned index);

// Runs for a terminal: a 24-bit colour escape before each run, the text in
// UTF-8 without control characters but line breaks and tabs, then a reset
// and a newline. This is how --preview shows every format.
std::string RenderAnsi(const std::vector<PreviewRun>& runs);

} // namespace lumorra
