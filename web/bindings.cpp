// SPDX-License-Identifier: MIT
// The page's way into the tool: one run of lumorra-cli over its arguments,
// with the text as its file, so the page writes what the tool writes.
#include "fit.h"
#include "formats/format.h"
#include "formats/profiles.h"
#include "formats/registry.h"
#include "help.h"
#include "options.h"
#include "run.h"
#include "text/utf.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// The file the text is handed over in; messages name it.
constexpr const char* kTextName = "the text";

std::string output;
std::string notes;

} // namespace

extern "C" {

// arguments: the tool's arguments after its name, each ended by NUL. text,
// when not null, is the input, which follows them as the tool's FILE.
// Returns the exit status; the output and the notes (lines of standard
// error) stay until the next run.
EMSCRIPTEN_KEEPALIVE int lumorra_run(const char* arguments, std::size_t argumentsSize,
                                     const char* text, std::size_t textSize) {
    output.clear();
    notes.clear();
    std::vector<std::string> words = {"lumorra-cli"};
    for (std::size_t at = 0; at < argumentsSize;) {
        const std::string word(arguments + at);
        at += word.size() + 1;
        words.push_back(word);
    }
    if (text) {
        std::FILE* file = std::fopen(kTextName, "wb");
        const bool written = file && std::fwrite(text, 1, textSize, file) == textSize;
        if (file)
            std::fclose(file);
        if (!written) {
            notes = "lumorra-cli: out of memory\n";
            return 1;
        }
        words.push_back(kTextName);
    }
    try {
        const int status = cli::runTool(words, {[](std::string_view bytes) { output += bytes; },
                                                [](const std::string& line) {
                                                    notes += line;
                                                    notes += '\n';
                                                }});
        if (text)
            std::remove(kTextName);
        return status;
    } catch (const std::bad_alloc&) {
        output.clear();
        notes = "lumorra-cli: out of memory\n";
        if (text)
            std::remove(kTextName);
        return 1;
    }
}

// The words the page's lists offer, from the tool's own rows (formats,
// profiles, palettes), each format's Preview look, and the lengths the
// meter and Fit measure against, as JSON.
EMSCRIPTEN_KEEPALIVE const char* lumorra_choices() {
    static std::string choices;
    nlohmann::json json = {{"method", cli::valueWords(cli::Values::kMethod)},
                           {"blend", cli::valueWords(cli::Values::kBlend)},
                           {"preset", cli::valueWords(cli::Values::kPreset)},
                           {"lines", cli::valueWords(cli::Values::kLines)},
                           {"forumPost", lumorra::kForumPostLength},
                           {"chatLine", lumorra::kChatLineLength},
                           {"nickname", lumorra::kNicknameLength}};
    for (const lumorra::MethodEntry& entry : lumorra::Methods())
        json["description"][lumorra::ToUtf8(entry.caption)] = entry.description;
    // The switches and styles as the window's Options menu shows them, its
    // access-key ampersand left out.
    for (const lumorra::SwitchEntry& entry : lumorra::Switches()) {
        std::string caption = entry.caption;
        std::erase(caption, '&');
        json["switches"].push_back({{"id", entry.objectName},
                                    {"option", "--" + std::string(entry.name)},
                                    {"caption", caption},
                                    {"tip", entry.tip},
                                    {"style", entry.section == lumorra::Section::kStyles}});
    }
    const auto hex = [](std::uint32_t rgb) {
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", rgb);
        return std::string(text);
    };
    const auto describe = [&hex](const lumorra::FormatEntry& entry) {
        const lumorra::PreviewLook& look = entry.look;
        std::string families;
        for (std::string_view family : look.families) {
            if (!family.empty())
                families.append(families.empty() ? "" : ", ").append(family);
        }
        return nlohmann::json{{"name", entry.name},       {"help", entry.help},
                              {"html", entry.html},       {"sequences", entry.sequences},
                              {"palette", entry.palette}, {"families", families},
                              {"size", look.pixelSize},   {"background", hex(look.background)},
                              {"text", hex(look.text)}};
    };
    for (const lumorra::FormatEntry& entry : lumorra::Formats())
        json["format"].push_back(describe(entry));
    // A profile writes the template format, and is previewed in its look.
    json["template"] = describe(lumorra::FormatOf(lumorra::Format::kTemplate));
    for (const lumorra::Profile& profile : lumorra::Profiles())
        json["profile"].push_back({{"name", profile.name},
                                   {"help", profile.help},
                                   {"example", cli::profileExample(profile)}});
    for (const lumorra::PaletteName& entry : lumorra::kPaletteNames) {
        std::string caption = entry.caption;
        std::erase(caption, '&');
        json["palette"].push_back({{"name", entry.name}, {"caption", caption}, {"tip", entry.tip}});
    }
    json["tips"] = {{"profile", lumorra::kProfilesTip},
                    {"colors", lumorra::kPalettesTip},
                    {"fit", lumorra::kFitTip}};
    choices = json.dump();
    return choices.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumorra_output() {
    return output.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t lumorra_output_size() {
    return output.size();
}
EMSCRIPTEN_KEEPALIVE const char* lumorra_notes() {
    return notes.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t lumorra_notes_size() {
    return notes.size();
}
}
