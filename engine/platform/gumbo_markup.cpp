// Reading markup as a browser shows it. The HTML parsing is gumbo's, which
// follows the HTML standard's tokenizer and tree builder, so unclosed tags,
// stray "<" and entities come out as they do in a browser; what happens here
// is the part of rendering that decides colour and white space.
#include "platform/native.h"

#include "color/css.h"
#include "color/legacy.h"
#include "markup/lines.h"
#include "markup/prescan.h"
#include "text/utf.h"

#include <gumbo.h>

#include <memory>

namespace lumorra {
namespace {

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

// The colour an element's tag and legacy attributes give its text, or the
// inherited one.
std::uint32_t PresentationalColor(const GumboElement& element, std::uint32_t inherited,
                                  bool quirks) {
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

struct OutputDeleter {
    void operator()(GumboOutput* output) const {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

// The colour an element gives its text: a CSS color in its style attribute
// outweighs whatever the tag and its attributes say, as in a browser.
std::uint32_t ElementColor(const GumboElement& element, std::uint32_t inherited, bool quirks) {
    if (const char* style = Attribute(element, "style")) {
        if (const auto rgb = StyleColor(style))
            return *rgb;
    }
    return PresentationalColor(element, inherited, quirks);
}

// Whether an element's own attributes colour its text: a CSS color, or
// FONT's usable COLOR. These are the tags that the writers count.
bool SetsColor(const GumboElement& element) {
    if (const char* style = Attribute(element, "style"); style != nullptr && StyleColor(style))
        return true;
    const char* value = element.tag == GUMBO_TAG_FONT ? Attribute(element, "color") : nullptr;
    return value != nullptr && ParseLegacyColor(value).has_value();
}

// The font a browser's default style sheet gives an element's tag.
FontStyle TagFont(const GumboElement& element, int parentWeight, bool parentItalic) {
    FontStyle font{parentWeight, parentItalic, false, false};
    switch (element.tag) {
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
        font.weight = BolderWeight(parentWeight);
        break;
    case GUMBO_TAG_TH:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
        font.weight = 700;
        break;
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_ADDRESS:
        font.italic = true;
        break;
    case GUMBO_TAG_U:
    case GUMBO_TAG_INS:
        font.underline = true;
        break;
    case GUMBO_TAG_A:
        font.underline = Attribute(element, "href") != nullptr;
        break;
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_DEL:
        font.lineThrough = true;
        break;
    default:
        break;
    }
    return font;
}

std::vector<PreviewRun> ReadWithGumbo(std::u16string_view markup, std::uint32_t defaultRgb,
                                      std::size_t* colorTags) {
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
        TextLook look;
        int weight;
        bool keep;
    };
    std::vector<Frame> stack = {{output->document, 0, {defaultRgb, {}}, 400, false}};
    LineWriter<char> writer;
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
            writer.Text(node->v.text.text, frame.look, frame.keep);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement& element = node->v.element;
            if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
                // SVG and MathML draw their text, all but these.
                if (element.tag != GUMBO_TAG_TITLE && element.tag != GUMBO_TAG_DESC &&
                    element.tag != GUMBO_TAG_STYLE && element.tag != GUMBO_TAG_SCRIPT) {
                    stack.push_back({node, 0, frame.look, frame.weight, frame.keep});
                }
                break;
            }
            if (IsHiddenTag(element.tag) || Attribute(element, "hidden") != nullptr) {
                break;
            }
            if (element.tag == GUMBO_TAG_BR) {
                writer.LineBreak(frame.look);
                break;
            }
            if (IsBlockTag(element.tag)) {
                writer.BlockEdge();
            } else if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) {
                writer.Space(frame.look);
            }
            if (colorTags != nullptr && SetsColor(element)) {
                ++*colorTags;
            }
            // Weight and slant are inherited; decoration lines are drawn
            // across the whole element, whatever its descendants say.
            FontStyle font = TagFont(element, frame.weight, frame.look.styles.italic);
            if (const char* style = Attribute(element, "style"))
                ApplyFontDeclarations(style, frame.weight, font);
            const Styles& outer = frame.look.styles;
            const Styles styles{font.weight >= 600, font.italic, outer.underline || font.underline,
                                outer.strikethrough || font.lineThrough};
            stack.push_back({node,
                             0,
                             {ElementColor(element, frame.look.rgb, quirks), styles},
                             font.weight,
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
        runs.push_back({ToUtf16(run.text), run.look.rgb, run.look.styles});
    }
    return runs;
}

class GumboReader final : public MarkupReader {
public:
    std::vector<PreviewRun> Read(std::u16string_view markup, std::uint32_t defaultRgb,
                                 std::size_t* colorTags) const override {
        return ReadWithGumbo(markup, defaultRgb, colorTags);
    }
};

} // namespace

const MarkupReader& GumboMarkupReader() {
    static const GumboReader reader;
    return reader;
}

} // namespace lumorra
