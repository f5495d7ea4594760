#include "formats/minimessage.h"

#include "color/css.h"
#include "formats/legacy.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <string>

namespace lumorra {
namespace {

// Tags of the grammar that set neither colour nor style; they show nothing.
constexpr std::array<std::string_view, 10> kOtherTags = {
    "br", "click", "font", "gradient", "hover", "insert", "key", "lang", "newline", "rainbow"};

struct StyleName {
    std::string_view name;
    int style; // in the order of Styles
};
constexpr std::array<StyleName, 11> kStyleTags = {{
    {"b", 0},
    {"bold", 0},
    {"em", 1},
    {"i", 1},
    {"italic", 1},
    {"u", 2},
    {"underlined", 2},
    {"st", 3},
    {"strikethrough", 3},
    {"obf", 4},
    {"obfuscated", 4},
}};

// The style a decoration tag's name sets, or -1.
int StyleOf(std::string_view name) {
    const auto it = std::find_if(kStyleTags.begin(), kStyleTags.end(),
                                 [name](const StyleName& tag) { return tag.name == name; });
    return it == kStyleTags.end() ? -1 : it->style;
}

bool& StyleField(Styles& styles, int style) {
    return style == 0   ? styles.bold
           : style == 1 ? styles.italic
           : style == 2 ? styles.underline
           : style == 3 ? styles.strikethrough
                        : styles.obfuscated;
}

// The game's sixteen colours by name, and the other spelling of its greys.
std::optional<std::uint32_t> NamedColor(std::string_view name) {
    if (name == "grey")
        name = "gray";
    else if (name == "dark_grey")
        name = "dark_gray";
    return GameColorNamed(name);
}

// The colour a tag's name and argument give: <#rrggbb>, <red>,
// <color:X>; nothing for a tag that is no colour.
std::optional<std::uint32_t> TagColor(std::string_view tag) {
    if (tag.size() == 7 && tag[0] == '#')
        return ParseCssColor(tag);
    const auto colon = tag.find(':');
    const std::string_view name = tag.substr(0, colon);
    if (colon != std::string_view::npos && (name == "color" || name == "colour" || name == "c")) {
        const std::string_view value = tag.substr(colon + 1);
        if (value.size() == 7 && value[0] == '#')
            return ParseCssColor(value);
        return NamedColor(value);
    }
    return colon == std::string_view::npos ? NamedColor(tag) : std::nullopt;
}

bool IsTagUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'_' ||
           unit == u'-' || unit == u'#' || unit == u':' || unit == u'!' || unit == u'.';
}

} // namespace

std::vector<PreviewRun> ReadMiniMessage(std::u16string_view text, std::uint32_t defaultRgb,
                                        std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    std::vector<std::uint32_t> open;
    // Open decorations, each a style and whether it sets or (<!b>, <b:false>)
    // clears it; the latest of a style wins, and its closing tag ends it.
    std::vector<std::pair<int, bool>> decorations;
    std::u16string pending;
    const auto flush = [&] {
        Styles styles;
        for (const auto& [style, on] : decorations)
            StyleField(styles, style) = on;
        AppendRun(runs, pending, open.empty() ? defaultRgb : open.back(), styles);
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\\' && i + 1 < text.size() && (text[i + 1] == u'<' || text[i + 1] == u'\\')) {
            pending += text[++i];
            continue;
        }
        if (unit != u'<') {
            pending += unit;
            continue;
        }
        // A tag: names are case-insensitive; quoted arguments are not read.
        const std::size_t close = text.find(u'>', i + 1);
        std::string tag;
        bool valid = close != std::u16string_view::npos && close > i + 1;
        for (std::size_t k = i + 1; valid && k < close; ++k) {
            char16_t c = text[k];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            valid = IsTagUnit(c) || (k == i + 1 && c == u'/');
            tag += static_cast<char>(c);
        }
        if (!valid) {
            pending += unit;
            continue;
        }
        const bool closing = tag[0] == '/';
        const std::string_view body = std::string_view(tag).substr(closing ? 1 : 0);
        const auto rgb = TagColor(body);
        const std::string_view name = body.substr(0, body.find(':'));
        const bool negated = !closing && !name.empty() && name[0] == '!';
        const int style = StyleOf(negated ? name.substr(1) : name);
        if (body == "reset") {
            flush();
            open.clear();
            decorations.clear();
        } else if (style >= 0) {
            flush();
            if (!closing) {
                decorations.emplace_back(style, !negated && body.substr(name.size()) != ":false");
            } else {
                const auto it = std::find_if(decorations.rbegin(), decorations.rend(),
                                             [style](const auto& d) { return d.first == style; });
                if (it != decorations.rend())
                    decorations.erase(std::next(it).base());
            }
        } else if (rgb) {
            flush();
            if (!closing) {
                open.push_back(*rgb);
                if (colorTags != nullptr)
                    ++*colorTags;
            } else if (!open.empty())
                open.pop_back();
        } else if (std::find(kOtherTags.begin(), kOtherTags.end(), name) == kOtherTags.end()) {
            pending += unit; // no tag of the grammar: the "<" is text
            continue;
        }
        i = close;
    }
    flush();
    return runs;
}

} // namespace lumorra
