#include "formats/profiles.h"

#include "text/utf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <optional>
#include <vector>

namespace lumorra {
namespace {

// Each profile written from its target's documented grammar.
constexpr std::string_view kBundled[] = {
    // Scoreboard and tab-list plugins read <#RRGGBB> before the text it
    // colours, and the game's codes after "&", which a colour code switches
    // off.
    "name = hex-tag\n"
    "help = <#RRGGBB> per character, for scoreboard and tab-list plugins\n"
    "template = <#{HEX}>{char}\n"
    "styles = each\n"
    "alone = <&\n"
    "reset = &r\n"
    "bold = &l\nitalic = &o\nunderline = &n\nstrikethrough = &m\n",
    // The all-in-one server plugin's {#rrggbb} (github.com/Zrips/CMI issue
    // 4727: "CMI uses {#6600cc} format to define hex color code", "short hex
    // codes like {#60c}", "gradient ones by adding > or < or <>"), with the
    // game's style codes after it; its gradients {#a>}text{#b<} and a stop
    // {#c<>} that ends one stretch and starts the next, as issues 4936 and
    // 9736 write them and as github.com/NEZNAMY/TAB's reader of them takes
    // the stop (CMIGradient.java: {#c<>} is {#c<}{#c>}).
    "name = cmi\n"
    "help = {#rrggbb} per character, for an all-in-one server plugin\n"
    "template = {{#{hex}}}{char}\n"
    "gradient = {{#{hex}>}} {{#{hex}<>}} {{#{hex}<}}\n"
    "short-hex = yes\n"
    "styles = each\n"
    "alone = {&\n"
    "reset = &r\n"
    "bold = &l\nitalic = &o\nunderline = &n\nstrikethrough = &m\n",
    // The scripting plugin's hex tag, whose "#" is doubled because a single
    // one starts a comment (github.com/SkriptLang/Skript issue 3888), and its
    // style tags; a colour clears the styles (docs.skriptlang.org/text.html).
    "name = skript\n"
    "help = <##rrggbb> per character, for a scripting plugin\n"
    "template = <##{hex}>{char}\n"
    "styles = each\n"
    "alone = <&\n"
    "reset = &r\n"
    "bold = <bold>\nitalic = <italic>\nunderline = <underlined>\n"
    "strikethrough = <strikethrough>\n",
    // Terraria's chat tags [c/RRGGBB:text] (terraria.wiki.gg/wiki/Chat); the
    // game's pattern ends a tag at the first "]" not after a backslash and
    // takes at least one character, so "]" is a tag of its own: [c/..:]].
    "name = terraria\n"
    "help = [c/RRGGBB:text] tags for Terraria's chat\n"
    "template = [c/{HEX}:{char}]\n"
    "alone = ]\n",
    // mIRC's colour codes, Ctrl+C and two digits (www.mirc.com/colors.html:
    // two digits keep a digit after them text); a comma after them would
    // start a background, so one goes after two bold toggles, which cancel.
    "name = mirc\n"
    "help = Ctrl+C and two digits for IRC, the nearest of the sixteen colours\n"
    "template = \\x03{mirc}{char}\n"
    "suffix = \\x0f\n"
    "reset = \\x0f\n"
    "bold = \\x02\nitalic = \\x1d\nunderline = \\x1f\nstrikethrough = \\x1e\n"
    "escape = , \\x02\\x02,\n",
};

// A value with its escapes undone.
std::optional<std::string> Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        case 'x': {
            unsigned byte = 0;
            if (i + 2 >= value.size())
                return std::nullopt;
            const auto [end, error] =
                std::from_chars(value.data() + i + 1, value.data() + i + 3, byte, 16);
            if (error != std::errc() || end != value.data() + i + 3 || byte > 0x7F)
                return std::nullopt;
            out += static_cast<char>(byte);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// "START STOP END" or "START END", codes of the template language split at
// white space (\\s is a space within one).
std::optional<std::string> ParseGradient(std::string_view value, FormatTemplate::Gradient& out) {
    std::vector<std::vector<TemplatePiece>> codes;
    while (!(value = Trim(value)).empty()) {
        const std::size_t end = std::min(value.find(' '), value.find('\t'));
        const std::optional<std::string> code = Unescape(value.substr(0, end));
        value.remove_prefix(end == std::string_view::npos ? value.size() : end);
        if (!code)
            return std::string("a bad escape (\\\\ \\n \\t \\s or \\xHH below 80)");
        TemplateCodeParse parsed = ParseTemplateCode(*code);
        if (const auto* why = std::get_if<std::string>(&parsed))
            return "'" + *code + "': " + *why;
        codes.push_back(std::get<std::vector<TemplatePiece>>(std::move(parsed)));
    }
    if (codes.size() != 2 && codes.size() != 3)
        return std::string("give a start, perhaps a stop, and an end code");
    out.start = std::move(codes.front());
    out.end = std::move(codes.back());
    if (codes.size() == 3)
        out.stop = std::move(codes[1]);
    return std::nullopt;
}

constexpr std::size_t kCount = std::size(kBundled);

// The bundled profiles, each parsed the first time it is asked for: a run
// that writes one profile parses that one.
struct BundledStore {
    std::array<Profile, kCount> profiles;
    std::array<std::once_flag, kCount> parsed;
};

BundledStore& Store() {
    static BundledStore store;
    return store;
}

const Profile& BundledAt(std::size_t k) {
    BundledStore& store = Store();
    std::call_once(store.parsed[k],
                   [&] { store.profiles[k] = std::get<Profile>(ParseProfile(kBundled[k])); });
    return store.profiles[k];
}

// A bundled profile's name, from its first line.
std::string_view BundledName(std::size_t k) {
    constexpr std::string_view kKey = "name = ";
    std::string_view text = kBundled[k];
    text.remove_prefix(kKey.size());
    return text.substr(0, text.find('\n'));
}

} // namespace

ProfileParse ParseProfile(std::string_view text) {
    Profile profile;
    std::optional<std::string> templateText;
    std::string prefix, suffix, reset, styles;
    std::array<std::string, kTemplateStyles> codes;
    std::vector<std::pair<char, std::string>> escapes;
    std::string alone;
    std::string_view gradient;
    static constexpr std::string_view kStyleKeys[] = {"bold", "italic", "underline",
                                                      "strikethrough"};
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return where + "expected KEY = VALUE";
        const std::string_view key = Trim(line.substr(0, equals));
        const std::optional<std::string> value = Unescape(Trim(line.substr(equals + 1)));
        if (!value)
            return where + "a bad escape (\\\\ \\n \\t \\s or \\xHH below 80)";
        bool known = true;
        if (key == "name")
            profile.name = *value;
        else if (key == "help")
            profile.help = *value;
        else if (key == "template")
            templateText = *value;
        else if (key == "prefix")
            prefix = *value;
        else if (key == "suffix")
            suffix = *value;
        else if (key == "reset")
            reset = *value;
        else if (key == "styles")
            styles = *value;
        else if (key == "alone")
            alone += *value;
        else if (key == "gradient")
            gradient = Trim(line.substr(equals + 1));
        else if (key == "short-hex") {
            if (*value != "yes" && *value != "no")
                return where + "short-hex is yes or no";
            profile.format.shortHex = *value == "yes";
        } else if (key == "escape") {
            if (value->size() < 3 || (*value)[1] != ' ' ||
                static_cast<unsigned char>((*value)[0]) >= 0x80)
                return where + "an escape is an ASCII character, a space and what it is written as";
            escapes.emplace_back((*value)[0], value->substr(2));
        } else {
            known = false;
            for (int k = 0; k < kTemplateStyles; ++k) {
                if (key == kStyleKeys[k]) {
                    codes[k] = *value;
                    known = true;
                }
            }
        }
        if (!known)
            return where + "unknown key '" + std::string(key) + "'";
    }
    if (!templateText)
        return std::string("no template = line");
    TemplateParse parsed = ParseTemplate(*templateText);
    if (std::holds_alternative<std::string>(parsed))
        return "template: " + std::get<std::string>(parsed);
    const bool shortHex = profile.format.shortHex;
    profile.format = std::get<FormatTemplate>(std::move(parsed));
    FormatTemplate& format = profile.format;
    format.shortHex = shortHex;
    if (!gradient.empty()) {
        std::optional<std::string> why = ParseGradient(gradient, format.gradient);
        if (why)
            return "gradient: " + *why;
    }
    format.prefix = MarkupOf(ToUtf16(prefix));
    format.suffix = MarkupOf(ToUtf16(suffix));
    format.reset = MarkupOf(ToUtf16(reset));
    for (int k = 0; k < kTemplateStyles; ++k)
        format.styleCodes[k] = MarkupOf(ToUtf16(codes[k]));
    if (styles == "each")
        format.stylesEach = true;
    else if (!styles.empty() && styles != "start")
        return "styles is start or each, not '" + styles + "'";
    for (const auto& [unit, replacement] : escapes) {
        format.SetEscape(static_cast<unsigned char>(unit), MarkupOf(ToUtf16(replacement)));
        format.anyEscape = true;
    }
    for (const char unit : alone) {
        if (static_cast<unsigned char>(unit) >= 0x80)
            return std::string("alone takes ASCII characters");
        if (unit != ' ')
            format.alone[static_cast<unsigned char>(unit)] = true;
    }
    format.Finish();
    if (profile.name.empty())
        profile.name = "custom";
    return profile;
}

std::span<const Profile> Profiles() {
    for (std::size_t k = 0; k < kCount; ++k)
        BundledAt(k);
    return Store().profiles;
}

const Profile* ProfileByName(std::string_view name) {
    for (std::size_t k = 0; k < kCount; ++k) {
        if (BundledName(k) == name)
            return &BundledAt(k);
    }
    return nullptr;
}

} // namespace lumorra
