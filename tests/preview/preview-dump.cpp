// SPDX-License-Identifier: MIT
// Helper for browser-check.sh: makes markup with the fade engine and prints
// what the markup reader makes of markup, one visible character a line.
//   lumorra-preview-dump generate METHOD START END PERCENT < text > markup
//   lumorra-preview-dump read < markup
// START and END are RRGGBB. "read" prints "U+XXXX RRGGBB" lines.
#include "fade.h"
#include "preview.h"
#include "text/utf.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Web RRGGBB to the engine's 0x00BBGGRR.
lumorra::ColorValue FromWeb(const std::string& text) {
    const auto rgb = std::stoul(text, nullptr, 16);
    return static_cast<lumorra::ColorValue>((rgb & 0xFF) << 16 | (rgb & 0xFF00) |
                                            (rgb >> 16 & 0xFF));
}

} // namespace

int main(int argc, char** argv) {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 6) {
        lumorra::RandomSource random;
        const std::u16string method = lumorra::ToUtf16(argv[2]);
        const std::u16string percent = lumorra::ToUtf16(argv[5]);
        const std::u16string markup = lumorra::GenerateFade(
            lumorra::ToUtf16(input), FromWeb(argv[3]), FromWeb(argv[4]), method, percent, random);
        // The markup is ASCII apart from the text's own characters, which
        // go back out as the UTF-8 they came in as.
        for (std::size_t i = 0; i < markup.size(); ++i) {
            const char32_t c = markup[i];
            std::string bytes;
            if (c < 0x80) {
                bytes = static_cast<char>(c);
            } else {
                char32_t cp = c;
                if (c >= 0xD800 && c <= 0xDBFF && i + 1 < markup.size()) {
                    cp = 0x10000 + ((c - 0xD800) << 10) + (markup[++i] - 0xDC00);
                }
                if (cp < 0x800) {
                    bytes = {static_cast<char>(0xC0 | cp >> 6),
                             static_cast<char>(0x80 | (cp & 0x3F))};
                } else if (cp < 0x10000) {
                    bytes = {static_cast<char>(0xE0 | cp >> 12),
                             static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                             static_cast<char>(0x80 | (cp & 0x3F))};
                } else {
                    bytes = {static_cast<char>(0xF0 | cp >> 18),
                             static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                             static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                             static_cast<char>(0x80 | (cp & 0x3F))};
                }
            }
            std::cout << bytes;
        }
        return 0;
    }
    if (mode == "read" && argc == 2) {
        for (const lumorra::PreviewRun& run : lumorra::ReadMarkup(lumorra::ToUtf16(input))) {
            for (const char16_t c : run.text) {
                std::printf("U+%04X %06X\n", static_cast<unsigned>(c), run.rgb);
            }
        }
        return 0;
    }
    std::cerr << "usage: lumorra-preview-dump generate METHOD START END PERCENT < text\n"
                 "       lumorra-preview-dump read < markup\n";
    return 2;
}
