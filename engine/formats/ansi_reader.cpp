/*
 * Turns terminal text with escape sequences into runs of visible text with their colour and
 * styles. ReadAnsi scans for ESC, closes the run before it and skips the sequence; when that is an
 * SGR sequence, Parameters splits out its numbers and ApplySgr updates the current colour and
 * styles. That state carries over from one sequence to the next until something changes it.
 */
#include "formats/ansi.h"

#include <charconv>

namespace lumorra {
namespace {

constexpr char16_t kEscape = 0x1B;

// The parameters of an SGR sequence, as numbers; an empty one is 0.
std::vector<unsigned> Parameters(std::u16string_view text) {
    // Starting with one 0 makes "ESC[m" read as a full reset, the same as "ESC[0m".
    std::vector<unsigned> numbers(1, 0);
    for (const char16_t unit : text) {
        if (unit == u';' || unit == u':')
            numbers.push_back(0);
        else if (unit >= u'0' && unit <= u'9')
            numbers.back() = std::min(numbers.back() * 10 + (unit - u'0'), 1000U);
    }
    return numbers;
}

// Sets the colour and styles that SGR parameters give; says whether they
// set a 24-bit colour.
bool ApplySgr(const std::vector<unsigned>& numbers, std::uint32_t& rgb, Styles& styles,
              std::uint32_t defaultRgb) {
    bool set = false;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const unsigned n = numbers[k];
        if (n == 0 || n == 39) {
            rgb = defaultRgb;
            if (n == 0)
                styles = {};
        } else if (n == 1 || n == 22) {
            styles.bold = n == 1;
        } else if (n == 3 || n == 23) {
            styles.italic = n == 3;
        } else if (n == 4 || n == 24) {
            styles.underline = n == 4;
        } else if (n == 9 || n == 29) {
            styles.strikethrough = n == 9;
        } else if (n == 38 || n == 48) {
            // Extended colours carry their own arguments: 2;R;G;B or 5;N.
            const std::size_t arguments = k + 1 < numbers.size() && numbers[k + 1] == 2 ? 4 : 2;
            // The arguments must be skipped even when unused, or they would be read as codes: in
            // 48;5;1 the 1 would set bold. For 38;2;255;128;0 the colour becomes 0xFF8000 and k
            // moves past all five numbers. A sequence cut short sets no colour.
            if (n == 38 && arguments == 4 && k + 4 < numbers.size()) {
                rgb = std::min(numbers[k + 2], 255U) << 16 | std::min(numbers[k + 3], 255U) << 8 |
                      std::min(numbers[k + 4], 255U);
                set = true;
            }
            k += arguments;
        }
    }
    return set;
}

} // namespace

std::vector<PreviewRun> ReadAnsi(std::u16string_view text, std::uint32_t defaultRgb,
                                 std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    std::uint32_t rgb = defaultRgb;
    Styles styles;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != kEscape) {
            ++i;
            continue;
        }
        // Text before the sequence still has the old colour and styles, so its run is added before
        // they change.
        AppendRun(runs, text.substr(start, i - start), rgb, styles);
        std::size_t next = i + 1;
        if (next < text.size() && text[next] == u'[') {
            // A control sequence: parameters and intermediates, then a final
            // byte from '@' to '~'.
            std::size_t end = next + 1;
            while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x3F)
                ++end;
            if (end < text.size() && text[end] >= 0x40 && text[end] <= 0x7E) {
                // ApplySgr stands before the colorTags test so that colours change even when
                // nobody counts. A sequence counts once, however many colours it sets.
                if (text[end] == u'm' &&
                    ApplySgr(Parameters(text.substr(next + 1, end - next - 1)), rgb, styles,
                             defaultRgb) &&
                    colorTags != nullptr)
                    ++*colorTags;
                next = end + 1;
            } else {
                // Without a valid final byte, only the part read so far is dropped; the unit that
                // broke the sequence is scanned again as text or as a new ESC.
                next = end;
            }
        } else if (next < text.size() && text[next] == u']') {
            // An operating system command runs to BEL or ESC backslash.
            while (next < text.size() && text[next] != 0x07 && text[next] != kEscape)
                ++next;
            next += next < text.size() && text[next] == 0x07 ? 1 : 0;
            // An ESC without a backslash after it is not consumed here, so the next round reads it
            // as the start of its own sequence.
            if (next + 1 < text.size() && text[next] == kEscape && text[next + 1] == u'\\')
                next += 2;
        } else if (next < text.size()) {
            ++next;
        }
        i = start = std::max(next, i + 1);
    }
    AppendRun(runs, text.substr(start), rgb, styles);
    return runs;
}

} // namespace lumorra
