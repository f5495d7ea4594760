#include "formats/json.h"

#include "color/css.h"
#include "formats/legacy.h"
#include "text/utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace lumorra {
namespace {

using Json = nlohmann::json;

// Deeper components than this are refused rather than walked: the walk
// recurses, and the game itself refuses such depths.
constexpr int kMaxDepth = 512;

struct Inherited {
    std::uint32_t rgb;
    Styles styles;
};

std::optional<std::uint32_t> ComponentColor(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    const std::string& name = value.get_ref<const std::string&>();
    if (name.size() == 7 && name[0] == '#' &&
        std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return ParseCssColor(name);
    return GameColorNamed(name);
}

void SetStyle(const Json& object, const char* key, bool& style) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_boolean())
        style = it->get<bool>();
}

struct Walk {
    std::vector<PreviewRun>& runs;
    std::size_t* colorTags;

    void Text(const Json& value, const Inherited& in) {
        if (value.is_string())
            AppendRun(runs, ToUtf16(value.get_ref<const std::string&>()), in.rgb, in.styles);
        else if (value.is_number() || value.is_boolean())
            AppendRun(runs, ToUtf16(value.dump()), in.rgb, in.styles);
    }

    // Writes a component's text and children; gives what its siblings that
    // follow it as their parent inherit.
    Inherited Component(const Json& node, const Inherited& in) {
        if (node.is_array()) {
            if (node.empty())
                return in;
            const Inherited parent = Component(node.front(), in);
            for (auto it = node.begin() + 1; it != node.end(); ++it)
                Component(*it, parent);
            return parent;
        }
        if (!node.is_object()) {
            Text(node, in);
            return in;
        }
        Inherited own = in;
        if (const auto color = node.find("color"); color != node.end()) {
            if (const auto rgb = ComponentColor(*color)) {
                own.rgb = *rgb;
                if (colorTags != nullptr)
                    ++*colorTags;
            }
        }
        SetStyle(node, "bold", own.styles.bold);
        SetStyle(node, "italic", own.styles.italic);
        SetStyle(node, "underlined", own.styles.underline);
        SetStyle(node, "strikethrough", own.styles.strikethrough);
        SetStyle(node, "obfuscated", own.styles.obfuscated);
        if (const auto text = node.find("text"); text != node.end())
            Text(*text, own);
        if (const auto extra = node.find("extra"); extra != node.end() && extra->is_array()) {
            for (const Json& child : *extra)
                Component(child, own);
        }
        return own;
    }
};

bool TooDeep(const Json& node, int depth) {
    if (depth > kMaxDepth)
        return true;
    if (!node.is_structured())
        return false;
    return std::any_of(node.begin(), node.end(),
                       [depth](const Json& child) { return TooDeep(child, depth + 1); });
}

} // namespace

std::string JsonUnreadable(std::u16string_view text) {
    Json parsed;
    try {
        parsed = Json::parse(ToUtf8(text));
    } catch (const Json::exception& error) {
        // Its message names the library's error number first: the rest says
        // where and what.
        std::string message = error.what();
        const auto bracket = message.find("] ");
        return "not JSON: " +
               (bracket == std::string::npos ? message : message.substr(bracket + 2));
    }
    if (TooDeep(parsed, 0))
        return "the JSON nests more than " + std::to_string(kMaxDepth) + " levels deep";
    if (parsed.is_null())
        return "null is no text component";
    return {};
}

std::vector<PreviewRun> ReadJson(std::u16string_view text, std::uint32_t defaultRgb,
                                 std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    const Json parsed = Json::parse(ToUtf8(text), nullptr, false);
    if (parsed.is_discarded() || parsed.is_null() || TooDeep(parsed, 0)) {
        AppendRun(runs, text, defaultRgb);
        return runs;
    }
    Walk{runs, colorTags}.Component(parsed, {defaultRgb, {}});
    return runs;
}

} // namespace lumorra
