// SPDX-License-Identifier: MIT
#include "choices.h"

#include <array>

namespace lumorra {
namespace {

constexpr std::array<MethodEntry, 4> kMethods = {{
    {Method::kOriginalFade, kOriginalFade,
     "The original color fading that blends 2 selected colors together.", true},
    {Method::kNewFade, kNewFade,
     "This new fade method utilizes not just the RGB components of a color, but hue, "
     "brightness, and luminance as well. Creates interesting, if unpredictable, results. The "
     "Sample fade doesn't do it justice.",
     false},
    {Method::kRandomColors, kRandomColors,
     "Colors are picked at random. The sample fade, start and end colors have no impact on the "
     "colors chosen.",
     false},
    {Method::kMiddleFade, kMiddleFade,
     "Like Original Fade, but also fades back to the original color. The Start Color will be at "
     "the begining and end of the text, and the End Color will be in the middle. Use the slider "
     "to choose exactly where the End Color appears. The slider has no effect on the Sample "
     "Fade.",
     true},
}};

constexpr std::array<SwitchEntry, 8> kSwitches = {{
    {"plain-spaces", "plainSpaces", "&Plain Spaces",
     "Spaces, tabs and line breaks get no colour of their own: shorter output, and every other "
     "character keeps its colour.",
     "Write white-space characters bare, without a tag or colour of their own; the other "
     "characters keep their colours.",
     Section::kOutput, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.plainSpaces; }},
    {"merge", "merge", "&Merge Equal Colours",
     "Neighbouring characters of the same colour share one tag: shorter output, the same "
     "colours.",
     "Let neighbouring characters of the same colour share one tag.", Section::kOutput,
     Affects::kWriting, [](FadeSettings& s) -> bool& { return s.write.merge; }},
    {"graphemes", "graphemes", "&Whole Characters",
     "What a reader sees as one character (an emoji with a skin tone, a flag, a letter with its "
     "accents) takes one colour and stays whole.",
     "Count user-perceived characters (grapheme clusters): an emoji sequence, a flag or a letter "
     "with its marks takes one tag.",
     Section::kFade, Affects::kCounting, [](FadeSettings& s) -> bool& { return s.graphemes; }},
    {"bold", "bold", "&Bold", "The whole fade in bold.",
     "Make the whole fade bold, written once around it as the format's reader needs it.",
     Section::kStyles, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.styles.bold; }},
    {"italic", "italic", "&Italic", "The whole fade in italics.",
     "Make the whole fade italic, as --bold does.", Section::kStyles, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.styles.italic; }},
    {"underline", "underline", "&Underline", "The whole fade underlined.",
     "Underline the whole fade, as --bold does.", Section::kStyles, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.styles.underline; }},
    {"strikethrough", "strikethrough", "&Strikethrough", "The whole fade struck through.",
     "Strike the whole fade through, as --bold does.", Section::kStyles, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.styles.strikethrough; }},
    {"obfuscated", "obfuscated", "&Obfuscated",
     "The whole fade scrambled, as the game shows obfuscated text; only the game's codes, "
     "MiniMessage and JSON have it.",
     "Make the whole fade obfuscated (scrambled in the game): &k or \u00a7k after every colour "
     "code for ampersand, legacy and section, <obf> for minimessage, \"obfuscated\":true for "
     "json. font, span, bbcode and ansi have no such style and ignore it.",
     Section::kStyles, Affects::kWriting,
     [](FadeSettings& s) -> bool& { return s.write.styles.obfuscated; }},
}};

} // namespace

std::span<const MethodEntry> Methods() {
    return kMethods;
}

const MethodEntry& MethodOf(Method method) {
    return kMethods.at(static_cast<std::size_t>(method));
}

std::span<const SwitchEntry> Switches() {
    return kSwitches;
}

} // namespace lumorra
