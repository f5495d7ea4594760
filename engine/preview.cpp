// SPDX-License-Identifier: MIT
// Reading markup as a browser shows it. The HTML parsing is gumbo's, which
// follows the HTML standard's tokenizer and tree builder, so unclosed tags,
// stray "<" and entities come out as they do in a browser; what happens here
// is the part of rendering that decides colour and white space.
#include "preview.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

namespace lumorra {
namespace {

// The CSS named colours, sorted for binary search.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr auto kNamedColors = std::to_array<NamedColor>({
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
});

constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::uint32_t HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::uint32_t>(ToLower(c) - 'a' + 10);
}

constexpr bool IsAsciiWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

std::optional<std::uint32_t> FindNamedColor(std::string_view value) {
    // No colour name is longer than 20 letters; longer values need no lowering.
    if (value.size() > 20) {
        return std::nullopt;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), ToLower);
    const auto it = std::lower_bound(
        kNamedColors.begin(), kNamedColors.end(), std::string_view(lower),
        [](const NamedColor& entry, std::string_view name) { return entry.name < name; });
    if (it != kNamedColors.end() && it->name == lower) {
        return it->rgb;
    }
    return std::nullopt;
}

// Bytes in the UTF-8 sequence that starts with lead, by its top bits.
constexpr std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD, as no
// page can carry one.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(kReplacement, out);
        } else {
            AppendUtf8(unit, out);
        }
    }
    return out;
}

// UTF-8 to UTF-16. Gumbo only hands out well-formed UTF-8, but a malformed
// sequence still reads as U+FFFD rather than as garbage.
std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        char32_t c = kReplacement;
        std::size_t used = 1;
        if (length == 1) {
            c = lead < 0x80 ? lead : kReplacement;
        } else if (i + length <= text.size()) {
            char32_t value = lead & (0x7F >> length);
            bool valid = lead < 0xF5 && lead != 0xC0 && lead != 0xC1;
            for (std::size_t k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= kLeast[length] && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF)) {
                c = value;
                used = length;
            }
        }
        i += used;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// Colours that a browser's default style sheet gives to elements.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLinkBlue = 0x0000EE;

bool IsHiddenTag(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_RP:
        return true;
    default:
        return false;
    }
}

// Elements that start and end a line of their own.
bool IsBlockTag(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
        return true;
    default:
        return false;
    }
}

bool KeepsWhiteSpace(GumboTag tag) {
    return tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_XMP ||
           tag == GUMBO_TAG_PLAINTEXT;
}

const char* Attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute != nullptr ? attribute->value : nullptr;
}

// The colour an element gives its text, or the inherited one.
std::uint32_t ElementColor(const GumboElement& element, std::uint32_t inherited, bool quirks) {
    const char* value = nullptr;
    switch (element.tag) {
    case GUMBO_TAG_FONT:
        value = Attribute(element, "color");
        break;
    case GUMBO_TAG_BODY:
        value = Attribute(element, "text");
        break;
    case GUMBO_TAG_A:
        return Attribute(element, "href") != nullptr ? kLinkBlue : inherited;
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_BUTTON:
        return kBlack;
    case GUMBO_TAG_TABLE:
        // Pages without a doctype (as pasted markup usually is) do not let
        // tables inherit a colour.
        return quirks ? kBlack : inherited;
    default:
        return inherited;
    }
    if (value == nullptr) {
        return inherited;
    }
    return ParseLegacyColor(value).value_or(inherited);
}

struct Utf8Run {
    std::string text;
    std::uint32_t rgb;
};

// Lays text out on lines the way CSS "white-space: normal" does: a run of
// spaces, tabs and line ends is one space, even across element boundaries,
// and no line starts or ends with one.
class LineWriter {
public:
    // Text of a text node; keep is set inside PRE and its kin.
    void Text(std::string_view text, std::uint32_t rgb, bool keep) {
        for (const char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!keep) {
                    Space(rgb);
                } else if (c == '\n') {
                    Visible('\n', rgb);
                } else {
                    Visible(c == '\t' ? '\t' : ' ', rgb);
                }
            } else {
                Visible(c, rgb);
            }
        }
    }

    // A collapsible space: dropped at the start of a line or after another.
    void Space(std::uint32_t rgb) {
        if (pending_break_ || runs_.empty()) {
            return;
        }
        const char last = runs_.back().text.back();
        if (last == ' ' || last == '\t' || last == '\n') {
            return;
        }
        Append(' ', rgb);
        trailing_space_ = true;
    }

    // The edge of a block: the line ends here, without making an empty one.
    void BlockEdge() {
        DropTrailingSpace();
        if (!runs_.empty() && runs_.back().text.back() != '\n') {
            pending_break_ = true;
        }
    }

    // BR: always a new line, so two in a row leave an empty one.
    void LineBreak(std::uint32_t rgb) {
        DropTrailingSpace();
        Visible('\n', rgb);
    }

    std::vector<Utf8Run> Finish() {
        DropTrailingSpace();
        // A BR at the very end opens no line of its own.
        if (!runs_.empty() && runs_.back().text.back() == '\n') {
            Pop();
        }
        return std::move(runs_);
    }

