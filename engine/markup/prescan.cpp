#include "markup/prescan.h"

#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumorra {
namespace {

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
    // Past the cut, the first COLOR and STYLE attributes, [start, end), when
    // none came before: a browser uses the first of each name, wherever it
    // stands, so those are kept.
    std::vector<std::pair<std::size_t, std::size_t>> kept;
};

// Follows the tokenizer's attribute states from just after a tag name.
TagScan ScanTag(std::string_view s, std::size_t i) {
    enum class State { BeforeName, Name, AfterName, BeforeValue };
    TagScan scan;
    std::size_t count = 0;
    std::size_t last_start = std::string_view::npos;
    std::size_t last_index = 0;
    bool seen_color = false;
    bool seen_style = false;
    // The attribute that starts at from runs to to; its name decides.
    const auto finish_attribute = [&](std::size_t from, std::size_t to) {
        if (from == std::string_view::npos) {
            return;
        }
        std::size_t name_end = from;
        while (name_end < to && !IsTagSpace(s[name_end]) && s[name_end] != '/' &&
               s[name_end] != '=' && s[name_end] != '>') {
            ++name_end;
        }
        std::string name(s.substr(from, name_end - from));
        std::transform(name.begin(), name.end(), name.begin(), ToLower);
        bool* seen = name == "color" ? &seen_color : name == "style" ? &seen_style : nullptr;
        if (seen && !*seen) {
            *seen = true;
            if (last_index > kMaxAttributes) {
                scan.kept.emplace_back(from, to);
            }
        }
    };
    const auto start_attribute = [&](std::size_t at) {
        finish_attribute(last_start, at);
        last_start = at;
        last_index = ++count;
        if (count > kMaxAttributes && scan.cut == std::string_view::npos) {
            scan.cut = at;
        }
    };
    State state = State::BeforeName;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '>' && state != State::BeforeValue) {
            scan.end = i + 1;
            scan.self_closing = state == State::BeforeName && s[i - 1] == '/';
            finish_attribute(last_start, i);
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
                finish_attribute(last_start, i);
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
    bool Has(std::string_view name) const {
        const auto it = counts_.find(name);
        return it != counts_.end() && it->second > 0;
    }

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

} // namespace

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
            if (name == "form") {
                // Gumbo adds text that it still holds to the element below a
                // form that this end tag closes, not to the form; a comment
                // makes it add the text first.
                out.append(s.substr(copied, tag_start - copied));
                out += "<!---->";
                copied = tag_start;
            }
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
        if (!open.InForeign() && open.Has("select")) {
            // In a select the tree builder takes few start tags and ignores
            // the rest (a title there is no raw text, an svg no foreign
            // content); a select closes the one open, and so do an input, a
            // keygen, a textarea and, in a table, the table's own tags,
            // which then go on as they would outside it.
            static constexpr std::array<std::string_view, 8> kTableTags = {
                "caption", "table", "tbody", "tfoot", "thead", "tr", "td", "th"};
            static constexpr std::array<std::string_view, 5> kTaken = {"option", "optgroup", "hr",
                                                                       "script", "template"};
            const bool closes = name == "input" || name == "keygen" || name == "textarea" ||
                                (IsOneOf(name, kTableTags) && open.Has("table"));
            if (name == "select" || closes) {
                open.Close(std::array<std::string_view, 1>{"select"},
                           std::array<std::string_view, 0>{});
            }
            if (!closes && !IsOneOf(name, kTaken)) {
                continue;
            }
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
            for (const auto& [from, to] : tag.kept) {
                out += ' ';
                out.append(s.substr(from, to - from));
            }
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

} // namespace lumorra
