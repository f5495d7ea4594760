// The list of output formats: each format's name, help, writer, reader and
// the look of the program that reads it. The tool's --format, the window's
// Format menu, the Preview, the benchmarks and the fuzzers read it.
//
// Adding a format:
//   1. formats/NAME.h: a writer policy (see formats/write.h for what it
//      provides) and the reader's declaration; formats/NAME_reader.cpp: the
//      reader, which gives the text and colours the format's consumer shows.
//   2. One entry at the end of kEntries in formats/registry.cpp.
//   3. Both files in LUMORRA_ENGINE_SOURCES in engine/CMakeLists.txt.
//   4. Its tests: the writer and reader in tests/engine, and the name in the
//      format checks of tests/formats.
// Code that must tell a format by name uses FormatByName; the Format
// enumerators only name the formats that code refers to directly.
#pragma once

#include "formats/format.h"
#include "formats/gradient.h"
#include "formats/kept.h"
#include "formats/run.h"
#include "formats/stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumorra {

// The lengths the Preview's meter measures an output against, in code
// points as forums and chats count them: a forum post and a chat line.
inline constexpr std::size_t kForumPostLength = 10000;
inline constexpr std::size_t kChatLineLength = 2000;
// The length the Preview's Fit button fits an output to: a nickname, as
// chat plugins limit it.
inline constexpr std::size_t kNicknameLength = 256;

// How the program that reads a format sets its text: only what a person
// recognises at a glance, since the colours of the characters are what the
// Preview is for.
struct PreviewLook {
    enum class Face { kSerif, kSansSerif, kMonospace };
    // Font families in the order tried; the face stands in for all of them.
    std::array<std::string_view, 2> families;
    Face face = Face::kSerif;
    int pixelSize = 16;
    std::uint32_t background = 0xFFFFFF; // 0xRRGGBB
    std::uint32_t text = kDefaultRgb;
};

struct FormatEntry {
    Format format;
    // As --format takes it.
    std::string_view name;
    // One line on what it is for, as the tool's help finishes "NAME is ...".
    std::string_view help;
    // The window's Format menu: the caption (& before the access key) and
    // its tip.
    const char* menuCaption;
    const char* menuTip;
    PreviewLook look;
    // Read by the HTML reader: white space collapses, and the HTML parser
    // treats some characters specially.
    bool html;
    // A colour sequence at every change (never closed), rather than tags.
    bool sequences;
    // It has the game's obfuscated style; without, Styles::obfuscated
    // changes nothing.
    bool obfuscated;
    // It writes in WriteOptions::palette; others write every colour exactly.
    bool palette;
    // Units that the reader takes for markup when the writer lets them out
    // raw: the Preview reads such output itself.
    std::u16string_view rawMarkupUnits;

    // The whole text: the one writer loop with this format's writer.
    std::size_t (*write)(std::u16string_view text, const CharacterColors& colors,
                         WriteOptions options, std::u16string& out, CharacterEnds ends);
    // The same with kept spans (formats/kept.h), which colors leaves out.
    std::size_t (*writeKept)(std::u16string_view text, std::span<const KeptSpan> kept,
                             const CharacterColors& colors, WriteOptions options,
                             std::u16string& out, CharacterEnds ends);
    // The same loop writing UTF-8 piece by piece.
    FadeStream::PieceWriter piece;
    // The text and colours the format's consumer shows; colorTags counts
    // the tags that set a colour, as write counts what it writes.
    std::vector<PreviewRun> (*read)(std::u16string_view text, std::uint32_t defaultRgb,
                                    std::size_t* colorTags);
    // Why a text cannot be read as this format at all (it is not JSON, say),
    // or empty when it can. Null for a format whose reader, like its
    // consumer, shows whatever text it is given.
    std::string (*unreadable)(std::u16string_view text) = nullptr;
    // Its tag that fades a run itself; null for a format without one.
    const RunGradient* gradient = nullptr;
};

// Every fixed format, in the order of its Format value; the classic first.
// The template format (Format::kTemplate) follows them, and FormatOf gives
// it.
std::span<const FormatEntry> Formats();

const FormatEntry& FormatOf(Format format);

} // namespace lumorra