private:
    void Visible(char c, std::uint32_t rgb) {
        if (pending_break_) {
            pending_break_ = false;
            Append('\n', rgb);
        }
        Append(c, rgb);
        trailing_space_ = false;
    }

    void Append(char c, std::uint32_t rgb) {
        if (runs_.empty() || runs_.back().rgb != rgb) {
            runs_.push_back({std::string(), rgb});
        }
        runs_.back().text += c;
    }

    void Pop() {
        runs_.back().text.pop_back();
        if (runs_.back().text.empty()) {
            runs_.pop_back();
        }
    }

    void DropTrailingSpace() {
        if (trailing_space_) {
            Pop();
            trailing_space_ = false;
        }
    }

    std::vector<Utf8Run> runs_;
    bool trailing_space_ = false;
    bool pending_break_ = false;
};

// Gumbo, like the standard's algorithms it follows, spends time in
// proportion to the depth of open elements for every tag, and to the number
// of attributes for every attribute; it also frees its tree recursively. A
// paste of a hundred thousand unclosed tags would take minutes or overflow the
// stack. Browsers cap the depth of the tree, and so does this: a light scan
// over the tags keeps an estimate of the open elements and drops start tags
// past kMaxDepth (their text stays) and attributes past kMaxAttributes.
// Ordinary markup, generated or pasted, comes nowhere near either.
constexpr std::size_t kMaxDepth = 512;
constexpr std::size_t kMaxAttributes = 256;

constexpr bool IsTagSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

constexpr bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold others.
constexpr std::array<std::string_view, 22> kVoidTags = {
    "area",   "base",  "basefont", "bgsound", "br",     "col",  "embed", "frame",
    "hr",     "image", "img",      "input",   "keygen", "link", "meta",  "param",
    "source", "track", "wbr",      "html",    "body",   "head"};

// Elements whose content is text up to their own end tag.
constexpr std::array<std::string_view, 8> kRawTextTags = {
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"};

// Start tags that close an open P, as the standard's tree builder does.
constexpr std::array<std::string_view, 32> kClosesParagraph = {
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",    "h1",
    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup",  "listing",
    "main",    "menu",    "nav",      "ol",         "p",      "pre",     "section", "ul"};

// SVG and MathML elements whose content is parsed as HTML.
constexpr std::array<std::string_view, 9> kIntegrationPoints = {
    "foreignobject", "desc", "title", "mi", "mo", "mn", "ms", "mtext", "annotation-xml"};

struct TagScan {
    std::size_t end = std::string_view::npos; // just past the '>'
    std::size_t cut = std::string_view::npos; // where the first attribute too many starts
    bool self_closing = false;
};

// Follows the tokenizer's attribute states from just after a tag name.
TagScan ScanTag(std::string_view s, std::size_t i) {
    enum class State { BeforeName, Name, AfterName, BeforeValue };
    TagScan scan;
    std::size_t count = 0;
    const auto start_attribute = [&](std::size_t at) {
        if (++count > kMaxAttributes && scan.cut == std::string_view::npos) {
            scan.cut = at;
        }
    };
    State state = State::BeforeName;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '>' && state != State::BeforeValue) {
            scan.end = i + 1;
            scan.self_closing = state == State::BeforeName && s[i - 1] == '/';
            return scan;
        }
        switch (state) {
        case State::BeforeName:
            if (!IsTagSpace(c) && c != '/') {
                start_attribute(i);
                state = State::Name;
            }
            break;
        case State::Name:
            if (IsTagSpace(c)) {
                state = State::AfterName;
            } else if (c == '/') {
                state = State::BeforeName;
            } else if (c == '=') {
                state = State::BeforeValue;
            }
            break;
        case State::AfterName:
            if (c == '/') {
                state = State::BeforeName;
            } else if (c == '=') {
                state = State::BeforeValue;
            } else if (!IsTagSpace(c)) {
                start_attribute(i);
                state = State::Name;
            }
            break;
        case State::BeforeValue:
            if (c == '"' || c == '\'') {
                i = s.find(c, i + 1);
                if (i == std::string_view::npos) {
                    return scan;
                }
                state = State::BeforeName;
            } else if (c == '>') {
                scan.end = i + 1;
                return scan;
            } else if (!IsTagSpace(c)) {
                while (i < s.size() && !IsTagSpace(s[i]) && s[i] != '>') {
                    ++i;
                }
                state = State::BeforeName;
                continue;
            }
            break;
        }
        ++i;
    }
    return scan;
}

