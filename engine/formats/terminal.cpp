#include "formats/ansi.h"
#include "text/utf.h"

namespace lumorra {

std::string RenderAnsi(const std::vector<PreviewRun>& runs) {
    std::string out;
    Styles shown;
    for (const PreviewRun& run : runs) {
        if (run.styles != shown) {
            // Each style on or off, so that one sequence serves every change.
            shown = run.styles;
            out += std::string("\x1b[") + (shown.bold ? "1" : "22") +
                   (shown.italic ? ";3" : ";23") + (shown.underline ? ";4" : ";24") +
                   (shown.strikethrough ? ";9m" : ";29m");
        }
        if (run.rgb == kTerminalDefault)
            out += "\x1b[39m";
        else
            out += "\x1b[38;2;" + std::to_string(run.rgb >> 16 & 0xFF) + ';' +
                   std::to_string(run.rgb >> 8 & 0xFF) + ';' + std::to_string(run.rgb & 0xFF) + 'm';
        // Control characters other than line breaks and tabs would be taken
        // by the terminal as commands; a page shows nothing for them. They
        // go after the conversion, so that the halves of a broken pair on
        // either side of one stay apart.
        const std::string text = ToUtf8(run.text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const bool c0 = byte < 0x20 ? byte != '\n' && byte != '\t' : byte == 0x7F;
            const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                            static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            if (c1)
                ++i;
            else if (!c0)
                out += text[i];
        }
    }
    out += "\x1b[0m\n";
    return out;
}

} // namespace lumorra
