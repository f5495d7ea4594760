#include "formats/registry.h"

#include "formats/ampersand.h"
#include "formats/ansi.h"
#include "formats/bbcode.h"
#include "formats/font.h"
#include "formats/json.h"
#include "formats/legacy.h"
#include "formats/minimessage.h"
#include "formats/span.h"
#include "formats/stream_writer.h"
#include "formats/template.h"
#include "markup/reader.h"

namespace lumorra {
namespace {

using Face = PreviewLook::Face;

template <typename Writer>
constexpr FormatEntry
Entry(std::string_view name, std::string_view help, const char* caption, const char* tip,
      PreviewLook look, bool html, std::u16string_view rawMarkupUnits,
      std::vector<PreviewRun> (*read)(std::u16string_view, std::uint32_t, std::size_t*),
      std::string (*unreadable)(std::u16string_view) = nullptr) {
    const RunGradient* gradient = nullptr;
    if constexpr (requires { typename Writer::Gradient; })
        gradient = &kRunGradient<typename Writer::Gradient>;
    return {Format{},
            name,
            help,
            caption,
            tip,
            look,
            html,
            Writer::kSequences,
            Writer::kObfuscated,
            Writer::kPalette,
            rawMarkupUnits,
            &WriteWith<Writer>,
            &WriteKeptWith<Writer>,
            &FadeStream::Piece<Writer>,
            read,
            unreadable,
            gradient};
}

// The game chat: white text on the chat's half-transparent black,
// drawn solid since no game world shows through it. GNU Unifont, the
// pixel face the game itself falls back on, where it is installed
// (fonts-unifont), else monospace.
constexpr PreviewLook kGameChat{{"Unifont", "monospace"}, Face::kMonospace, 16, 0x2B2B2B, 0xFFFFFF};

// A browser's page: white, black serif at 16 pixels.
constexpr PreviewLook kBrowser{{"serif", ""}, Face::kSerif, 16, 0xFFFFFF, kDefaultRgb};

constexpr auto kEntries = [] {
    std::array entries = {
        Entry<FontWriter>("font", "one FONT tag per character", "&FONT Tags",
                          "One FONT tag per character: the classic markup for web pages.", kBrowser,
                          true, u"", &ReadMarkup),
        Entry<SpanWriter>("span", "HTML with CSS colours", "&Span Styles (HTML)",
                          "HTML spans with CSS colours, for today's pages and mail.", kBrowser,
                          true, u"", &ReadMarkup),
        // A forum post: a light grey-blue post, dark grey sans-serif at 13
        // pixels, as forum styles commonly set it.
        Entry<BbcodeWriter>("bbcode", "[color] tags for forums", "&BBCode",
                            "[color] tags for forum posts and signatures.",
                            {{"sans-serif", ""}, Face::kSansSerif, 13, 0xECF3F7, 0x333333}, false,
                            u"", &ReadBbcode),
        // A terminal: light grey monospace on near black.
        Entry<AnsiWriter>("ansi", "24-bit terminal colour", "&ANSI Terminal",
                          "24-bit colour escape codes for terminals.",
                          {{"monospace", ""}, Face::kMonospace, 14, 0x1C1C1C, 0xD0D0D0}, false,
                          u"\x1b", &ReadAnsi),
        Entry<MiniMessageWriter>("minimessage", "<#rrggbb> tags for game chat", "&MiniMessage",
                                 "Colour tags for game chat.", kGameChat, false, u"",
                                 &ReadMiniMessage),
        // The codes have no escape: a code character in the text is read.
        Entry<AmpersandWriter>("ampersand", "&#RRGGBB codes for chat plugins",
                               "Ampersand &Hex Codes", "&#RRGGBB codes for chat plugins.",
                               kGameChat, false, u"&", &ReadAmpersand),
        Entry<AmpersandLegacyWriter>("legacy", "&x&R&R&G&G&B&B codes for server plugins",
                                     "&Legacy Hex Codes (&&)",
                                     "&x&R&R&G&G&B&B codes for plugins and server configurations.",
                                     kGameChat, false, u"&", &ReadAmpersandLegacy),
        Entry<SectionLegacyWriter>(
            "section", "legacy's codes with \u00A7, as the game reads them",
            "Le&gacy Hex Codes (\u00A7)",
            "The legacy hex codes with \u00A7, as the game itself reads them.", kGameChat, false,
            u"\u00A7", &ReadSectionLegacy),
        Entry<JsonWriter>("json", "JSON text components for commands", "&JSON Text Components",
                          "JSON text components for commands, books and signs.", kGameChat, false,
                          u"", &ReadJson, &JsonUnreadable),
        // The user's own, from --template or a profile: the options carry
        // it. Not one of the fixed formats that the lists offer.
        Entry<AnyTemplateWriter>("template", "the codes a template spells", "&Custom Template...",
                                 "The codes of a template or profile that you give.", kGameChat,
                                 false, u"", &ReadActiveTemplate),
    };
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].format = static_cast<Format>(i);
    return entries;
}();

} // namespace

static_assert(kEntries.size() == static_cast<std::size_t>(Format::kTemplate) + 1);

std::span<const FormatEntry> Formats() {
    return std::span(kEntries).first(static_cast<std::size_t>(Format::kTemplate));
}

const FormatEntry& FormatOf(Format format) {
    const auto index = static_cast<std::size_t>(format);
    return kEntries[index < kEntries.size() ? index : 0];
}

} // namespace lumorra