class OpenElements {
public:
    std::size_t Depth() const { return names_.size(); }
    bool InForeign() const { return foreign_ > 0; }

    void Push(std::string_view name) {
        foreign_ += name == "svg" || name == "math";
        names_.emplace_back(name);
        ++counts_[names_.back()];
    }

    // Closes the nearest open element named one of names, unless an element
    // named one of stops lies in between.
    template <std::size_t N, std::size_t M>
    void Close(const std::array<std::string_view, N>& names,
               const std::array<std::string_view, M>& stops) {
        // Most tags close nothing; the count saves walking the stack.
        if (std::none_of(names.begin(), names.end(), [this](std::string_view name) {
                const auto it = counts_.find(name);
                return it != counts_.end() && it->second > 0;
            })) {
            return;
        }
        // Gumbo reads markup inside an SVG or MathML integration point as
        // HTML, which closes nothing beyond it; an estimate that left such an
        // svg or math open too soon would miss the "select" below.
        bool past_integration_point = false;
        for (std::size_t k = names_.size(); k-- > 0;) {
            if (past_integration_point && (names_[k] == "svg" || names_[k] == "math")) {
                return;
            }
            past_integration_point |= IsOneOf(names_[k], kIntegrationPoints);
            if (IsOneOf(names_[k], names)) {
                while (names_.size() > k) {
                    foreign_ -= names_.back() == "svg" || names_.back() == "math";
                    --counts_.find(names_.back())->second;
                    names_.pop_back();
                }
                return;
            }
            if (IsOneOf(names_[k], stops)) {
                return;
            }
        }
    }

    // What a start tag closes before it opens.
    void CloseFor(std::string_view name) {
        static constexpr std::array<std::string_view, 6> kScope = {"table",   "td",     "th",
                                                                   "caption", "button", "object"};
        if (IsOneOf(name, kClosesParagraph)) {
            Close(std::array<std::string_view, 1>{"p"}, kScope);
        }
        if (name == "li") {
            Close(std::array<std::string_view, 1>{"li"},
                  std::array<std::string_view, 7>{"ul", "ol", "menu", "dir", "table", "td", "th"});
        } else if (name == "dt" || name == "dd") {
            Close(std::array<std::string_view, 2>{"dt", "dd"},
                  std::array<std::string_view, 4>{"dl", "table", "td", "th"});
        } else if (name == "td" || name == "th") {
            Close(std::array<std::string_view, 2>{"td", "th"},
                  std::array<std::string_view, 2>{"tr", "table"});
        } else if (name == "tr") {
            Close(std::array<std::string_view, 1>{"tr"}, std::array<std::string_view, 1>{"table"});
        } else if (name == "thead" || name == "tbody" || name == "tfoot") {
            Close(std::array<std::string_view, 3>{"thead", "tbody", "tfoot"},
                  std::array<std::string_view, 1>{"table"});
        } else if (name == "option" || name == "optgroup") {
            Close(std::array<std::string_view, 2>{"option", "optgroup"},
                  std::array<std::string_view, 1>{"select"});
        } else if (name == "a" || name == "nobr" || name == "button" || name == "form") {
            Close(std::array<std::string_view, 1>{name}, kScope);
        } else if (name == "table" && !names_.empty() &&
                   IsOneOf(names_.back(), std::array<std::string_view, 5>{"table", "tbody", "thead",
                                                                          "tfoot", "tr"})) {
            Close(std::array<std::string_view, 1>{"table"}, std::array<std::string_view, 0>{});
        } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6' &&
                   !names_.empty() && names_.back().size() == 2 && names_.back()[0] == 'h' &&
                   names_.back()[1] >= '1' && names_.back()[1] <= '6') {
            --counts_.find(names_.back())->second;
            names_.pop_back();
        }
    }

private:
    std::vector<std::string> names_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::size_t foreign_ = 0;
};

