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

// Where the first start tag named name (lower case) stands, in any case;
// npos for none.
std::size_t FindStartTag(std::string_view s, std::string_view name) {
    for (std::size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i + 1)) {
        const std::string_view rest = s.substr(i + 1);
        if (rest.size() > name.size() &&
            std::equal(name.begin(), name.end(), rest.begin(),
                       [](char a, char b) { return a == ToLower(b); }) &&
            (IsTagSpace(rest[name.size()]) || rest[name.size()] == '/' || rest[name.size()] == '>'))
            return i;
    }
    return std::string_view::npos;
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

} // namespace

// Gumbo takes an SVG or MathML "select" for a real one when it resets its
// insertion mode, and aborts on a later table tag. Whether a select lies in
// foreign content depends on every insertion mode before it, which no light
// scan follows, so every select start tag after the first svg or math goes:
// the element draws nothing of its own.
// Text without either is left alone, uncopied: false.
bool DropSelectsAfterForeign(std::string_view s, std::string& out) {
    const std::size_t first = std::min(FindStartTag(s, "svg"), FindStartTag(s, "math"));
    if (first == std::string_view::npos)
        return false;
    // Behind PLAINTEXT nothing is a tag.
    const std::size_t plain = FindStartTag(s, "plaintext");
    out.assign(s.substr(0, first));
    std::size_t copied = first;
    for (std::size_t at = FindStartTag(s.substr(copied), "select"); at != std::string_view::npos;
         at = FindStartTag(s.substr(copied), "select")) {
        at += copied;
        if (at > plain)
            break;
        const TagScan tag = ScanTag(s, at + 7);
        if (tag.end == std::string_view::npos)
            break;
        out.append(s.substr(copied, at - copied));
        copied = tag.end;
    }
    out.append(s.substr(copied));
    return true;
}

std::string BoundNesting(std::string_view text) {
    std::string dropped;
    const std::string_view s = DropSelectsAfterForeign(text, dropped) ? dropped : text;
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
