/*
 * Turns BBCode into runs of text with the colour and styles a forum would show. ReadBbcode goes
 * from one "[" to the next: a recognised tag ends the pending run and changes the state, while any
 * other bracket stays in the pending text. Colours are kept on a stack and styles as nesting
 * depths, so the two kinds of tag may overlap without closing in order.
 */
#include "formats/bbcode.h"

#include "color/css.h"
#include "text/utf.h"

#include <array>

namespace lumorra {
namespace {

// Folds only ASCII capitals of text, so lower must already be in lower case.
bool StartsWithLower(std::u16string_view text, std::u16string_view lower) {
    if (text.size() < lower.size())
        return false;
    for (std::size_t k = 0; k < lower.size(); ++k) {
        char16_t unit = text[k];
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        if (unit != lower[k])
            return false;
    }
    return true;
}

// The colour of an opening tag's value, quoted or not.
std::optional<std::uint32_t> TagColor(std::u16string_view value) {
    // The size check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return ParseCssColor(ToUtf8(value));
}

// Which style a tag [b] [i] [u] [s] or its closing tag sets (0 to 3, in
// the order of Styles), and its length; -1 for any other text.
int StyleTag(std::u16string_view rest, std::size_t& length) {
    static constexpr std::u16string_view kNames = u"bius";
    // Index of the style letter: 1 in "[b]", 2 in "[/b]". The letter must be followed directly by
    // "]", and length is set only on a match.
    const std::size_t name = rest.size() > 1 && rest[1] == u'/' ? 2 : 1;
    if (rest.size() < name + 2 || rest[name + 1] != u']')
        return -1;
    char16_t unit = rest[name];
    if (unit >= u'A' && unit <= u'Z')
        unit = static_cast<char16_t>(unit - u'A' + u'a');
    const std::size_t style = kNames.find(unit);
    if (style == std::u16string_view::npos)
        return -1;
    length = name + 2;
    return static_cast<int>(style);
}

} // namespace

std::vector<PreviewRun> ReadBbcode(std::u16string_view text, std::uint32_t defaultRgb,
                                   std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    std::vector<std::uint32_t> open;
    // Both lambdas read the state at the moment of the call, so each run must be added before its
    // tag changes the stack or the depths.
    const auto color = [&] { return open.empty() ? defaultRgb : open.back(); };
    // How deep each style's tags nest: bold, italic, underline, strikethrough.
    std::array<int, 4> depth{};
    const auto styles = [&] {
        return Styles{depth[0] > 0, depth[1] > 0, depth[2] > 0, depth[3] > 0};
    };
    std::size_t start = 0;
    for (std::size_t i = text.find(u'['); i != std::u16string_view::npos;
         i = text.find(u'[', i + 1)) {
        const std::u16string_view rest = text.substr(i);
        std::size_t length = 0;
        // With no colour open, "[/color]" matches none of the branches and stays text.
        if (StartsWithLower(rest, u"[/color]") && !open.empty()) {
            AppendRun(runs, text.substr(start, i - start), color(), styles());
            open.pop_back();
            length = 8;
        } else if (StartsWithLower(rest, u"[color=")) {
            // Stopping at "[" as well keeps an unfinished tag from swallowing the next one: in
            // "[color=[b]" the first part is text and "[b]" still counts.
            const std::size_t close = rest.find_first_of(u"[]", 1);
            if (close == std::u16string_view::npos || rest[close] != u']')
                continue;
            const auto rgb = TagColor(rest.substr(7, close - 7));
            // Skipping leaves start alone, so the rejected tag is shown as part of the surrounding
            // text.
            if (!rgb)
                continue;
            AppendRun(runs, text.substr(start, i - start), color(), styles());
            open.push_back(*rgb);
            if (colorTags != nullptr)
                ++*colorTags;
            length = close + 1;
        } else if (const int style = StyleTag(rest, length); style >= 0) {
            // A closing tag with nothing open to close is text.
            const bool closing = rest[1] == u'/';
            if (closing && depth[style] == 0)
                continue;
            AppendRun(runs, text.substr(start, i - start), color(), styles());
            // Depths rather than flags: in "[b][b]x[/b]y[/b]" the first closing tag takes the
            // depth from 2 to 1, so y is still bold.
            depth[style] += closing ? -1 : 1;
        } else {
            continue;
        }
        start = i + length;
        // The loop searches from i + 1, so stepping back one lets it find a tag that follows
        // directly, as in "[b][i]".
        i = start - 1;
    }
    AppendRun(runs, text.substr(start), color(), styles());
    return runs;
}

} // namespace lumorra