std::string BoundNesting(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t copied = 0; // s before this is in out, or dropped
    const auto skip = [&](std::size_t from, std::size_t to) {
        out.append(s.substr(copied, from - copied));
        copied = to;
    };
    OpenElements open;
    std::size_t i = 0;
    while ((i = s.find('<', i)) != std::string_view::npos) {
        if (s.substr(i, 4) == "<!--") {
            const std::size_t close = s.find("-->", i + 2); // "<!-->" ends itself
            i = close == std::string_view::npos ? s.size() : close + 3;
            continue;
        }
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (next == '!' || next == '?') {
            const std::size_t close = s.find('>', i + 2);
            i = close == std::string_view::npos ? s.size() : close + 1;
            continue;
        }
        const bool end_tag = next == '/';
        const std::size_t name_start = i + (end_tag ? 2 : 1);
        if (name_start >= s.size() || !IsAsciiAlpha(s[name_start])) {
            ++i;
            continue;
        }
        std::size_t name_end = name_start;
        while (name_end < s.size() && !IsTagSpace(s[name_end]) && s[name_end] != '/' &&
               s[name_end] != '>') {
            ++name_end;
        }
        std::string name(s.substr(name_start, name_end - name_start));
        std::transform(name.begin(), name.end(), name.begin(), ToLower);
        const TagScan tag = ScanTag(s, name_end);
        if (tag.end == std::string_view::npos) {
            break; // a tag cut off by the end of the text is dropped anyway
        }
        const std::size_t tag_start = i;
        i = tag.end;
        if (end_tag) {
            if (name != "html" && name != "body") {
                open.Close(std::array<std::string_view, 1>{name},
                           std::array<std::string_view, 0>{});
            }
            continue;
        }
        if (name == "select" && open.InForeign()) {
            // Gumbo takes an SVG or MathML "select" for a real one when it
            // resets its insertion mode, and aborts on a later table tag.
            // The element draws nothing of its own, so it is dropped.
            skip(tag_start, tag.end);
            continue;
        }
        const bool raw = !open.InForeign() && IsOneOf(name, kRawTextTags);
        const bool opens =
            !raw && !IsOneOf(name, kVoidTags) && !(open.InForeign() && tag.self_closing);
        if (opens) {
            open.CloseFor(name);
        }
        if (opens && open.Depth() >= kMaxDepth) {
            skip(tag_start, tag.end);
            continue;
        }
        if (tag.cut != std::string_view::npos) {
            skip(tag.cut, tag.end - 1);
        }
        if (opens && name == "plaintext" && !open.InForeign()) {
            break; // nothing after it is markup
        }
        if (opens) {
            open.Push(name);
        } else if (raw) {
            // Find the end tag, in any case; "<" inside is only text.
            for (i = s.find("</", i); i != std::string_view::npos; i = s.find("</", i + 2)) {
                const std::string_view candidate = s.substr(i + 2, name.size());
                if (candidate.size() == name.size() &&
                    std::equal(candidate.begin(), candidate.end(), name.begin(),
                               [](char a, char b) { return ToLower(a) == b; })) {
                    break;
                }
            }
        }
    }
    out.append(s.substr(copied));
    return out;
}

struct OutputDeleter {
    void operator()(GumboOutput* output) const {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

} // namespace

std::optional<std::uint32_t> ParseLegacyColor(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    while (!value.empty() && IsAsciiWhitespace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsAsciiWhitespace(value.back())) {
        value.remove_suffix(1);
    }
    if (value.size() == 11) {
        std::string lower(value);
        std::transform(lower.begin(), lower.end(), lower.begin(), ToLower);
        if (lower == "transparent") {
            return std::nullopt;
        }
    }
    if (const auto named = FindNamedColor(value)) {
        return named;
    }
    // "#rgb": four code points can only be four bytes when all are ASCII.
    if (value.size() == 4 && value[0] == '#' && IsHexDigit(value[1]) && IsHexDigit(value[2]) &&
        IsHexDigit(value[3])) {
        return HexValue(value[1]) * 17 << 16 | HexValue(value[2]) * 17 << 8 |
               HexValue(value[3]) * 17;
    }

    // One char per code point: a hex digit as itself, '#' as itself, any
    // other as '0', and a code point beyond U+FFFF as two '0's (it is two
    // characters to the rules, as in UTF-16). At most 128 are kept.
    constexpr std::size_t kMaxDigits = 128;
    std::string digits;
    digits.reserve(kMaxDigits + 2);
    for (std::size_t i = 0; i < value.size() && digits.size() < kMaxDigits;) {
        const auto lead = static_cast<unsigned char>(value[i]);
        std::size_t length = SequenceLength(lead);
        if (lead < 0x80) {
            digits +=
                lead == '#' || IsHexDigit(static_cast<char>(lead)) ? static_cast<char>(lead) : '0';
            length = 1;
        } else if (length == 4) {
            digits += "00";
        } else {
            digits += '0';
        }
        // Skip the continuation bytes of this code point, no further.
        std::size_t k = 1;
        while (k < length && i + k < value.size() &&
               (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80) {
            ++k;
        }
        i += k;
    }
    digits.resize(std::min(digits.size(), kMaxDigits));
    if (!digits.empty() && digits[0] == '#') {
        digits.erase(0, 1);
    }
    std::replace(digits.begin(), digits.end(), '#', '0');
    while (digits.empty() || digits.size() % 3 != 0) {
        digits += '0';
    }

    std::size_t length = digits.size() / 3;
    std::array<std::string_view, 3> parts;
    for (std::size_t p = 0; p < 3; ++p) {
        parts[p] = std::string_view(digits).substr(p * length, length);
    }
    if (length > 8) {
        for (auto& part : parts) {
            part.remove_prefix(length - 8);
        }
        length = 8;
    }
    while (length > 2 && parts[0][0] == '0' && parts[1][0] == '0' && parts[2][0] == '0') {
        for (auto& part : parts) {
            part.remove_prefix(1);
        }
        --length;
    }
    std::uint32_t rgb = 0;
    for (const auto& part : parts) {
        std::uint32_t channel = 0;
        for (const char c : part.substr(0, 2)) {
            channel = channel * 16 + HexValue(c);
        }
        rgb = rgb << 8 | channel;
    }
    return rgb;
}

std::vector<PreviewRun> ReadMarkup(std::u16string_view markup) {
    const std::string utf8 = BoundNesting(ToUtf8(markup));
    GumboOptions options = kGumboDefaultOptions;
    // Parse errors are of no interest, and junk can hold a great many.
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, OutputDeleter> output(
        gumbo_parse_with_options(&options, utf8.data(), utf8.size()));
    if (!output) {
        return {};
    }
    const bool quirks = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;

    // Walked with a stack of its own: pasted junk can nest elements far
    // deeper than the call stack would allow.
    struct Frame {
        const GumboNode* node;
        unsigned next;
        std::uint32_t rgb;
        bool keep;
    };
    std::vector<Frame> stack = {{output->document, 0, kBlack, false}};
    LineWriter writer;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector& children = frame.node->type == GUMBO_NODE_DOCUMENT
                                          ? frame.node->v.document.children
                                          : frame.node->v.element.children;
        if (frame.next == children.length) {
            if (frame.node->type == GUMBO_NODE_ELEMENT &&
                frame.node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                IsBlockTag(frame.node->v.element.tag)) {
                writer.BlockEdge();
            }
            stack.pop_back();
            continue;
        }
        const auto* node = static_cast<const GumboNode*>(children.data[frame.next++]);
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            writer.Text(node->v.text.text, frame.rgb, frame.keep);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement& element = node->v.element;
            if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
                // SVG and MathML draw their text, all but these.
                if (element.tag != GUMBO_TAG_TITLE && element.tag != GUMBO_TAG_DESC &&
                    element.tag != GUMBO_TAG_STYLE && element.tag != GUMBO_TAG_SCRIPT) {
                    stack.push_back({node, 0, frame.rgb, frame.keep});
                }
                break;
            }
            if (IsHiddenTag(element.tag) || Attribute(element, "hidden") != nullptr) {
                break;
            }
            if (element.tag == GUMBO_TAG_BR) {
                writer.LineBreak(frame.rgb);
                break;
            }
            if (IsBlockTag(element.tag)) {
                writer.BlockEdge();
            } else if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) {
                writer.Space(frame.rgb);
            }
            stack.push_back({node, 0, ElementColor(element, frame.rgb, quirks),
                             frame.keep || KeepsWhiteSpace(element.tag)});
            break;
        }
        default:
            // Comments, and templates, whose content is never shown.
            break;
        }
    }

    std::vector<PreviewRun> runs;
    for (const Utf8Run& run : writer.Finish()) {
        runs.push_back({ToUtf16(run.text), run.rgb});
    }
    return runs;
}

std::string RenderAnsi(const std::vector<PreviewRun>& runs) {
    std::string out;
    for (const PreviewRun& run : runs) {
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
